// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/CdioDisc.h"

#include <cdio/logging.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <set>

#include "disc/DiscToc.h"
#include "disc/PrintableText.h"
#include "disc/TocTimeline.h"

namespace vantor {

namespace {

// Lines said, each once; past this many, only a line repeated at once is left out.
constexpr std::size_t kLogLinesKept = 256;

std::mutex logMutex;
std::set<std::string> logLinesSaid;
std::string lastLogLine;

// What libcdio does on this thread now belongs to this image or drive (as the user named it),
// and its last warning or error is kept here; set by a LogScope.
thread_local const std::string* logSubject = nullptr;
thread_local std::string* logLastMessage = nullptr;

void LogToStandardError(cdio_log_level_t level, const char message[]) {
    if (level < CDIO_LOG_WARN) {
        return;
    }
    std::string text = PrintableText(message);
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) {
        text.pop_back();
    }
    if (logLastMessage) {
        *logLastMessage = text;
    }
    const std::string line =
        "libcdio: " +
        (logSubject && !logSubject->empty() ? PrintableText(*logSubject) + ": " : std::string()) +
        text;
    std::lock_guard lock(logMutex);
    if (line == lastLogLine || logLinesSaid.contains(line)) {
        return;
    }
    lastLogLine = line;
    if (logLinesSaid.size() < kLogLinesKept) {
        logLinesSaid.insert(line);
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

// While it lives, libcdio's lines on this thread name `subject`, and its last one is kept in
// `last` (when given).
class LogScope {
public:
    LogScope(const std::string& subject, std::string* last)
        : subject_(std::exchange(logSubject, &subject)),
          last_(std::exchange(logLastMessage, last)) {}
    ~LogScope() {
        logSubject = subject_;
        logLastMessage = last_;
    }
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

private:
    const std::string* subject_;
    std::string* last_;
};

}  // namespace

void InstallCdioLogHandler() {
    static std::once_flag once;
    std::call_once(once, [] { cdio_log_set_handler(&LogToStandardError); });
}

// One open drive or image and the audio disc its table of contents describes. Shared between
// the disc and a read in progress, so reopening never pulls a handle from under a read.
struct CdioDisc::Handle {
    std::unique_ptr<CdioDrive> drive;
    std::mutex use;  // one call into `drive` at a time
    std::optional<TocTimeline> timeline;
    DiscText text;
    std::optional<DiscToc> toc;
};

CdioDisc::CdioDisc(std::string path, Kind kind)
    : CdioDisc(std::move(path), kind, LibcdioOpener(), &std::chrono::steady_clock::now) {}

CdioDisc::CdioDisc(std::string path, Kind kind, std::unique_ptr<CdioOpener> opener, Clock clock)
    : path_(std::move(path)), kind_(kind), opener_(std::move(opener)), clock_(std::move(clock)) {
    InstallCdioLogHandler();
    // The disc found here is the first one, not a change, so no generation is counted for it.
    reopen(clock_());
    layout_ =
        handle_ && handle_->timeline ? std::optional(handle_->timeline->layout) : std::nullopt;
}

CdioDisc::~CdioDisc() = default;

std::shared_ptr<CdioDisc::Handle> CdioDisc::current() const {
    std::lock_guard lock(mutex_);
    return handle_;
}

std::string CdioDisc::where() const {
    if (kind_ == Kind::Image) {
        return "the disc image " + PrintableText(path_);
    }
    return path_.empty() ? "the CD drive" : "the CD drive " + PrintableText(path_);
}

void CdioDisc::reopen(Time now) {
    lastAttempt_ = now;
    const bool image = kind_ == Kind::Image;
    auto fresh = std::make_shared<Handle>();
    std::string logged;
    Outcome<std::unique_ptr<CdioDrive>> opened = [&] {
        const LogScope scope(path_, &logged);
        return opener_->open(path_, image);
    }();
    std::string problem;
    watched_.clear();
    if (!opened) {
        fresh.reset();
        // With libcdio's own last words on it, when it said any.
        std::string why = opened.reason();
        if (!logged.empty()) {
            why += (why.empty() ? "" : "; ") + std::string("libcdio says \"") + logged + "\"";
        }
        const std::string because = why.empty() ? "" : ": " + PrintableText(why);
        if (image) {
            watched_.emplace_back(path_, StampOf(path_));
            // A link to nothing, or a loop of links, is there to the user: it is said as such.
            const bool there =
                watched_.back().second.exists || (!why.empty() && why != "no such file");
            problem = there ? "cannot open " + where() + because
                            : "no such file: " + PrintableText(path_);
        } else {
            problem = path_.empty() ? "no CD drive found"
                                    : "no CD drive at " + PrintableText(path_) + because;
        }
    } else {
        fresh->drive = std::move(opened).value();
        if (speed_ && !image) {
            (void)fresh->drive->setSpeed(*speed_);  // a refusal leaves the drive's own
        }
        for (const std::string& file : fresh->drive->files()) {
            watched_.emplace_back(file, StampOf(file));
        }
        const LogScope scope(path_, nullptr);
        const auto toc = fresh->drive->toc();
        if (!toc) {
            problem = fresh->drive->saysEmpty() ? where() + " is empty"
                                                : "no disc can be read in " + where();
        } else {
            TocReading reading = AudioTimelineOf(*toc, image);
            fresh->timeline = std::move(reading.timeline);
            if (fresh->timeline) {
                fresh->text = fresh->drive->text();
                fresh->toc = DiscTocOf(*toc, image);
            } else {
                problem = reading.dataOnly ? "the disc in " + where() + " is a data-only disc"
                                           : "no audio tracks can be read in " + where();
            }
        }
    }
    std::shared_ptr<Handle> old;
    {
        std::lock_guard lock(mutex_);
        old = std::exchange(handle_, std::move(fresh));
        problem_ = problem;
    }
    if (image) {
        say(problem);
    }
    // The old handle closes here, unless a read still holds it.
}

void CdioDisc::say(const std::string& problem) {
    if (!problem.empty() && problem != said_) {
        std::cerr << problem << std::endl;
    }
    said_ = problem;
}

void CdioDisc::lose(const std::string& problem, Time now) {
    if (layout_) {
        lostLayout_ = std::exchange(layout_, std::nullopt);
        ++generation_;
    }
    {
        std::lock_guard lock(mutex_);
        problem_ = problem;
    }
    say(problem);
    stale_ = true;
    lastAttempt_ = now;
}

void CdioDisc::loseToFailedRead(Time now) {
    failure_ = "the disc in " + where() + " cannot be read";
    lose(failure_, now);
    failed_ = true;
    // Stamped as the files are now: only a change from here on is another image.
    for (auto& watched : watched_) {
        watched.second = StampOf(watched.first);
    }
}

bool CdioDisc::stampsMoved() const {
    return std::any_of(watched_.begin(), watched_.end(), [](const auto& watched) {
        return StampOf(watched.first) != watched.second;
    });
}

bool CdioDisc::anotherFile() const {
    return std::any_of(watched_.begin(), watched_.end(), [](const auto& watched) {
        return !StampOf(watched.first).sameFile(watched.second);
    });
}

bool CdioDisc::idle(Time now) const {
    if (readsInFlight_ > 0) {
        return false;
    }
    // A short gap between reads still counts as activity, so a playing drive is not polled in
    // between. Before the first read lastActivity_ holds no read's time, which is why everRead_ is
    // asked first.
    return !everRead_ || now - Time(Time::duration(lastActivity_.load())) >= kPollInterval;
}

void CdioDisc::markActivity() {
    lastActivity_ = clock_().time_since_epoch().count();
}

std::optional<DiscLayout> CdioDisc::layout() {
    const Time now = clock_();
    if (readFailed_.exchange(false)) {
        loseToFailedRead(now);
        return layout_;
    }
    if (readsInFlight_ > 0) {
        const Time last{Time::duration(lastActivity_.load())};
        if (layout_ && now - last >= kStalledRead) {
            lose(where() + " has not answered for " + std::to_string(kStalledRead.count()) +
                     " seconds",
                 now);
        }
        return layout_;
    }
    const bool due = now - lastAttempt_ >= kPollInterval;
    const std::shared_ptr<Handle> handle = current();
    bool changed = false;  // a change of disc even when the same table of contents comes back
    bool again = false;
    if (kind_ == Kind::Image) {
        // After a failed read, any change of its files is another image.
        changed = anotherFile() || (failed_ && stampsMoved());
        again = stampsMoved() || (!failed_ && (stale_ || !handle) && due);
    } else if (!idle(now)) {
        return layout_;  // playing: the reads tell
    } else if (!handle || (stale_ && !failed_)) {
        again = due;
    } else {
        std::unique_lock lock(handle->use, std::try_to_lock);
        if (!lock.owns_lock()) {
            return layout_;  // a read has just begun
        }
        const int media = handle->drive->mediaChanged();
        changed = media > 0;
        again = changed || (media < 0 && due);
    }
    if (!again) {
        return layout_;
    }
    reopen(now);
    const std::shared_ptr<Handle> fresh = current();
    auto found = fresh && fresh->timeline ? std::optional(fresh->timeline->layout) : std::nullopt;
    if (failed_ && !changed && found && found == lostLayout_) {
        // The disc whose reads failed, still in the drive: gone until it is taken out or
        // changed, rather than back to play silence.
        std::lock_guard lock(mutex_);
        problem_ = failure_;
        return layout_;
    }
    failed_ = false;
    if (changed || found != layout_) {
        ++generation_;
    }
    layout_ = std::move(found);
    stale_ = false;
    return layout_;
}

Outcome<TrayMove> CdioDisc::moveTray() {
    if (kind_ == Kind::Image) {
        return DiscSource::moveTray();
    }
    const Time now = clock_();
    const std::shared_ptr<Handle> handle = current();
    std::unique_lock<std::mutex> use;
    if (handle) {
        use = std::unique_lock(handle->use);
    }
    const bool open = (handle ? handle->drive->trayOpen() : std::nullopt).value_or(trayOpened_);
    if (open) {
        if (use) {
            use.unlock();
        }
        if (const Status closed = opener_->closeTray(path_); !closed) {
            return closed.problem();
        }
        trayOpened_ = false;
        reopen(now);  // a drive still spinning up reports the disc as a media change later
        const std::shared_ptr<Handle> fresh = current();
        auto found =
            fresh && fresh->timeline ? std::optional(fresh->timeline->layout) : std::nullopt;
        if (found != layout_) {
            ++generation_;
        }
        layout_ = std::move(found);
        stale_ = false;
        return TrayMove::Closed;
    }
    if (!handle) {
        return Problem{Failure::NotFound, problem()};
    }
    if (const Status ejected = handle->drive->eject(); !ejected) {
        return ejected.problem();
    }
    use.unlock();
    trayOpened_ = true;
    lose(where() + " is open", now);
    reopen(now);
    stale_ = false;
    return TrayMove::Opened;
}

void CdioDisc::setSpeed(int speed) {
    speed_ = speed;
    if (kind_ == Kind::Image) {
        return;
    }
    if (const std::shared_ptr<Handle> handle = current()) {
        std::lock_guard use(handle->use);
        (void)handle->drive->setSpeed(speed);  // a refusal leaves the drive's own
    }
}

std::string CdioDisc::problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

std::uint64_t CdioDisc::generation() const {
    return generation_;
}

DiscText CdioDisc::text() const {
    const std::shared_ptr<Handle> handle = current();
    // layout_ is checked too, because after lose() the old handle and its text are still there.
    return handle && layout_ ? handle->text : DiscText{};
}

std::optional<DiscToc> CdioDisc::toc() const {
    const std::shared_ptr<Handle> handle = current();
    return handle && layout_ ? handle->toc : std::nullopt;
}

bool CdioDisc::read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
                    std::stop_token stop) {
    std::memset(out, 0, frameCount * kBytesPerFrame);
    const std::shared_ptr<Handle> handle = current();
    if (!handle || !handle->timeline) {
        return false;
    }
    struct InFlight {
        CdioDisc& disc;
        explicit InFlight(CdioDisc& d) : disc(d) {
            disc.markActivity();
            disc.everRead_ = true;
            ++disc.readsInFlight_;
        }
        ~InFlight() {
            disc.markActivity();
            --disc.readsInFlight_;
        }
        InFlight(const InFlight&) = delete;
        InFlight& operator=(const InFlight&) = delete;
    } inFlight(*this);

    const LogScope scope(path_, nullptr);
    const TocTimeline& timeline = *handle->timeline;
    const auto& segments = timeline.segments;
    for (std::size_t i = 0; i < frameCount; ++i) {
        if (stop.stop_requested()) {
            return true;
        }
        const std::int64_t frame = firstFrame + static_cast<std::int64_t>(i);
        if (frame < 0 || frame >= timeline.layout.endFrame) {
            continue;  // clamped here: libcdio does not check reads past the disc's end
        }
        const auto after =
            std::upper_bound(segments.begin(), segments.end(), frame,
                             [](std::int64_t f, const TocSegment& s) { return f < s.firstFrame; });
        const TocSegment& segment = *std::prev(after);
        bool ok = false;
        {
            std::lock_guard lock(handle->use);
            ok = handle->drive->readAudio(segment.start + frame - segment.firstFrame,
                                          out + i * kBytesPerFrame);
        }
        markActivity();
        if (!ok) {
            std::memset(out + i * kBytesPerFrame, 0, kBytesPerFrame);
            if (current() == handle) {
                readFailed_ = true;  // the disc has gone; an old handle's failure says nothing
            }
            return false;
        }
    }
    return true;
}

}  // namespace vantor
