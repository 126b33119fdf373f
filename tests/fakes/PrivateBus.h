// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "fakes/HelperProcess.h"

namespace vantor {

// A D-Bus daemon of the test's own, with the session bus's rules (as dbus-run-session starts),
// so a test never reaches the user's buses. It ends with this object, or with the test program
// if that dies first.
class PrivateBus {
public:
    PrivateBus() : daemon_({"dbus-daemon", "--session", "--nofork", "--print-address=1"}) {
        address_ = QByteArray::fromStdString(daemon_.readLine()).trimmed();
        if (address_.isEmpty())
            throw std::runtime_error(
                "dbus-daemon does not start or gives no address (package dbus)");
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QByteArray& address() const { return address_; }

    // This process's session or system bus, and its children's, becomes this one. Before the
    // process first uses that bus.
    void becomeSessionBus() const { qputenv("DBUS_SESSION_BUS_ADDRESS", address_); }
    void becomeSystemBus() const { qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_); }

private:
    HelperProcess daemon_;
    QByteArray address_;
};

}  // namespace vantor
