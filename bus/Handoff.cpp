#include "bus/Handoff.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

#include "bus/MprisNames.h"

namespace vantor {

namespace {

// Long enough for the running player to read a sheet and a drive's table of contents.
constexpr int kOpenTimeoutMs = 10'000;

}  // namespace

Handoff HandToRunningPlayer(const QDBusConnection& bus, const QString& uri, QString& problem) {
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kMprisName).value())
        return Handoff::NoneRunning;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kMprisName, kMprisPath, kMprisPlayerInterface, "OpenUri");
    call << uri;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kOpenTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Handoff::Handed;
    // It ended between the question and the call.
    if (reply.errorName() == QDBusError::errorString(QDBusError::ServiceUnknown))
        return Handoff::NoneRunning;
    problem = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return Handoff::Refused;
}

QString DiscUri(const QString& argument) {
    // "name:with:colons.cue" is a file's name, not a URI.
    if (argument.contains(QStringLiteral("://")) && QUrl(argument, QUrl::StrictMode).isValid())
        return argument;
    return QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

}  // namespace vantor
