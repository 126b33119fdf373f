#pragma once

#include <string>
#include <vector>

namespace vantor {

// The export's bytes: every list line followed by CR LF, in order. An empty list is no bytes.
std::string SpanfillExportText(const std::vector<std::string>& lines);

// Writes the list to `path`, replacing what was there, atomically (see ReplaceFile). False when
// the file could not be written whole; the old file is then as it was.
bool WriteSpanfillExport(const std::string& path, const std::vector<std::string>& lines);

}  // namespace vantor
