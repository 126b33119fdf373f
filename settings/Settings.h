// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSettings;

namespace vantor {

// The program's one settings file, INI: $XDG_CONFIG_HOME/cd-vantor/cd-vantor.conf.
//   [online]  lookup (true), musicbrainz and coverart (the servers' base URLs)
//   [titles]  <disc ID>=<release ID> the user chose, or "none" for no titles
//   [discs]   recent: the images opened last, newest first (a list)
//   [drive]   path: the drive chosen; speed: the reading speed while playing
// Read in one place (the program's start) and handed to what needs it. A file that is there but
// is not a regular file (a folder, a pipe) is never opened: the settings are then the defaults,
// kept in memory for this run, and problem() says why. User-interface thread only.
class Settings {
public:
    // What a [titles] entry holds when the user wants no looked-up titles for the disc.
    static constexpr const char* kNoTitles = "none";
    static constexpr const char* kDefaultMusicBrainz = "https://musicbrainz.org";
    static constexpr const char* kDefaultCoverArt = "https://coverartarchive.org";

    // $XDG_CONFIG_HOME/cd-vantor/cd-vantor.conf, XDG_CONFIG_HOME being ~/.config when unset or
    // not absolute; empty when there is no home folder either.
    static std::string DefaultPath();

    // The file at `path` (empty: none, the defaults in memory). A missing file is made, with its
    // folder, at the first change.
    explicit Settings(std::string path);
    Settings();  // the defaults, in memory only
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    const std::string& path() const { return path_; }
    // Why the file is not used (a phrase after its name: "it is a folder"), or why the last
    // change could not be written; empty when all is well.
    const std::string& problem() const { return problem_; }

    bool lookup() const;
    void setLookup(bool on);
    // The servers, each an http or https URL with a host; the default where the file gives
    // something else.
    QUrl musicBrainzServer() const;
    QUrl coverArtServer() const;
    // The release chosen for `discId`, kNoTitles, or empty when the user chose none.
    QString chosenRelease(const QString& discId) const;
    // Empty `release`: the choice is forgotten.
    void setChosenRelease(const QString& discId, const QString& release);

    // The images opened last, newest first, as kept.
    std::vector<std::string> recentDiscs() const;
    void setRecentDiscs(const std::vector<std::string>& paths);
    // The drive chosen last; empty when none was.
    std::string drive() const;
    void setDrive(const std::string& path);
    // The reading speed written there, when it is a whole number of 0 or more.
    std::optional<int> driveSpeed() const;

private:
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    QUrl server(const QString& key, const char* fallback) const;

    std::string path_;
    std::string problem_;
    std::unique_ptr<QSettings> file_;  // null: memory_ holds the values
    QVariantMap memory_;
};

}  // namespace vantor
