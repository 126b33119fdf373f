// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "disc/DiscText.h"

namespace vantor {

// What CdioDisc asks of libcdio, behind an interface so that tests can stand in for a drive.

// One entry of a table of contents. Sector numbers are LSNs (0 is the start of the program area).
struct CdioTrack {
    int number = 0;  // on the disc
    std::int64_t start = 0;
    bool audio = true;
    // Where the track's pregap starts, when the drive or image says (images' INDEX 00 or PREGAP).
    std::optional<std::int64_t> pregap;

    bool operator==(const CdioTrack&) const = default;
};

struct CdioToc {
    std::vector<CdioTrack> tracks;  // in disc order
    std::int64_t leadout = 0;       // the sector after the last track
    // Start of the last session when the drive can tell (equal to the first track's start on a
    // single-session disc); nullopt when it cannot.
    std::optional<std::int64_t> lastSession;

    bool operator==(const CdioToc&) const = default;
};

// One open handle on a drive or an image. Not thread-safe: one call at a time.
class CdioDrive {
public:
    virtual ~CdioDrive() = default;

    // 1 when the medium changed since the last call (or since opening), 0 when it did not, and
    // negative when the drive cannot tell. libcdio's image drivers always answer 0.
    virtual int mediaChanged() = 0;
    // The table of contents, as read when the handle was opened; nullopt without one.
    virtual std::optional<CdioToc> toc() = 0;
    // Whether the drive says it holds no disc (false when it holds one or cannot tell).
    virtual bool saysEmpty() = 0;
    virtual DiscText text() = 0;
    // The files an image is made of (itself and the files it names); empty for a drive.
    virtual std::vector<std::string> files() = 0;
    // The audio sector `lsn` (kBytesPerFrame bytes, little-endian) read with error correction
    // into `out`; false when it cannot be read. May take as long as the drive does.
    virtual bool readAudio(std::int64_t lsn, std::byte* out) = 0;

    // Opens the drive's tray with this handle, which the system requires to be the only one open
    // on the drive. Once it has, the handle is gone: every later call answers as for a drive
    // without a disc, and the caller opens another. Why not when the drive refuses (busy,
    // locked, no tray), the handle kept.
    virtual Status eject() = 0;
    // Whether the tray is open, where the drive can tell.
    virtual std::optional<bool> trayOpen() = 0;
    // Asks the drive to read at `speed` (in CD speed units; kFullSpeed: its fastest), for this
    // handle's reads from now on; why not when it refuses.
    virtual Status setSpeed(int speed) = 0;
};

// A drive's own fastest reading speed, for CdioDrive::setSpeed.
inline constexpr int kFullSpeed = 0;

// What a drive says it is.
struct DriveModel {
    std::string vendor;
    std::string model;

    bool operator==(const DriveModel&) const = default;
};

class CdioOpener {
public:
    virtual ~CdioOpener() = default;
    // The drive at `path` (empty: the system's default drive) or the image file at `path`; why
    // not when there is none or it cannot be opened, the reason empty when it cannot tell (else
    // a phrase: "it is a pipe (not a regular file)"). Never a null drive. Only a block device is
    // opened as a drive
    // and only regular files as an image and the files it names, so nothing here waits on a
    // pipe or a device; but libcdio reads an image's whole table, so an image is opened off the
    // window's thread.
    virtual Outcome<std::unique_ptr<CdioDrive>> open(const std::string& path, bool image) = 0;

    // The CD drives the system has, as libcdio names them (a drive may be there under two
    // names, /dev/cdrom and /dev/sr0), its default drive first. Opens no drive.
    virtual std::vector<std::string> drives() = 0;
    // The vendor and model `drive` reports. Opens the drive for a moment, which can take
    // seconds: never on the window's thread.
    virtual Outcome<DriveModel> model(const std::string& drive) = 0;
    // Closes the tray of `drive` (empty: the default drive); why not when it cannot.
    virtual Status closeTray(const std::string& drive) = 0;
};

// The opener that uses libcdio and cd-paranoia.
std::unique_ptr<CdioOpener> LibcdioOpener();

}  // namespace vantor
