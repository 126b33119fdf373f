// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "device/Drive.h"
#include "fakes/MemoryDisc.h"

namespace vantor {
namespace {

// An output whose sound runs on a thread of its own, as SDL's callback does: between any two
// looks at the count, and until stop() has returned, another buffer may be handed over. Here the
// buffer is handed right after each look, the worst moment for whoever reads the count and then
// stops.
class RunningOutput : public AudioOutput {
public:
    static constexpr std::int64_t kBufferFrames = 2;

    void play(std::shared_ptr<DiscSource>, std::int64_t firstFrame,
              std::int64_t endFrame) override {
        runs.push_back(firstFrame);
        runLength_ = endFrame - firstFrame;
        handed_ = 0;
        running_ = true;
    }
    void stop() override { running_ = false; }
    std::int64_t framesHeard() override {
        const std::int64_t seen = handed_;
        if (running_) {
            handed_ = std::min(runLength_, handed_ + kBufferFrames);
        }
        return seen;
    }

    // Frames of the current run handed over so far, as the listener has them.
    std::int64_t handed() const { return handed_; }

    std::vector<std::int64_t> runs;  // first frame of each play()

private:
    bool running_ = false;
    std::int64_t runLength_ = 0;
    std::int64_t handed_ = 0;
};

// Halting the drive must take the position from the output after it has gone quiet, or the
// frames handed over in between are heard again when play resumes from the position.
TEST(DriveHandoffTest, PauseOrStopThenPlayResumesAfterTheLastFrameHanded) {
    struct Halt {
        const char* name;
        void (Drive::*halt)();
    };
    for (const Halt& halt : {Halt{"pause", &Drive::pause}, Halt{"stop", &Drive::stop}}) {
        SCOPED_TRACE(halt.name);
        auto disc = std::make_shared<MemoryDisc>(std::vector<std::int64_t>{1000});
        RunningOutput output;
        Drive drive(disc, output);
        ASSERT_EQ(drive.seek(100), std::nullopt);
        ASSERT_EQ(drive.play(), std::nullopt);
        drive.position();
        drive.position();
        (drive.*halt.halt)();

        const std::int64_t heardUpTo = 100 + output.handed();
        EXPECT_EQ(drive.position().value(), heardUpTo);
        ASSERT_EQ(drive.play(), std::nullopt);
        ASSERT_EQ(output.runs.size(), 2u);
        EXPECT_EQ(output.runs[1], heardUpTo) << "frames repeated or lost across the halt";
    }
}

}  // namespace
}  // namespace vantor
