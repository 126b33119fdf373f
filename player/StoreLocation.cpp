#include "player/StoreLocation.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace vantor {

namespace {

constexpr const char* kStoreName = "cd-vantor.dat";
constexpr const char* kFolderName = "cd-vantor";

std::filesystem::path AbsoluteOrEmpty(const char* value) {
    if (!value)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path UserDatabaseHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return AbsoluteOrEmpty(found->pw_dir);
}

}  // namespace

std::filesystem::path StoreFolder(const char* xdgDataHome, const char* home) {
    if (std::filesystem::path data = AbsoluteOrEmpty(xdgDataHome); !data.empty())
        return data / kFolderName;
    std::filesystem::path homeFolder = AbsoluteOrEmpty(home);
    if (homeFolder.empty())
        homeFolder = UserDatabaseHome();
    if (homeFolder.empty())
        return {};
    return homeFolder / ".local" / "share" / kFolderName;
}

std::string MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error))
        return "";
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return "the folder " + made.string() + " cannot be made (" + std::strerror(errno) + ")";
    }
    if (!std::filesystem::is_directory(folder, error))
        return folder.string() + " is not a folder";
    return "";
}

bool TakeOverStore(const std::filesystem::path& startFolder,
                   const std::filesystem::path& storeFolder, std::ostream& log) {
    const std::filesystem::path from = startFolder / kStoreName;
    const std::filesystem::path to = storeFolder / kStoreName;
    std::error_code error;
    if (std::filesystem::exists(to, error) || error || !std::filesystem::is_regular_file(from))
        return false;

    const auto fail = [&](const std::string& why) {
        log << "cd-vantor: the play orders remembered in " << from.string()
            << " could not be taken over (" << why << ")" << std::endl;
        return false;
    };
    std::ifstream in(from, std::ios::binary);
    std::string bytes;
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad())
        return fail(from.string() + " cannot be read");
    if (const std::string why = MakePrivateFolder(storeFolder); !why.empty())
        return fail(why);
    QSaveFile copy(QFile::decodeName(to.c_str()));
    if (copy.open(QIODevice::WriteOnly) &&
        (copy.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
             static_cast<qint64>(bytes.size()) ||
         !copy.flush())) {
        copy.cancelWriting();  // commit() alone would rename a copy cut short
    }
    if (!copy.commit()) {
        return fail(to.string() + " cannot be written (" + copy.errorString().toStdString() + ")");
    }
    log << "cd-vantor: the play orders remembered in " << from.string() << " are kept in "
        << to.string() << " from now on" << std::endl;
    return true;
}

}  // namespace vantor
