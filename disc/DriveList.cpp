// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/DriveList.h"

#include <algorithm>
#include <filesystem>
#include <thread>
#include <utility>

namespace vantor {

// Lists the system's drives and does so off the caller's thread. refresh() starts a reading or
// marks another as wanted, the work begin() starts loops until no mark is left, and take() moves
// the finished list out. They share their state through Shared, under its mutex, and the work
// holds its own reference to it, so it may outlive the DriveListing.
std::string DriveEntry::label() const {
    std::string name = model.vendor;
    if (!model.model.empty()) {
        name += (name.empty() ? "" : " ") + model.model;
    }
    return name.empty() ? path : name + " (" + path + ")";
}

std::string RealDrivePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    return error ? path : real.string();
}

std::vector<DriveEntry> ListDrives(CdioOpener& opener) {
    std::vector<DriveEntry> entries;
    for (const std::string& name : opener.drives()) {
        const std::string path = RealDrivePath(name);
        // Two names that resolve to one path are one drive: the first is kept, and the drive is
        // asked for its model once.
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const DriveEntry& entry) { return entry.path == path; })) {
            continue;
        }
        Outcome<DriveModel> model = opener.model(path);
        entries.push_back({path, model ? std::move(model).value() : DriveModel{}});
    }
    return entries;
}

struct DriveListing::Shared {
    std::mutex mutex;
    bool reading = false;
    bool again = false;  // asked for during the reading
    std::optional<std::vector<DriveEntry>> done;
};

DriveListing::DriveListing(OpenerMaker opener, Start start)
    : opener_(std::move(opener)), start_(std::move(start)), shared_(std::make_shared<Shared>()) {}

DriveListing::~DriveListing() = default;

DriveListing::Start DriveListing::DetachedThread() {
    return [](std::function<void()> work) { std::thread(std::move(work)).detach(); };
}

void DriveListing::refresh() {
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->reading) {
            shared_->again = true;
            return;
        }
        shared_->reading = true;
    }
    // Called with the mutex released: a Start that runs the work at once would lock it again on
    // this thread.
    begin();
}

void DriveListing::begin() {
    start_([shared = shared_, opener = opener_] {
        for (;;) {
            std::unique_ptr<CdioOpener> cdio = opener();
            std::vector<DriveEntry> list = cdio ? ListDrives(*cdio) : std::vector<DriveEntry>{};
            // Locked only after the slow listing. Storing the list and testing `again` under one
            // lock means a refresh() is either seen here or finds `reading` false and starts anew.
            std::lock_guard lock(shared->mutex);
            shared->done = std::move(list);
            if (!std::exchange(shared->again, false)) {
                shared->reading = false;
                return;
            }
        }
    });
}

std::optional<std::vector<DriveEntry>> DriveListing::take() {
    std::lock_guard lock(shared_->mutex);
    return std::exchange(shared_->done, std::nullopt);
}

}  // namespace vantor
