#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "disc/DiscSource.h"

struct _CdIo;
struct cdrom_drive_s;
struct cdrom_paranoia_s;

namespace vantor {

// Puts our own handler in place of libcdio's, whose default ends the process on an error; ours
// writes warnings and errors to the standard error stream (a message repeated at once is said
// once). Safe to call more than once, from any thread.
void InstallCdioLogHandler();

// A real drive through libcdio. The table of contents is read when the drive reports a media
// change (or, on a drive that cannot report one, every few seconds); audio is read through
// cd-paranoia in its default correction mode, with the drive's speed capped for quiet playing.
// Frames past the audio disc's end are never asked of the drive.
class CdioDisc : public DiscSource {
public:
    // `device` is the drive's path; empty for the system's default drive. Opening is retried at
    // later layout() calls when there is no drive yet.
    explicit CdioDisc(std::string device);
    ~CdioDisc() override;
    CdioDisc(const CdioDisc&) = delete;
    CdioDisc& operator=(const CdioDisc&) = delete;

    // User-interface thread. Never waits for a read in progress: the disc is then the one
    // being read.
    std::optional<DiscLayout> layout() override;
    // User-interface thread.
    std::string problem() const override;
    // Any thread.
    std::uint64_t generation() const override;
    // One thread at a time (the read-ahead worker). May take as long as the drive does.
    bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out) override;

private:
    // All below with mutex_ held.
    bool openDrive();
    void closeDrive();
    void closeParanoia();
    std::optional<DiscLayout> readToc();
    bool openParanoia();

    std::string device_;
    mutable std::mutex mutex_;
    _CdIo* cdio_ = nullptr;
    cdrom_drive_s* cdda_ = nullptr;
    cdrom_paranoia_s* paranoia_ = nullptr;
    std::optional<DiscLayout> layout_;
    std::int64_t origin_ = 0;      // LSN of track 1
    std::vector<int> dataTracks_;  // 0-based tracks of layout_ that hold data, not sound
    std::int64_t nextLsn_ = -1;    // where paranoia will read next
    std::chrono::steady_clock::time_point lastAttempt_{};
    std::atomic<std::uint64_t> generation_ = 0;
};

}  // namespace vantor
