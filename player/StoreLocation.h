// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "common/Outcome.h"

namespace vantor {

// Where the remembered play orders live: the folder "cd-vantor" in the user's data folder, which
// is $XDG_DATA_HOME when that is an absolute path (a relative one is ignored, as the
// freedesktop.org base directory rules say), else ~/.local/share. `xdgDataHome` and `home` are the
// variables' values (nullptr: unset); with no absolute HOME, the home folder of the user database
// (HomeFolder).
// Empty when no home folder is known at all: the store then stays in the current folder.
std::filesystem::path StoreFolder(const char* xdgDataHome, const char* home);

// Makes `folder` and its missing parents, each readable by its owner only, as the
// freedesktop.org base directory rules ask. Done for an empty path too; else the reason it could
// not (of the kind of the system's error; NotRegularFile when something else is in its place).
Status MakePrivateFolder(const std::filesystem::path& folder);

// Takes over the store that a start in `startFolder` used before the store had a folder of its
// own: when `storeFolder` holds no "cd-vantor.dat" and `startFolder` does, that file is copied
// byte for byte (read only when it is a regular file, never waited on; written through
// ReplaceFile under the store's lock, so a half copy is never taken for a store and two copies
// starting at once copy it once; the old file stays) and `log` is told so in one line. A copy
// that fails is said on `log` too, with why, and tried again at the next start. True when the
// store was copied.
bool TakeOverStore(const std::filesystem::path& startFolder,
                   const std::filesystem::path& storeFolder, std::ostream& log);

}  // namespace vantor
