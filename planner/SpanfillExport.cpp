#include "planner/SpanfillExport.h"

#include <fstream>

namespace vantor {

bool WriteSpanfillExport(const std::string& path, const std::vector<std::string>& lines) {
    if (path.empty())
        return false;
    // Binary, so the line ends are exactly CR LF on every system.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    for (const std::string& line : lines) file << line << "\r\n";
    file.close();
    return !file.fail();
}

}  // namespace vantor
