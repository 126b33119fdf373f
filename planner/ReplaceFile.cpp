#include "planner/ReplaceFile.h"

#include <QSaveFile>
#include <filesystem>

namespace vantor {

std::string ReplacedFilePath(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target = path;
    // A loop of links ends on a link, which ReplaceFile refuses.
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code error;
        if (!fs::is_symlink(target, error))
            break;
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.string();
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    if (path.empty())
        return false;
    const std::string target = ReplacedFilePath(path);
    std::error_code error;
    if (std::filesystem::is_symlink(target, error))
        return false;  // a loop of links: replacing it would put a file in the user's link's place
    QSaveFile file(QString::fromStdString(target));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace vantor
