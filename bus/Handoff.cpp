// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/Handoff.h"

#include <QByteArray>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "bus/MprisNames.h"

namespace vantor {

namespace {

// Long enough for the running player to read a sheet and a drive's table of contents.
constexpr int kOpenTimeoutMs = 10'000;
// How long a player that holds the name may take to put its object on the bus: it builds its
// window first.
constexpr std::chrono::seconds kStartingPlayer{15};
constexpr std::chrono::milliseconds kAskAgain{50};

// The errors of a player whose name is taken while its object is not yet exported.
bool StillStarting(const QDBusMessage& reply) {
    const QString name = reply.errorName();
    return name == QDBusError::errorString(QDBusError::UnknownObject) ||
           name == QDBusError::errorString(QDBusError::UnknownInterface) ||
           name == QDBusError::errorString(QDBusError::UnknownMethod);
}

}  // namespace

Handoff ClaimOrHandOver(const QDBusConnection& bus, const std::optional<QString>& uri,
                        QString& problem) {
    if (!bus.isConnected())
        return Handoff::NoneRunning;
    // Twice at most: a player that ends between our claim and the hand-off leaves the name free.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto claim =
            bus.interface()->registerService(kMprisName, QDBusConnectionInterface::DontQueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
        if (!claim.isValid() || claim.value() == QDBusConnectionInterface::ServiceRegistered ||
            !uri)
            return Handoff::NoneRunning;
        const Handoff handed = HandToRunningPlayer(bus, *uri, problem);
        if (handed != Handoff::NoneRunning)
            return handed;
    }
    return Handoff::NoneRunning;
}

Handoff HandToRunningPlayer(const QDBusConnection& bus, const QString& uri, QString& problem) {
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kMprisName).value())
        return Handoff::NoneRunning;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kMprisName, kMprisPath, kMprisPlayerInterface, "OpenUri");
    call << uri;
    const auto giveUp = std::chrono::steady_clock::now() + kStartingPlayer;
    QDBusMessage reply = bus.call(call, QDBus::Block, kOpenTimeoutMs);
    while (reply.type() == QDBusMessage::ErrorMessage && StillStarting(reply) &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(kAskAgain);
        reply = bus.call(call, QDBus::Block, kOpenTimeoutMs);
    }
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Handoff::Handed;
    // It ended between the question and the call.
    if (reply.errorName() == QDBusError::errorString(QDBusError::ServiceUnknown) ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return Handoff::NoneRunning;
    problem = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return Handoff::Refused;
}

Handoff HandOverBeforeStart(const QString& uri, QString& problem) {
    const QString name = QStringLiteral("cd-vantor-handoff");
    Handoff handed = Handoff::NoneRunning;
    {
        const QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        handed = HandToRunningPlayer(bus, uri, problem);
    }
    QDBusConnection::disconnectFromBus(name);
    return handed;
}

QString DiscUri(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::string& bytes = error ? path : absolute.native();
    return QStringLiteral("file://") +
           QString::fromLatin1(QByteArray::fromStdString(bytes).toPercentEncoding("/"));
}

std::optional<std::string> LocalPathOf(const QString& uri) {
    const QUrl url(uri);
    if (!url.isValid() || !url.isLocalFile() ||
        (!url.host().isEmpty() && url.host() != QLatin1String("localhost")))
        return std::nullopt;
    std::string path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    if (path.empty())
        return std::nullopt;
    return path;
}

}  // namespace vantor
