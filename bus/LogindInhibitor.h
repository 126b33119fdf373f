// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QString>
#include <functional>

#include "player/remote/SleepGuard.h"

namespace vantor {

// A sleep inhibitor from logind on the system bus: Inhibit("sleep", "CD-Vantor",
// "Playing a disc", "block") answers with a file descriptor, and the machine does not suspend
// while it is open. User-interface thread; hold() waits for logind's answer.
class LogindInhibitor : public SleepInhibitor {
public:
    // `report` hears, once per run, why no inhibitor can be had (no system bus, no logind, a
    // refusal).
    LogindInhibitor(QDBusConnection systemBus, std::function<void(const QString&)> report);

    bool hold() override;
    void release() override;

private:
    bool refuse(const QString& why);

    QDBusConnection bus_;
    std::function<void(const QString&)> report_;
    QDBusUnixFileDescriptor held_;
    bool reported_ = false;
};

}  // namespace vantor
