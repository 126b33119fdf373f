#include "disc/CdioDisc.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace vantor {

namespace {

// A drive that cannot report media changes has its table of contents read this often.
constexpr auto kPollInterval = std::chrono::seconds(2);
// Fast enough for sound, slow enough that the drive stays quiet.
constexpr int kPlayingSpeed = 4;
// Between an enhanced disc's audio session and its data track lie the first session's lead-out
// (90 s), the second session's lead-in (60 s) and the data track's pregap (2 s), in frames.
constexpr std::int64_t kSessionGap = (90 + 60 + 2) * kFramesPerSecond;

std::mutex logMutex;
std::string lastLogMessage;

void LogToStandardError(cdio_log_level_t level, const char message[]) {
    if (level < CDIO_LOG_WARN) {
        return;
    }
    std::lock_guard lock(logMutex);
    if (lastLogMessage == message) {
        return;
    }
    lastLogMessage = message;
    std::fprintf(stderr, "libcdio: %s\n", message);
}

// Whether `frame` lies in one of `dataTracks` (0-based indexes into layout.trackStarts).
bool InDataTrack(const DiscLayout& layout, const std::vector<int>& dataTracks, std::int64_t frame) {
    return std::any_of(dataTracks.begin(), dataTracks.end(), [&](int t) {
        const std::int64_t end =
            t + 1 < layout.trackCount() ? layout.trackStarts[t + 1] : layout.endFrame;
        return frame >= layout.trackStarts[t] && frame < end;
    });
}

}  // namespace

void InstallCdioLogHandler() {
    static std::once_flag once;
    std::call_once(once, [] { cdio_log_set_handler(&LogToStandardError); });
}

CdioDisc::CdioDisc(std::string device) : device_(std::move(device)) {
    InstallCdioLogHandler();
    std::lock_guard lock(mutex_);
    if (openDrive()) {
        layout_ = readToc();
    }
}

CdioDisc::~CdioDisc() {
    std::lock_guard lock(mutex_);
    closeDrive();
}

std::string CdioDisc::problem() const {
    std::lock_guard lock(mutex_);
    if (!cdio_)
        return device_.empty() ? "no CD drive" : "no CD drive at " + device_;
    if (!layout_)
        return "no audio disc in the drive";
    return "";
}

bool CdioDisc::openDrive() {
    lastAttempt_ = std::chrono::steady_clock::now();
    struct stat info {};
    if (!device_.empty() && ::stat(device_.c_str(), &info) != 0) {
        return false;  // nothing there: no need to ask libcdio
    }
    cdio_ = cdio_open(device_.empty() ? nullptr : device_.c_str(), DRIVER_DEVICE);
    if (cdio_) {
        cdio_get_media_changed(cdio_);  // start the change count from now
    }
    return cdio_ != nullptr;
}

void CdioDisc::closeParanoia() {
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

void CdioDisc::closeDrive() {
    closeParanoia();
    if (cdio_) {
        cdio_destroy(cdio_);
        cdio_ = nullptr;
    }
}

std::optional<DiscLayout> CdioDisc::readToc() {
    const track_t first = cdio_get_first_track_num(cdio_);
    const track_t count = cdio_get_num_tracks(cdio_);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
        return std::nullopt;
    }
    int audioCount = count;
    while (audioCount > 0 &&
           cdio_get_track_format(cdio_, static_cast<track_t>(first + audioCount - 1)) !=
               TRACK_FORMAT_AUDIO) {
        --audioCount;
    }
    if (audioCount == 0) {
        return std::nullopt;
    }
    DiscLayout layout;
    origin_ = cdio_get_track_lsn(cdio_, first);
    dataTracks_.clear();
    for (int t = 0; t < audioCount; ++t) {
        const auto track = static_cast<track_t>(first + t);
        const lsn_t start = cdio_get_track_lsn(cdio_, track);
        if (start == CDIO_INVALID_LSN) {
            return std::nullopt;
        }
        layout.trackStarts.push_back(start - origin_);
        if (cdio_get_track_format(cdio_, track) != TRACK_FORMAT_AUDIO) {
            dataTracks_.push_back(t);
        }
    }
    std::int64_t end = cdio_get_track_lsn(cdio_, CDIO_CDROM_LEADOUT_TRACK);
    if (audioCount < count) {
        const std::int64_t data =
            cdio_get_track_lsn(cdio_, static_cast<track_t>(first + audioCount));
        end = data - kSessionGap > origin_ + layout.trackStarts.back() ? data - kSessionGap : data;
    }
    if (end == CDIO_INVALID_LSN || end - origin_ <= layout.trackStarts.back()) {
        return std::nullopt;
    }
    layout.endFrame = end - origin_;
    return layout;
}

