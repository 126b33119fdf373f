// SPDX-License-Identifier: GPL-3.0-or-later
#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/mmc.h>
#include <cdio/mmc_ll_cmds.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <utility>

#include "disc/CdioDrive.h"
#include "disc/DiscSource.h"
#include "disc/ImageFile.h"
#include "files/RegularFile.h"

namespace vantor {

namespace {

// Fast enough for sound, slow enough that the drive stays quiet.
constexpr int kPlayingSpeed = 4;
// Far more than any table of contents needs; anything bigger is not one.
constexpr std::size_t kLargestImageText = 1 << 20;
// MMC's additional sense code for "medium not present".
constexpr std::uint8_t kMediumNotPresent = 0x3A;

// Why a drive refused what libcdio asked of it, in the user's words: the system's reason where
// libcdio's call set one.
Problem RefusalOf(driver_return_code_t code, int error) {
    // The order matters: specific causes are tested before the general errno text, and a plain
    // refusal is left for a code that came without an errno. `error` has to stem from the failed
    // call alone, so callers set errno to 0 before asking libcdio.
    if (code == DRIVER_OP_UNSUPPORTED || code == DRIVER_OP_NO_DRIVER || error == ENOTTY ||
        error == ENOSYS) {
        return {Failure::Unsupported, "the drive cannot do that (it may have no motorised tray)"};
    }
    if (error == EBUSY) {
        return {Failure::Busy, "the drive is in use by another program, or its tray is locked"};
    }
    if (code == DRIVER_OP_NOT_PERMITTED || error == EPERM || error == EACCES) {
        return {Failure::Refused, "the system does not allow it"};
    }
    if (error != 0) {
        return {FailureOfErrno(error), std::strerror(error)};
    }
    return {Failure::Refused, "the drive refused"};
}

std::string LowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) {
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // can hold in non-ASCII names.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

// A quoted file name in a CUE sheet's FILE lines. `open` and `close` are the positions of its
// quotes.
struct NamedFile {
    std::size_t open = 0;
    std::size_t close = 0;
    std::string name;
};

// Collects the names line by line: the first word must be FILE and a quoted string must follow it.
// In `FILE "a.bin" BINARY` the keyword ends at 4, the quotes are at 5 and 11, and the 5 characters
// between them are the name. Positions are then shifted by lineStart to count from the start of
// the text.
std::vector<NamedFile> NamedFiles(const std::string& text) {
    std::vector<NamedFile> named;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        const std::string_view line(text.data() + lineStart, lineEnd - lineStart);
        const std::size_t word = line.find_first_not_of(" \t");
        if (word != std::string_view::npos) {
            // A word that runs to the end of the line gives npos, which min turns into the line's
            // length. The carriage return counts as an end for sheets with CRLF lines.
            const std::size_t wordEnd = std::min(line.find_first_of(" \t\r", word), line.size());
            const std::string_view keyword = line.substr(word, wordEnd - word);
            const std::size_t open = line.find('"', wordEnd);
            const std::size_t close =
                open == std::string_view::npos ? open : line.find('"', open + 1);
            if (keyword == "FILE" && close != std::string_view::npos) {
                named.push_back({lineStart + open, lineStart + close,
                                 std::string(line.substr(open + 1, close - open - 1))});
            }
        }
        lineStart = lineEnd + 1;
    }
    return named;
}

// A drive or image behind one libcdio handle, which this object owns. The TOC is read once in the
// constructor, so toc() still answers after the handle is gone. Paranoia is opened on the same
// handle by the first readAudio() and must be closed before the handle is. A successful eject()
// leaves cdio_ null, and the methods that would use the handle check for that first.
class LibcdioDrive final : public CdioDrive {
public:
    LibcdioDrive(CdIo_t* cdio, bool image, std::vector<std::string> files)
        : cdio_(cdio), image_(image), files_(std::move(files)), toc_(readToc()) {}
    ~LibcdioDrive() override {
        // Paranoia works through cdio_, so it goes before the handle is destroyed.
        closeParanoia();
        if (cdio_) {
            cdio_destroy(cdio_);
        }
    }
    LibcdioDrive(const LibcdioDrive&) = delete;
    LibcdioDrive& operator=(const LibcdioDrive&) = delete;

    int mediaChanged() override { return cdio_ ? cdio_get_media_changed(cdio_) : 0; }
    std::optional<CdioToc> toc() override { return toc_; }
    std::vector<std::string> files() override { return files_; }

