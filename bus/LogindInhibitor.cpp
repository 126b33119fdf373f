// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/LogindInhibitor.h"

#include <QDBusMessage>
#include <utility>

namespace vantor {

namespace {

// logind answers at once; a bus that does not is not kept waiting for longer than a click.
constexpr int kInhibitTimeoutMs = 2000;

}  // namespace

LogindInhibitor::LogindInhibitor(QDBusConnection systemBus,
                                 std::function<void(const QString&)> report)
    : bus_(std::move(systemBus)), report_(std::move(report)) {}

bool LogindInhibitor::refuse(const QString& why) {
    if (!reported_) {
        reported_ = true;
        report_(why);
    }
    return false;
}

bool LogindInhibitor::hold() {
    if (!bus_.isConnected())
        return refuse("no system bus: " + bus_.lastError().message());
    if (!(bus_.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
        return refuse(QStringLiteral("the system bus cannot pass file descriptors"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("CD-Vantor")
         << QStringLiteral("Playing a disc") << QStringLiteral("block");
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kInhibitTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return refuse("logind: " + reply.errorMessage());
    const QVariantList arguments = reply.arguments();
    if (arguments.isEmpty() || !arguments.front().canConvert<QDBusUnixFileDescriptor>())
        return refuse(QStringLiteral("logind: Inhibit answered without a file descriptor"));
    held_ = arguments.front().value<QDBusUnixFileDescriptor>();
    return held_.isValid();
}

void LogindInhibitor::release() {
    // The descriptor is ours alone (the reply's copy went with the reply), so this closes it.
    held_ = QDBusUnixFileDescriptor();
}

}  // namespace vantor
