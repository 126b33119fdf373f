// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QString>
#include <optional>
#include <string>

namespace vantor {

// A start given a disc, while one player runs, hands the disc to the running one.
enum class Handoff {
    NoneRunning,  // no player holds the name: this one runs
    Handed,       // the running player took the disc: this one ends
    Refused,      // the running player did not take it; `problem` says why
};

// Before this start builds its window: takes the player's name org.mpris.MediaPlayer2.cd_vantor on
// `bus`, so of two starts at once only one runs as the player. When another player holds the
// name and `uri` is given, the disc is handed to it (HandToRunningPlayer); without a disc this
// start runs beside it. NoneRunning also without a bus. `bus` is the connection the player goes
// on to use, which holds the name.
Handoff ClaimOrHandOver(const QDBusConnection& bus, const std::optional<QString>& uri,
                        QString& problem);

// Asks the player holding org.mpris.MediaPlayer2.cd_vantor on `bus` to play `uri` (its OpenUri).
// A player that holds the name but has not yet put its object on the bus (it is still starting)
// is asked again until it has, for a few seconds.
Handoff HandToRunningPlayer(const QDBusConnection& bus, const QString& uri, QString& problem);

// HandToRunningPlayer on a session bus connection of its own, made and closed here: for a start
// that has no display (nor a QApplication) yet, under a QCoreApplication. The program's own
// connection is made later, under the window's application: one made under an earlier
// application never hears the calls made to it.
Handoff HandOverBeforeStart(const QString& uri, QString& problem);

// The file:// URI a disc's local path (the bytes open() takes) is handed over as: its absolute
// path, every byte outside the URI's plain characters percent-encoded.
QString DiscUri(const std::string& path);

// The local path (bytes, percent escapes decoded) a file:// URI names; none for another scheme
// or host.
std::optional<std::string> LocalPathOf(const QString& uri);

}  // namespace vantor
