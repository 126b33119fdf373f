#pragma once

#include <string>
#include <vector>

namespace vantor {

// Writes the list to `path`, replacing what was there: every line followed by CR LF, in order.
// False when the file could not be written whole (no path, no folder, no permission, disk full).
bool WriteSpanfillExport(const std::string& path, const std::vector<std::string>& lines);

}  // namespace vantor
