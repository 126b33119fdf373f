// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "common/Outcome.h"

namespace vantor {

// The one way the program replaces a whole file of its own (the store, the export).

// Where a replacement of `path` goes, and whether it may go there.
struct ReplaceTarget {
    // `path` itself, or, when that is a link the user made, the file the link leads to (through
    // any number of links; a relative link from the link's own folder).
    std::string path;
    // Done when the target may be replaced (a regular file that is not marked read-only, or
    // none yet); else why not, as a phrase: "it is a folder", "it is a pipe (not a regular file)",
    // "it is a loop of links" (NotRegularFile), "it is marked read-only" (Refused), ...
    Status replaceable = Done{};
};
ReplaceTarget ReplaceTargetOf(const std::string& path);

// Replaces the content of ReplaceTargetOf(path) with `bytes`, atomically: the bytes go to a new
// file in the target's folder, unique and created exclusively (unnamed where the file system
// allows, else "<target>.XXXXXX"), with the target's permissions and owner (0666 less the umask
// for a new file); it is flushed to the disk, renamed over the target, and the folder flushed.
// An interrupted replacement leaves the old file whole and a link stays a link. When it cannot be
// done, why not, as a phrase (see ReplaceTarget; "it cannot be written (no space left on the
// disk)", of the kind the system's error gives), the target left as it was.
Status ReplaceFile(const std::string& path, std::string_view bytes);

// Whether `name` is a name ReplaceFile may give its new file beside a target named `targetName`:
// one left by a replacement that was killed before its rename is of no use to anyone.
bool IsReplacementName(std::string_view targetName, std::string_view name);

}  // namespace vantor
