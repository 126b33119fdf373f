// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/MprisService.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include "bus/MprisAdaptors.h"
#include "bus/MprisNames.h"

namespace vantor {

// Exports the player's object on the bus, takes a name for it and sends out its change signals.
// Both adaptors are children of this object, which deletes them; only the player one is kept,
// since publish() reads its properties and emits through it. A non-empty name_ means start()
// succeeded, and publish() and the destructor do nothing without it.
MprisService::MprisService(MediaRemote& remote, WindowActions window)
    : remote_(remote),
      player_(new MprisPlayerAdaptor(this, remote, *this)),
      bus_(QStringLiteral("not connected")) {  // a name no connection has: none until start()
    new MprisRootAdaptor(this, std::move(window.raise), std::move(window.quit));
}

MprisService::~MprisService() {
    if (name_.isEmpty())
        return;
    bus_.unregisterObject(kMprisPath);
    bus_.unregisterService(name_);
}

bool MprisService::start(const QDBusConnection& bus, QString& problem) {
    if (!bus.isConnected()) {
        problem = bus.lastError().message();
        if (problem.isEmpty())
            problem = QStringLiteral("not connected");
        return false;
    }
    bus_ = bus;
    // The object goes up before a name is requested, so a client that sees a name newly taken here
    // already finds the object behind it.
    if (!bus_.registerObject(kMprisPath, this, QDBusConnection::ExportAdaptors)) {
        problem =
            QStringLiteral("cannot export %1: %2").arg(kMprisPath, bus_.lastError().message());
        return false;
    }
    QDBusConnectionInterface* daemon = bus_.interface();
    // The plain name is tried first, then one made unique by the process id, such as
    // org.mpris.MediaPlayer2.cd_vantor.instance4711. DontQueueService makes a taken name fail at
    // once rather than wait for its owner.
    for (const QString& name :
         {QString(kMprisName), QStringLiteral("%1.instance%2")
                                   .arg(kMprisName)
                                   .arg(QCoreApplication::applicationPid())}) {
        const auto reply = daemon->registerService(name, QDBusConnectionInterface::DontQueueService,
                                                   QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            name_ = name;
            return true;
        }
        problem = reply.error().message();
    }
    bus_.unregisterObject(kMprisPath);
    problem = QStringLiteral("cannot take the name %1: %2").arg(kMprisName, problem);
    return false;
}

void MprisService::publish(const MediaRemote::Changes& changes) {
    if (name_.isEmpty())
        return;
    if (!changes.properties.empty()) {
        QVariantMap changed;
        // Values are read by name from the adaptor's Q_PROPERTY declarations, so each string in
        // `changes.properties` must match one exactly, "PlaybackStatus" for instance.
        for (const std::string& property : changes.properties) {
            const QString name = QString::fromStdString(property);
            changed.insert(name, player_->property(property.c_str()));
        }
        QDBusMessage signal = QDBusMessage::createSignal(
            kMprisPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"));
        // The last argument lists properties invalidated without a value; it is empty because the
        // new values are sent.
        signal << QString(kMprisPlayerInterface) << changed << QStringList();
        bus_.send(signal);
    }
    if (changes.seeked)
        emit player_->Seeked(remote_.positionUs());
}

}  // namespace vantor
