// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantor {

// Tells whether a drive has come or gone, without looking at the drives themselves.
class DeviceWatch {
public:
    virtual ~DeviceWatch() = default;
    // Whether a drive may have come or gone since the last call (or since the watch began).
    // Never waits.
    virtual bool changed() = 0;
};

// Names in a folder (/dev) that start with a prefix (sr, the kernel's names of CD drives)
// created, removed or renamed, through Linux's inotify: a look reads its queue, without a
// wait. When the folder cannot be watched, says so once on the standard error stream and never
// sees a change.
class InotifyDeviceWatch : public DeviceWatch {
public:
    explicit InotifyDeviceWatch(const std::string& folder = "/dev", std::string prefix = "sr");
    ~InotifyDeviceWatch() override;
    InotifyDeviceWatch(const InotifyDeviceWatch&) = delete;
    InotifyDeviceWatch& operator=(const InotifyDeviceWatch&) = delete;

    bool changed() override;

private:
    const std::string prefix_;
    int queue_ = -1;
};

}  // namespace vantor