std::optional<DiscLayout> CdioDisc::layout() {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
        return layout_;  // a read is in progress, so the disc is still there
    }
    const auto now = std::chrono::steady_clock::now();
    bool reported = false;  // the drive said its media changed
    if (!cdio_) {
        if (now - lastAttempt_ < kPollInterval || !openDrive()) {
            return layout_;
        }
    } else {
        const int changed = cdio_get_media_changed(cdio_);
        if (changed == 0 || (changed < 0 && now - lastAttempt_ < kPollInterval)) {
            return layout_;
        }
        reported = changed > 0;
        // libcdio reads the table of contents once per handle and answers from that copy from
        // then on, even after the disc has gone; only a fresh handle reads the disc now there.
        closeDrive();
        openDrive();
    }
    closeParanoia();
    auto fresh = cdio_ ? readToc() : std::nullopt;
    // A reported change is a change even when the same disc went back in; a polled one only
    // when the table of contents differs.
    if (reported || fresh != layout_) {
        ++generation_;
    }
    layout_ = std::move(fresh);
    return layout_;
}

std::uint64_t CdioDisc::generation() const {
    return generation_;
}

bool CdioDisc::openParanoia() {
    if (paranoia_) {
        return true;
    }
    cdda_ = cdio_cddap_identify_cdio(cdio_, CDDA_MESSAGE_FORGETIT, nullptr);
    if (!cdda_ || cdio_cddap_open(cdda_) != 0) {
        closeParanoia();
        return false;
    }
    cdio_cddap_verbose_set(cdda_, CDDA_MESSAGE_FORGETIT, CDDA_MESSAGE_FORGETIT);
    cdio_cddap_speed_set(cdda_, kPlayingSpeed);  // drives that cannot be capped ignore this
    paranoia_ = cdio_paranoia_init(cdda_);
    if (!paranoia_) {
        closeParanoia();
        return false;
    }
    cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    return true;
}

bool CdioDisc::read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out) {
    std::memset(out, 0, frameCount * kBytesPerFrame);
    std::lock_guard lock(mutex_);
    if (!cdio_ || !layout_ || !openParanoia()) {
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < frameCount; ++i) {
        const std::int64_t frame = firstFrame + static_cast<std::int64_t>(i);
        if (frame < 0 || frame >= layout_->endFrame) {
            continue;  // clamped here: libcdio does not check reads past the disc's end
        }
        if (InDataTrack(*layout_, dataTracks_, frame)) {
            continue;  // a data track before the last audio one is silence, as in an image
        }
        const std::int64_t lsn = origin_ + frame;
        if (lsn != nextLsn_) {
            cdio_paranoia_seek(paranoia_, static_cast<std::int32_t>(lsn), SEEK_SET);
        }
        const std::int16_t* samples = cdio_paranoia_read(paranoia_, nullptr);
        if (!samples) {
            nextLsn_ = -1;
            ok = false;
            continue;
        }
        std::memcpy(out + i * kBytesPerFrame, samples, kBytesPerFrame);
        nextLsn_ = lsn + 1;
    }
    return ok;
}

}  // namespace vantor
