// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusObjectPath>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "player/remote/RemoteView.h"

namespace vantor {

// How the remote's view is written in the media player interface's types.

// "Playing", "Paused" or "Stopped".
QString StatusText(PlaybackStatus status);

// A track id names an entry of the play list ("/org/cd_vantor/entry/3"); without a track it is
// the interface's NoTrack path.
QDBusObjectPath TrackIdOf(const std::optional<RemoteTrack>& track);
// The entry a track id names; 0 for any other path.
int EntryOfTrackId(const QDBusObjectPath& trackId);

// mpris:trackid, mpris:length (µs) and xesam:trackNumber; xesam:title, xesam:artist and
// xesam:album when the disc gives them, mpris:artUrl when there is a cover. Only the track id
// without a track.
QVariantMap MetadataOf(const std::optional<RemoteTrack>& track);

}  // namespace vantor
