#include "player/DiscMemory.h"

#include <QSettings>
#include <QStringList>
#include <utility>

namespace vantor {

namespace {

constexpr const char* kRecentKey = "discs/recent";
constexpr const char* kDriveKey = "drive/path";
constexpr const char* kSpeedKey = "drive/speed";

}  // namespace

std::string SettingsFilePath(const char* xdgConfigHome, const char* home) {
    std::string folder;
    if (xdgConfigHome && xdgConfigHome[0] == '/') {
        folder = xdgConfigHome;
    } else if (home && home[0] != '\0') {
        folder = std::string(home) + "/.config";
    } else {
        return {};
    }
    return folder + "/cd-vantor/cd-vantor.conf";
}

SettingsDiscMemory::SettingsDiscMemory(std::string path) : path_(std::move(path)) {}

std::vector<std::string> SettingsDiscMemory::recent() const {
    const QSettings settings(QString::fromStdString(path_), QSettings::IniFormat);
    std::vector<std::string> paths;
    for (const QString& path : settings.value(kRecentKey).toStringList()) {
        if (!path.isEmpty())
            paths.push_back(path.toStdString());
    }
    return paths;
}

void SettingsDiscMemory::setRecent(const std::vector<std::string>& paths) {
    QSettings settings(QString::fromStdString(path_), QSettings::IniFormat);
    QStringList list;
    for (const std::string& path : paths) list << QString::fromStdString(path);
    settings.setValue(kRecentKey, list);
}

std::string SettingsDiscMemory::drive() const {
    const QSettings settings(QString::fromStdString(path_), QSettings::IniFormat);
    return settings.value(kDriveKey).toString().toStdString();
}

void SettingsDiscMemory::setDrive(const std::string& path) {
    QSettings settings(QString::fromStdString(path_), QSettings::IniFormat);
    settings.setValue(kDriveKey, QString::fromStdString(path));
}

int SettingsDiscMemory::speed() const {
    const QSettings settings(QString::fromStdString(path_), QSettings::IniFormat);
    bool number = false;
    const int speed = settings.value(kSpeedKey).toString().toInt(&number);
    return number && speed >= 0 ? speed : kQuietSpeed;
}

}  // namespace vantor