    bool saysEmpty() override {
        if (!cdio_) {
            return true;
        }
        // An image has no unit to ask, and a drive that reports ready has a disc in it.
        if (image_ || mmc_test_unit_ready(cdio_, 0) == DRIVER_OP_SUCCESS) {
            return false;
        }
        cdio_mmc_request_sense_t* sense = nullptr;
        // Asked for right after the failed command, whose sense data a further command would
        // replace.
        const int bytes = mmc_last_cmd_sense(cdio_, &sense);
        // The additional sense code is byte 12, so at least 13 bytes must have arrived before it
        // is looked at. Other reasons for not being ready, such as a disc still spinning up, do
        // not count as empty.
        const bool empty = sense != nullptr && bytes > 12 && sense->asc == kMediumNotPresent;
        cdio_free(sense);
        return empty;
    }

    DiscText text() override {
        DiscText text;
        if (!cdio_) {
            return text;
        }
        cdtext_t* cdtext = cdio_get_cdtext(cdio_);  // belongs to the handle
        if (!cdtext || !toc_) {
            return text;
        }
        auto field = [&](cdtext_field_t key, int track) {
            // libcdio gives null for a field the disc lacks; it becomes an empty string here.
            // Track 0 stands for the disc as a whole.
            const char* value = cdtext_get_const(cdtext, key, static_cast<track_t>(track));
            return std::string(value ? value : "");
        };
        text.album = {field(CDTEXT_FIELD_TITLE, 0), field(CDTEXT_FIELD_PERFORMER, 0)};
        for (const CdioTrack& track : toc_->tracks) {
            TrackText entry{field(CDTEXT_FIELD_TITLE, track.number),
                            field(CDTEXT_FIELD_PERFORMER, track.number)};
            if (entry != TrackText{}) {
                text.tracks[track.number] = std::move(entry);
            }
        }
        return text;
    }

    bool readAudio(std::int64_t lsn, std::byte* out) override {
        if (!cdio_ || !openParanoia()) {
            return false;
        }
        // Reads in sequence skip the seek: sectors 100, 101 and 102 seek once, and a jump to 500
        // seeks again. After opening or a failed read nextLsn_ is -1, so the next sector is sought
        // anew.
        if (lsn != nextLsn_) {
            cdio_paranoia_seek(paranoia_, static_cast<std::int32_t>(lsn), SEEK_SET);
        }
        const std::int16_t* samples = cdio_paranoia_read(paranoia_, nullptr);
        if (!samples) {
            // Where paranoia stands after a failure is not relied on.
            nextLsn_ = -1;
            return false;
        }
        // The samples lie in paranoia's own buffer, which a later read may reuse, so they are
        // copied out. `out` must have room for kBytesPerFrame bytes.
        std::memcpy(out, samples, kBytesPerFrame);
        nextLsn_ = lsn + 1;
        return true;
    }

    Status eject() override {
        if (!cdio_ || image_) {
            return Problem{Failure::Unsupported, "a disc image has no tray"};
        }
        closeParanoia();  // paranoia's drive lives on the handle that goes
        CdIo_t* cdio = cdio_;
        errno = 0;
        const driver_return_code_t code = cdio_eject_media(&cdio);
        // Saved at once, before another call can change errno.
        const int error = errno;
        // If the handle survives a failed eject, it stays in use and the next readAudio() opens
        // paranoia on it again.
        cdio_ = cdio;  // null once libcdio has freed it
        if (code != DRIVER_OP_SUCCESS) {
            return RefusalOf(code, error);
        }
        return Done{};
    }

    std::optional<bool> trayOpen() override {
        if (!cdio_ || image_) {
            return std::nullopt;
        }
        const int status = mmc_get_tray_status(cdio_);
        // 1 means open and 0 closed; other values are libcdio's error codes and leave the answer
        // unknown.
        if (status == 0 || status == 1) {
            return status == 1;
        }
        return std::nullopt;
    }

