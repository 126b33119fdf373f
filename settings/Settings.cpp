// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include <QSettings>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "files/HomeFolder.h"
#include "files/RegularFile.h"

namespace vantor {

namespace {

bool IsAbsolute(const char* value) {
    return value != nullptr && value[0] == '/';
}

// Whether the file already says `wanted` for `key` (a null `wanted`: has no such key). A list of
// one text is read back from the file as that text alone.
bool AlreadyStored(const QSettings& file, const QString& key, const QVariant& wanted) {
    const QVariant stored = file.value(key);
    if (wanted.isNull() || !stored.isValid())
        return wanted.isNull() && !stored.isValid();
    if (stored == wanted)
        return true;
    return wanted.metaType().id() == QMetaType::QStringList &&
           stored.metaType().id() == QMetaType::QString &&
           wanted.toStringList() == QStringList{stored.toString()};
}

}  // namespace

std::string Settings::DefaultPath() {
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); IsAbsolute(config)) {
        folder = config;
    } else {
        const std::filesystem::path home = HomeFolder(std::getenv("HOME"), UserDatabaseHome());
        if (home.empty()) {
            return {};
        }
        folder = home / ".config";
    }
    return (folder / "cd-vantor" / "cd-vantor.conf").string();
}

Settings::Settings() = default;

Settings::Settings(std::string path) : path_(std::move(path)) {
    if (path_.empty()) {
        return;
    }
    std::error_code error;
    // A missing file is a file still to come; anything else there must be a regular file.
    if (std::filesystem::symlink_status(path_, error).type() !=
        std::filesystem::file_type::not_found) {
        if (const Status readable = IsReadableRegularFile(path_); !readable) {
            problem_ = readable.reason();
            std::fprintf(stderr, "cd-vantor: settings %s not read: %s\n", path_.c_str(),
                         problem_.c_str());
            return;
        }
    }
    file_ = std::make_unique<QSettings>(QString::fromStdString(path_), QSettings::IniFormat);
}

Settings::~Settings() = default;

QVariant Settings::value(const QString& key) const {
    return file_ ? file_->value(key) : memory_.value(key);
}

void Settings::setValue(const QString& key, const QVariant& value) {
    if (!file_) {
        if (value.isNull()) {
            memory_.remove(key);
        } else {
            memory_[key] = value;
        }
        return;
    }
    // What another program wrote since is read first (a stat when nothing was). A value the file
    // already holds is not written again: each start sets the disc it opens as the most recent,
    // and a write is a lock file and a flush to the disk before the window is up.
    file_->sync();
    if (AlreadyStored(*file_, key, value))
        return;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    if (value.isNull()) {
        file_->remove(key);
    } else {
        file_->setValue(key, value);
    }
    file_->sync();
    if (file_->status() != QSettings::NoError) {
        problem_ = "it cannot be written";
        std::fprintf(stderr, "cd-vantor: settings %s: %s\n", path_.c_str(), problem_.c_str());
    }
}

bool Settings::lookup() const {
    const QString text = value("online/lookup").toString().trimmed().toLower();
    return !(text == "false" || text == "0" || text == "no" || text == "off");
}

void Settings::setLookup(bool on) {
    setValue("online/lookup", on ? "true" : "false");
}

QUrl Settings::server(const QString& key, const char* fallback) const {
    const QUrl url(value(key).toString().trimmed(), QUrl::StrictMode);
    const bool usable = url.isValid() && !url.host().isEmpty() &&
                        (url.scheme() == "https" || url.scheme() == "http") && !url.hasQuery() &&
                        !url.hasFragment();
    return usable ? url : QUrl(fallback);
}

QUrl Settings::musicBrainzServer() const {
    return server("online/musicbrainz", kDefaultMusicBrainz);
}

QUrl Settings::coverArtServer() const {
    return server("online/coverart", kDefaultCoverArt);
}

QString Settings::chosenRelease(const QString& discId) const {
    return value("titles/" + discId).toString();
}

void Settings::setChosenRelease(const QString& discId, const QString& release) {
    setValue("titles/" + discId, release.isEmpty() ? QVariant() : QVariant(release));
}

std::vector<std::string> Settings::recentDiscs() const {
    std::vector<std::string> paths;
    for (const QString& path : value("discs/recent").toStringList()) {
        if (!path.isEmpty()) {
            paths.push_back(path.toStdString());
        }
    }
    return paths;
}

void Settings::setRecentDiscs(const std::vector<std::string>& paths) {
    QStringList list;
    for (const std::string& path : paths) {
        list << QString::fromStdString(path);
    }
    setValue("discs/recent", list);
}

std::string Settings::drive() const {
    return value("drive/path").toString().toStdString();
}

void Settings::setDrive(const std::string& path) {
    setValue("drive/path", path.empty() ? QVariant() : QVariant(QString::fromStdString(path)));
}

std::optional<int> Settings::driveSpeed() const {
    bool number = false;
    const int speed = value("drive/speed").toString().trimmed().toInt(&number);
    return number && speed >= 0 ? std::optional<int>(speed) : std::nullopt;
}

}  // namespace vantor
