#pragma once

#include <QDBusConnection>
#include <QString>

namespace vantor {

// A second start given a disc, while one player runs, hands the disc to the running one.
enum class Handoff {
    NoneRunning,  // no player holds the name: this one runs
    Handed,       // the running player took the disc: this one ends
    Refused,      // the running player did not take it; `problem` says why
};

// Asks the player holding org.mpris.MediaPlayer2.cd_vantor on `bus` to play `uri` (its OpenUri).
Handoff HandToRunningPlayer(const QDBusConnection& bus, const QString& uri, QString& problem);

// The URI a disc argument is handed over as: a URI stays as it is, a path becomes a file:// URI
// of its absolute path.
QString DiscUri(const QString& argument);

}  // namespace vantor
