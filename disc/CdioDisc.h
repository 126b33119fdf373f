// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "disc/CdioDrive.h"
#include "disc/DiscSource.h"
#include "disc/DiscText.h"
#include "disc/FileStamp.h"

namespace vantor {

// Puts our own handler in place of libcdio's, whose default ends the process on an error; ours
// writes warnings and errors to the standard error stream, each naming the image or drive it
// belongs to as the user named it (when a CdioDisc opened or read it), and each line once. Safe
// to call more than once, from any thread.
void InstallCdioLogHandler();

// A drive through libcdio, or an image that libcdio opens with its own drivers (Nero NRG,
// BIN/CUE) through the same calls. Audio is read through cd-paranoia in its default
// correction mode, with a drive's speed capped for quiet playing. The audio disc holds the
// audio tracks only (see AudioTimelineOf); frames past its end are never asked of the drive.
//
// When the disc is looked at again:
//  - A drive, only while idle (no read for kPollInterval): when it reports a media change, or,
//    on a drive that cannot report one, every kPollInterval, by reopening the handle (libcdio
//    reads a table of contents once per handle). While the drive plays, its handle is never
//    reopened: a failed read is what says the disc has gone.
//  - An image, as files (see FileStamp): when a stamp of the image or of a file it names moves, it
//    is opened again at once; that is a change of disc when a file is gone, of another size or
//    another file, or the table of contents is another.
//  - A read that has brought no sector for kStalledRead makes the disc gone: layout() gives
//    nullopt and generation() moves; the handle is reopened once the drive is idle, and a disc
//    found then is a disc inserted.
//  - A read that fails makes the disc gone in the same way, until the medium changes: a drive
//    that reports a change, or (one that cannot tell) a reopening that finds another table of
//    contents or none; an image's file that changes after the failure. The same disc is not
//    brought back to play silence.
// An image's problems (it cannot be opened, has no audio, its reads fail) go to the standard
// error stream, each once.
// Threads: layout(), problem() and text() on the user-interface thread, read() on one other;
// the user-interface side never waits for a read, and no lock is held across a sector's read
// except the handle's own, which the user-interface side only tries.
class CdioDisc : public DiscSource {
public:
    enum class Kind { Drive, Image };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::seconds kPollInterval{2};
    static constexpr std::chrono::seconds kStalledRead{15};

    // `path` is the drive's (empty: the system's default drive) or the image file's. Opening is
    // tried again at later layout() calls while there is nothing there.
    explicit CdioDisc(std::string path, Kind kind = Kind::Drive);
    // Through `opener`, reading time from `clock` (any thread).
    CdioDisc(std::string path, Kind kind, std::unique_ptr<CdioOpener> opener, Clock clock);
    ~CdioDisc() override;
    CdioDisc(const CdioDisc&) = delete;
    CdioDisc& operator=(const CdioDisc&) = delete;

    std::optional<DiscLayout> layout() override;
    std::string problem() const override;
    std::uint64_t generation() const override;
    bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
              std::stop_token stop = {}) override;

    // The CD-Text of the disc layout() last gave (empty without one). User-interface thread.
    DiscText text() const override;
    // The table of contents of the disc layout() last gave. User-interface thread.
    std::optional<DiscToc> toc() const override;

    // On the user-interface side, as layout(): waits for a read in progress to end. The tray
    // is taken as open when the drive says so, else when this disc was the last to open it.
    // An ejecting handle is freed by libcdio; another is opened at once (libcdio opens a drive
    // without blocking, so the open never pulls the tray back in).
    Outcome<TrayMove> moveTray() override;
    void setSpeed(int speed) override;

private:
    struct Handle;
    using Time = std::chrono::steady_clock::time_point;

    std::shared_ptr<Handle> current() const;
    void reopen(Time now);
    void lose(const std::string& problem, Time now);
    void loseToFailedRead(Time now);
    // Writes `problem` to the standard error stream unless it is the one said last.
    void say(const std::string& problem);
    bool stampsMoved() const;
    bool anotherFile() const;
    bool idle(Time now) const;
    void markActivity();
    std::string where() const;

    const std::string path_;
    const Kind kind_;
    const std::unique_ptr<CdioOpener> opener_;
    const Clock clock_;

    mutable std::mutex mutex_;  // guards handle_ and problem_; never held across a drive call
    std::shared_ptr<Handle> handle_;
    std::string problem_;

    // User-interface thread only.
    std::optional<DiscLayout> layout_;
    std::vector<std::pair<std::string, FileStamp>> watched_;  // an image's files
    Time lastAttempt_{};
    bool trayOpened_ = false;   // this disc opened the tray and has not closed it since
    std::optional<int> speed_;  // asked for, for every handle to come
    bool stale_ = false;        // reads failed: the handle is reopened before the disc counts again
    bool failed_ = false;       // a read failed: gone until the medium changes
    std::optional<DiscLayout> lostLayout_;  // the disc that was lost
    std::string failure_;                   // why, when a read failed
    std::string said_;                      // the problem said last

    // Shared with read().
    std::atomic<std::uint64_t> generation_ = 0;
    std::atomic<int> readsInFlight_ = 0;
    std::atomic<bool> readFailed_ = false;
    std::atomic<bool> everRead_ = false;
    std::atomic<Time::rep> lastActivity_ = 0;  // a read started, brought a sector or ended
};

}  // namespace vantor
