// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "disc/CdioDrive.h"

namespace vantor {

// One CD drive of the system, as a menu lists it.
struct DriveEntry {
    std::string path;  // its real path (/dev/sr0, not the link /dev/cdrom)
    DriveModel model;  // empty where the drive does not say

    // "HL-DT-ST DVDRAM GH24NSD1 (/dev/sr0)", or the path alone.
    std::string label() const;
    bool operator==(const DriveEntry&) const = default;
};

// The real path of `path`, or `path` itself when it cannot be resolved.
std::string RealDrivePath(const std::string& path);

// The drives `opener` finds, each once by its real path, in the order it lists them (its default
// first), each with the model it reports. Opens every drive: slow, never on the window's thread.
std::vector<DriveEntry> ListDrives(CdioOpener& opener);

// The drive list, read off the caller's thread: refresh() asks for a reading, whose list take()
// gives once it is done. One reading at a time; a refresh() during one asks for another after
// it, since a drive may have come or gone meanwhile. User-interface thread; the readings run
// through `start`.
class DriveListing {
public:
    using OpenerMaker = std::function<std::unique_ptr<CdioOpener>()>;
    // Runs `work` off the caller's thread (or, for tests, at once).
    using Start = std::function<void(std::function<void()> work)>;

    explicit DriveListing(OpenerMaker opener, Start start = DetachedThread());
    // A reading left running ends on its own; its list is dropped.
    ~DriveListing();
    DriveListing(const DriveListing&) = delete;
    DriveListing& operator=(const DriveListing&) = delete;

    void refresh();
    // The list of the last reading done since the last take(), if any.
    std::optional<std::vector<DriveEntry>> take();

    // A thread of its own for each reading, left to end by itself.
    static Start DetachedThread();

private:
    struct Shared;
    void begin();

    OpenerMaker opener_;
    Start start_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace vantor
