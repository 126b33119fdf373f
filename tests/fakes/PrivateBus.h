#pragma once

#include <sys/prctl.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <csignal>
#include <stdexcept>

namespace vantor {

// A D-Bus daemon of the test's own, with the session bus's rules (as dbus-run-session starts),
// so a test never reaches the user's buses. It ends with this object, or with the test program
// if that dies first.
class PrivateBus {
public:
    PrivateBus() {
        daemon_.setProgram(QStringLiteral("dbus-daemon"));
        daemon_.setArguments({"--session", "--nofork", "--print-address=1"});
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        daemon_.start();
        if (!daemon_.waitForStarted(10'000))
            throw std::runtime_error("dbus-daemon does not start (package dbus)");
        while (!daemon_.canReadLine()) {
            if (!daemon_.waitForReadyRead(10'000))
                throw std::runtime_error("dbus-daemon gives no address");
        }
        address_ = daemon_.readLine().trimmed();
    }
    ~PrivateBus() {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000))
            daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QByteArray& address() const { return address_; }

    // This process's session or system bus, and its children's, becomes this one. Before the
    // process first uses that bus.
    void becomeSessionBus() const { qputenv("DBUS_SESSION_BUS_ADDRESS", address_); }
    void becomeSystemBus() const { qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_); }

private:
    QProcess daemon_;
    QByteArray address_;
};

}  // namespace vantor
