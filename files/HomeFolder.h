// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "common/Outcome.h"

namespace vantor {

// The home folder of the user's entry in the user database (getpwuid_r), when that is an
// absolute path; empty otherwise.
std::filesystem::path UserDatabaseHome();

// The user's home folder: `home` (the value of HOME; nullptr when unset) when it is an absolute
// path, else `databaseHome` when that is one; empty when neither is. Never "/" for an unset HOME
// nor a relative path.
std::filesystem::path HomeFolder(const char* home, const std::filesystem::path& databaseHome);

// Why nothing can be written to the home folder when HomeFolder() gives none (NotFound, with the
// reason as a phrase).
Problem NoHomeFolder();

}  // namespace vantor
