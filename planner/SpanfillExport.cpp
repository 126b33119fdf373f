// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/SpanfillExport.h"

#include "files/HomeFolder.h"
#include "files/ReplaceFile.h"

namespace vantor {

// Joins the list into one text in memory and hands it whole to ReplaceFile, under a path built
// from the home folder. An empty path from SpanfillExportPath is how WriteSpanfillExport learns
// that there is no such folder.
std::string SpanfillExportText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool WriteSpanfillExport(const std::string& path, const std::vector<std::string>& lines,
                         std::string& why) {
    if (path.empty()) {
        why = NoHomeFolder().reason;
        return false;
    }
    const Status written = ReplaceFile(path, SpanfillExportText(lines));
    // Set on success too, so a reason left by an earlier call is cleared.
    why = written ? "" : written.reason();
    return written.ok();
}

std::string SpanfillExportPath(const char* home, const std::filesystem::path& databaseHome) {
    const std::filesystem::path folder = HomeFolder(home, databaseHome);
    return folder.empty() ? "" : (folder / "spanfill.txt").string();
}

}  // namespace vantor
