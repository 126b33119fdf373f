// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/MprisValues.h"

#include <QStringList>

namespace vantor {

namespace {

// Converts the remote's view into the D-Bus types of the media player interface, and track ids
// back into play list entries. Both directions share this prefix, so an id written by TrackIdOf is
// read back by EntryOfTrackId.
constexpr const char* kEntryPrefix = "/org/cd_vantor/entry/";
constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

}  // namespace

QString StatusText(PlaybackStatus status) {
    switch (status) {
        case PlaybackStatus::Playing:
            return QStringLiteral("Playing");
        case PlaybackStatus::Paused:
            return QStringLiteral("Paused");
        case PlaybackStatus::Stopped:
            break;
    }
    return QStringLiteral("Stopped");
}

QDBusObjectPath TrackIdOf(const std::optional<RemoteTrack>& track) {
    if (!track)
        return QDBusObjectPath(kNoTrack);
    return QDBusObjectPath(kEntryPrefix + QString::number(track->entry));
}

int EntryOfTrackId(const QDBusObjectPath& trackId) {
    const QString path = trackId.path();
    if (!path.startsWith(kEntryPrefix))
        return 0;
    bool ok = false;
    // Parses what follows the prefix: "3" gives 3, while "x", an empty rest, "0", "-2" or a number
    // too large for int all give 0.
    const int entry = path.mid(int(qstrlen(kEntryPrefix))).toInt(&ok);
    return ok && entry > 0 ? entry : 0;
}

QVariantMap MetadataOf(const std::optional<RemoteTrack>& track) {
    QVariantMap metadata;
    // Wrapped as an object path, so it travels with that D-Bus type and not as a string.
    metadata.insert("mpris:trackid", QVariant::fromValue(TrackIdOf(track)));
    if (!track)
        return metadata;
    // Milliseconds to microseconds, widened to 64 bits before multiplying: 241000 becomes
    // 241000000, and lengths past about 35 minutes would overflow 32 bits.
    metadata.insert("mpris:length", qlonglong{track->lengthMs} * 1000);
    metadata.insert("xesam:trackNumber", track->trackNumber);
    if (!track->title.empty())
        metadata.insert("xesam:title", QString::fromStdString(track->title));
    if (!track->artists.empty()) {
        QStringList artists;
        for (const std::string& artist : track->artists) artists << QString::fromStdString(artist);
        metadata.insert("xesam:artist", artists);
    }
    if (!track->album.empty())
        metadata.insert("xesam:album", QString::fromStdString(track->album));
    if (!track->artUrl.empty())
        metadata.insert("mpris:artUrl", QString::fromStdString(track->artUrl));
    return metadata;
}

}  // namespace vantor