    Status setSpeed(int speed) override {
        // Kept even when the drive refuses or there is none, because openParanoia() applies it
        // later.
        speed_ = speed;
        if (!cdio_ || image_) {
            return Done{};
        }
        errno = 0;
        const driver_return_code_t code = cdio_set_speed(cdio_, speed);
        if (code != DRIVER_OP_SUCCESS) {
            return RefusalOf(code, errno);
        }
        return Done{};
    }

private:
    // Runs while the members are being initialised, so it may use cdio_ but none of the members
    // declared after toc_. One track or lead-out without a valid position discards the whole
    // table, as track lengths could not be worked out from the rest.
    std::optional<CdioToc> readToc() {
        const track_t first = cdio_get_first_track_num(cdio_);
        const track_t count = cdio_get_num_tracks(cdio_);
        if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
            return std::nullopt;
        }
        CdioToc toc;
        // Counted in int, because track_t is a single byte. A first track of 3 and a count of 10
        // give tracks 3 to 12.
        for (int t = first; t < first + count; ++t) {
            const auto track = static_cast<track_t>(t);
            const lsn_t start = cdio_get_track_lsn(cdio_, track);
            if (start == CDIO_INVALID_LSN) {
                return std::nullopt;
            }
            // A pregap is kept only when libcdio knows one and it does not begin after the track's
            // own start.
            const lsn_t pregap = cdio_get_track_pregap_lsn(cdio_, track);
            toc.tracks.push_back(
                {t, start, cdio_get_track_format(cdio_, track) == TRACK_FORMAT_AUDIO,
                 pregap != CDIO_INVALID_LSN && pregap <= start ? std::optional<std::int64_t>(pregap)
                                                               : std::nullopt});
        }
        // The lead-out is asked for as if it were a track; its start is the end of the last one.
        const lsn_t leadout = cdio_get_track_lsn(cdio_, CDIO_CDROM_LEADOUT_TRACK);
        if (leadout == CDIO_INVALID_LSN) {
            return std::nullopt;
        }
        toc.leadout = leadout;
        lsn_t session = 0;
        // A driver that cannot tell leaves lastSession as it was, and the table is still good.
        if (cdio_get_last_session(cdio_, &session) == DRIVER_OP_SUCCESS) {
            toc.lastSession = session;
        }
        return toc;
    }

    // Does nothing when paranoia is already open. When a step fails, closeParanoia() undoes the
    // earlier ones, so the next call starts from the beginning.
    bool openParanoia() {
        if (paranoia_) {
            return true;
        }
        // Built on the handle already open, so the device is not opened a second time.
        cdda_ = cdio_cddap_identify_cdio(cdio_, CDDA_MESSAGE_FORGETIT, nullptr);
        if (!cdda_ || cdio_cddap_open(cdda_) != 0) {
            closeParanoia();
            return false;
        }
        cdio_cddap_verbose_set(cdda_, CDDA_MESSAGE_FORGETIT, CDDA_MESSAGE_FORGETIT);
        if (!image_) {
            // Opening paranoia's drive sets a speed of its own: the one asked for stays.
            cdio_cddap_speed_set(cdda_, speed_);  // drives that cannot be capped ignore it
        }
        paranoia_ = cdio_paranoia_init(cdda_);
        if (!paranoia_) {
            closeParanoia();
            return false;
        }
        // The full mode includes the never-skip bit, and the XOR takes it out: all the checking
        // stays, but paranoia may give up on a sector it cannot read instead of retrying it
        // without end.
        cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
        return true;
    }

    // Copes with any half-opened state and with being called twice. paranoia_ is freed first
    // because it reads through cdda_, and cdda_ is closed by the call that leaves the handle
    // alone, since cdio_ still owns that.
    void closeParanoia() {
        if (paranoia_) {
            cdio_paranoia_free(paranoia_);
            paranoia_ = nullptr;
        }
        if (cdda_) {
            cdio_cddap_close_no_free_cdio(cdda_);
            cdda_ = nullptr;
        }
        nextLsn_ = -1;
    }

    // Must stay declared before toc_: members are initialised in this order, and readToc() needs
    // the handle.
    CdIo_t* cdio_;
    const bool image_;
    const std::vector<std::string> files_;
    const std::optional<CdioToc> toc_;  // libcdio reads it once per handle
    cdrom_drive_t* cdda_ = nullptr;
    cdrom_paranoia_t* paranoia_ = nullptr;
    std::int64_t nextLsn_ = -1;  // where paranoia reads next
    int speed_ = kPlayingSpeed;
};

// libcdio reads the mount table (getmntent, which is not reentrant) when it opens or lists drives,
// and the drive list and the discs' own threads may do either at once: one at a time.
std::mutex& DriveTableLock() {
    static std::mutex lock;
    return lock;
}

