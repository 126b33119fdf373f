// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <functional>

#include "player/remote/MediaRemote.h"

namespace vantor {

class MprisPlayerAdaptor;

// The player on the session bus as a media player (MPRIS 2.2): the object at
// /org/mpris/MediaPlayer2 with its two interfaces, under the name org.mpris.MediaPlayer2.cd_vantor,
// or with ".instance<pid>" after it while another process holds that name. User-interface thread.
class MprisService : public QObject, public QDBusContext {
    Q_OBJECT
public:
    struct WindowActions {
        std::function<void()> raise;
        std::function<void()> quit;
    };

    // `remote` must outlive the service.
    MprisService(MediaRemote& remote, WindowActions window);
    ~MprisService() override;

    // Exports the object and takes a name. False, with `problem` saying why, when the bus cannot
    // be used; the player goes on without it.
    bool start(const QDBusConnection& bus, QString& problem);
    // The name taken by start(); empty before.
    QString name() const { return name_; }

    // After every event: PropertiesChanged with the new values of what changed, and Seeked with
    // the position when the colour bar has sought.
    void publish(const MediaRemote::Changes& changes);

private:
    MediaRemote& remote_;
    MprisPlayerAdaptor* player_;
    QDBusConnection bus_;
    QString name_;
};

}  // namespace vantor
