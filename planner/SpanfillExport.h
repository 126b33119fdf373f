// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantor {

// The export's bytes: every list line followed by CR LF, in order. An empty list is no bytes.
std::string SpanfillExportText(const std::vector<std::string>& lines);

// Writes the list to `path`, replacing what was there, atomically and through a link the user
// made (ReplaceFile). False when the file could not be written whole (no path, no folder, no
// permission, a folder or a pipe in its place, disk full), with `why` saying so as a phrase; the
// old file is then as it was.
bool WriteSpanfillExport(const std::string& path, const std::vector<std::string>& lines,
                         std::string& why);

// Where "Save / print" writes: spanfill.txt in the user's home folder, which is `home` (the
// value of HOME, nullptr when unset) when that is an absolute path, else `databaseHome` (the
// user database's, UserDatabaseHome) when that is one. Empty when neither is: never "/" nor a
// relative path.
std::string SpanfillExportPath(const char* home, const std::filesystem::path& databaseHome);

}  // namespace vantor
