#include "planner/SpanfillExport.h"

#include "planner/ReplaceFile.h"

namespace vantor {

std::string SpanfillExportText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool WriteSpanfillExport(const std::string& path, const std::vector<std::string>& lines) {
    return ReplaceFile(path, SpanfillExportText(lines));
}

}  // namespace vantor
