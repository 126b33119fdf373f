// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "disc/CdioDisc.h"
#include "disc/CdioDrive.h"
#include "disc/DriveList.h"
#include "fakes/DiscImageFiles.h"

namespace vantor {

// A drive for CdioDisc, scripted by the test through `FakeCdio::State`: whether there is a drive,
// the disc in it, what it answers when asked for a media change, and how its sector reads go.
// A sector reads as discfiles::PatternFrame(7, lsn). A handle sees the disc that was in the drive
// when it was opened, as libcdio's handles do. Any thread.
struct FakeCdio {
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool drivePresent = true;
        std::optional<CdioToc> toc;  // nullopt: no disc that can be read
        bool saysEmpty = true;       // when there is no table of contents
        int media = 0;               // mediaChanged()'s answer; a 1 is given once
        DiscText text;
        std::vector<std::string> files;
        std::optional<std::int64_t> failFrom;  // sectors from here on cannot be read
        std::optional<std::int64_t> holdAt;    // a read of this sector blocks until released
        // The drives the system lists, by name, with their models (nullopt: it does not say).
        std::vector<std::pair<std::string, std::optional<DriveModel>>> drives;
        std::optional<Problem> refuseTray;  // why an eject or a close is refused
        bool tellsTray = true;              // trayOpen() answers (else nullopt)
        bool trayOpen = false;
        bool refusesSpeed = false;
        // What happened.
        int opens = 0;
        int mediaCalls = 0;
        int failures = 0;
        bool holding = false;
        std::vector<std::int64_t> sectorsRead;
        int ejects = 0;
        int closes = 0;
        int handlesLive = 0;      // open handles, ejected or not
        int handlesAtEject = 0;   // how many were open when the last eject was asked
        std::vector<int> speeds;  // asked of handles, in order
        std::vector<std::string> modelsAsked;

        void release() {
            {
                std::lock_guard lock(mutex);
                holdAt.reset();
            }
            changed.notify_all();
        }
        void awaitHolding() {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return holding; });
        }
        void awaitFailures(int count) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return failures >= count; });
        }
    };

    class Drive : public CdioDrive {
    public:
        Drive(std::shared_ptr<State> state, std::optional<CdioToc> toc)
            : state_(std::move(state)), toc_(std::move(toc)) {
            ++state_->handlesLive;
        }
        ~Drive() override {
            std::lock_guard lock(state_->mutex);
            --state_->handlesLive;
        }
        Drive(const Drive&) = delete;
        Drive& operator=(const Drive&) = delete;
        Status eject() override {
            std::lock_guard lock(state_->mutex);
            state_->handlesAtEject = state_->handlesLive;
            if (state_->refuseTray) {
                return *state_->refuseTray;
            }
            ++state_->ejects;
            state_->trayOpen = true;
            state_->toc.reset();
            gone_ = true;
            toc_.reset();
            return Done{};
        }
        std::optional<bool> trayOpen() override {
            std::lock_guard lock(state_->mutex);
            return state_->tellsTray && !gone_ ? std::optional(state_->trayOpen) : std::nullopt;
        }
        Status setSpeed(int speed) override {
            std::lock_guard lock(state_->mutex);
            if (state_->refusesSpeed) {
                return Problem{Failure::Unsupported, "no speeds"};
            }
            state_->speeds.push_back(speed);
            return Done{};
        }
        int mediaChanged() override {
            std::lock_guard lock(state_->mutex);
            ++state_->mediaCalls;
            const int answer = state_->media;
            if (answer > 0) {
                state_->media = 0;
            }
            return answer;
        }
        std::optional<CdioToc> toc() override { return toc_; }
        bool saysEmpty() override {
            std::lock_guard lock(state_->mutex);
            return state_->saysEmpty;
        }
        DiscText text() override {
            std::lock_guard lock(state_->mutex);
            return state_->text;
        }
        std::vector<std::string> files() override {
            std::lock_guard lock(state_->mutex);
            return state_->files;
        }
        bool readAudio(std::int64_t lsn, std::byte* out) override {
            std::unique_lock lock(state_->mutex);
            state_->sectorsRead.push_back(lsn);
            if (state_->holdAt == lsn) {
                state_->holding = true;
                state_->changed.notify_all();
                state_->changed.wait(lock, [&] { return state_->holdAt != lsn; });
                state_->holding = false;
            }
            if (state_->failFrom && lsn >= *state_->failFrom) {
                ++state_->failures;
                state_->changed.notify_all();
                return false;
            }
            const auto frame = discfiles::PatternFrame(7, lsn);
            std::copy(frame.begin(), frame.end(), out);
            return true;
        }

    private:
        std::shared_ptr<State> state_;
        std::optional<CdioToc> toc_;
        bool gone_ = false;  // ejected: libcdio has freed the handle
    };

    class Opener : public CdioOpener {
    public:
        explicit Opener(std::shared_ptr<State> state) : state_(std::move(state)) {}
        Outcome<std::unique_ptr<CdioDrive>> open(const std::string&, bool) override {
            std::lock_guard lock(state_->mutex);
            if (!state_->drivePresent) {
                return Problem{Failure::NotFound, ""};  // as libcdio, which does not say why
            }
            ++state_->opens;
            return std::unique_ptr<CdioDrive>(std::make_unique<Drive>(state_, state_->toc));
        }
        std::vector<std::string> drives() override {
            std::lock_guard lock(state_->mutex);
            std::vector<std::string> names;
            for (const auto& drive : state_->drives) {
                names.push_back(drive.first);
            }
            return names;
        }
        Outcome<DriveModel> model(const std::string& path) override {
            std::lock_guard lock(state_->mutex);
            state_->modelsAsked.push_back(path);
            for (const auto& drive : state_->drives) {
                // Asked by either name, as a drive answers through any link to it.
                if ((drive.first == path || RealDrivePath(drive.first) == path) && drive.second) {
                    return *drive.second;
                }
            }
            return Problem{Failure::Unsupported, "the drive does not say"};
        }
        Status closeTray(const std::string&) override {
            std::lock_guard lock(state_->mutex);
            if (state_->refuseTray) {
                return *state_->refuseTray;
            }
            ++state_->closes;
            state_->trayOpen = false;
            return Done{};
        }

    private:
        std::shared_ptr<State> state_;
    };

    // Time for the disc, moved by the test.
    struct Time {
        std::atomic<std::int64_t> ms = 1'000'000;
        void advance(std::int64_t by) { ms += by; }
        CdioDisc::Clock clock() {
            return [this] {
                return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms.load()));
            };
        }
    };

    std::shared_ptr<State> state = std::make_shared<State>();
    Time time;

    // A disc on the fake drive at `path`, opened now.
    std::shared_ptr<CdioDisc> open(const std::string& path = "/dev/fake",
                                   CdioDisc::Kind kind = CdioDisc::Kind::Drive) {
        return std::make_shared<CdioDisc>(path, kind, std::make_unique<Opener>(state),
                                          time.clock());
    }
};

// A table of contents of audio tracks with these starts (LSNs) and lead-out.
inline CdioToc AudioToc(const std::vector<std::int64_t>& starts, std::int64_t leadout) {
    CdioToc toc;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        toc.tracks.push_back({static_cast<int>(i) + 1, starts[i], true, std::nullopt});
    }
    toc.leadout = leadout;
    return toc;
}

}  // namespace vantor