// Holds no state of its own: each call opens what it needs, and only open() passes a handle on, to
// the LibcdioDrive it returns.
class Libcdio final : public CdioOpener {
public:
    Outcome<std::unique_ptr<CdioDrive>> open(const std::string& path, bool image) override {
        if (!image) {
            struct stat info {};
            // An empty path stands for libcdio's default drive, so there is nothing to stat.
            if (!path.empty() && ::stat(path.c_str(), &info) != 0) {
                // Nothing there: no need to ask libcdio.
                return Problem{FailureOfErrno(errno), std::strerror(errno)};
            }
            if (!path.empty() && !S_ISBLK(info.st_mode)) {
                return Problem{Failure::NotFound, "it is not a drive (a block device)"};
            }
            CdIo_t* cdio = nullptr;
            {
                // The lock covers the opening alone, and the slower work on the new handle runs
                // outside it.
                const std::lock_guard one(DriveTableLock());
                cdio = cdio_open(path.empty() ? nullptr : path.c_str(), DRIVER_DEVICE);
            }
            if (!cdio) {
                return Problem{Failure::NotFound, ""};
            }
            cdio_get_media_changed(cdio);  // start the change count from now
            return std::unique_ptr<CdioDrive>(
                std::make_unique<LibcdioDrive>(cdio, false, std::vector<std::string>{}));
        }
        const std::string extension = LowerExtension(path);
        if (extension == ".toc") {
            // libcdio's TOC driver misreads them; the image disc reads them as cdrdao does.
            return Problem{Failure::Unsupported, "TOC files are read as images, not by libcdio"};
        }
        // The image itself comes first, which puts the name at named[i - 1] in files[i].
        std::vector<std::string> files{path};
        std::string text;
        std::vector<NamedFile> named;
        if (extension == ".cue") {
            Outcome<std::string> read = ReadRegularFile(path, kLargestImageText);
            if (!read) {
                return read.problem();
            }
            text = std::move(read).value();
            named = NamedFiles(text);
            for (const NamedFile& file : named) {
                files.push_back(PathNamedBy(path, file.name));
            }
        } else if (const Status readable = IsReadableRegularFile(path); !readable) {
            return readable.problem();
        }
        // libcdio opens the files itself, blocking: only once they are known to be regular files.
        for (std::size_t i = 1; i < files.size(); ++i) {
            if (const Status readable = IsReadableRegularFile(files[i]); !readable) {
                // Quotes the name as the sheet writes it, not the resolved path.
                return Problem{readable.failure(),
                               "\"" + named[i - 1].name + "\": " + readable.reason()};
            }
        }
        // .nrg and .cue pick their driver outright; for other extensions libcdio finds out which
        // driver fits.
        CdIo_t* cdio = cdio_open(path.c_str(), extension == ".nrg"   ? DRIVER_NRG
                                               : extension == ".cue" ? DRIVER_BINCUE
                                                                     : DRIVER_UNKNOWN);
        if (!cdio) {
            return Problem{Failure::Malformed,
                           extension == ".nrg"   ? "not a Nero image libcdio reads"
                           : extension == ".cue" ? "not a CUE sheet libcdio reads"
                                                 : "no image libcdio reads"};
        }
        return std::unique_ptr<CdioDrive>(
            std::make_unique<LibcdioDrive>(cdio, true, std::move(files)));
    }

    std::vector<std::string> drives() override {
        std::vector<std::string> found;
        const std::lock_guard one(DriveTableLock());
        char** devices = cdio_get_devices(DRIVER_DEVICE);
        // The list ends with a null entry, and is itself null when there are no drives. The names
        // are copied before libcdio frees it.
        for (char** device = devices; device && *device; ++device) {
            found.emplace_back(*device);
        }
        if (devices) {
            cdio_free_device_list(devices);
        }
        return found;
    }

    Outcome<DriveModel> model(const std::string& drive) override {
        CdIo_t* cdio = nullptr;
        {
            const std::lock_guard one(DriveTableLock());
            cdio = cdio_open(drive.c_str(), DRIVER_DEVICE);
        }
        if (!cdio) {
            return Problem{Failure::NotFound, "the drive cannot be opened"};
        }
        cdio_hwinfo_t info{};
        const bool known = cdio_get_hwinfo(cdio, &info);
        // `info` is a copy of its own, so the handle can go before the texts are used.
        cdio_destroy(cdio);
        if (!known) {
            return Problem{Failure::Unsupported, "the drive does not say"};
        }
        auto trimmed = [](const char* text) {
            std::string value(text);
            // Vendor and model are padded with spaces. For a blank text the search gives npos, and
            // npos + 1 wraps to 0, so everything is erased; the second erase then has nothing left
            // to do.
            value.erase(value.find_last_not_of(' ') + 1);
            value.erase(0, value.find_first_not_of(' '));
            return value;
        };
        return DriveModel{trimmed(info.psz_vendor), trimmed(info.psz_model)};
    }

    Status closeTray(const std::string& drive) override {
        driver_id_t driver = DRIVER_DEVICE;
        errno = 0;
        // Works by device name and needs no open handle, so it also serves a drive whose handle
        // eject() gave up. A null name picks the default drive.
        const driver_return_code_t code =
            cdio_close_tray(drive.empty() ? nullptr : drive.c_str(), &driver);
        if (code != DRIVER_OP_SUCCESS) {
            return RefusalOf(code, errno);
        }
        return Done{};
    }
};

}  // namespace

std::unique_ptr<CdioOpener> LibcdioOpener() {
    return std::make_unique<Libcdio>();
}

}  // namespace vantor
