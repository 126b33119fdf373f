// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "disc/CueSheet.h"
#include "disc/ImageDisc.h"
#include "fakes/CdInfo.h"
#include "tools/demo-disc/DemoDisc.h"

namespace vantor {
namespace {

// The demo disc as make-demo-disc wrote it, once for the whole run: the demo_disc fixture in
// tests/CMakeLists.txt makes it and names its sheet in VANTOR_DEMO_DISC.
class DemoDiscTest : public ::testing::Test {
protected:
    // When an assertion fails in here, GoogleTest does not run the test body, so the tests can use
    // *disc_->layout() without checking it again.
    void SetUp() override {
        const char* named = std::getenv("VANTOR_DEMO_DISC");
        // The pointer is tested before it is followed, and a variable that is set but empty counts
        // as missing.
        ASSERT_TRUE(named != nullptr && *named != '\0')
            << "VANTOR_DEMO_DISC names no demo disc: run these tests through ctest, whose "
               "demo_disc fixture makes one with make-demo-disc";
        cuePath_ = named;
        disc_ = std::make_unique<ImageDisc>(cuePath_);
        ASSERT_TRUE(disc_->layout().has_value()) << disc_->problem();
    }
    const std::string& cuePath() const { return cuePath_; }

    // Left and right samples of `frames` frames from `first`.
    std::vector<std::int16_t> samples(std::int64_t first, std::int64_t frames) {
        // A frame is 588 pairs of 16-bit samples, 2352 bytes, so each frame gives 1176 values,
        // left and right in turn.
        std::vector<std::byte> bytes(static_cast<std::size_t>(frames) * kBytesPerFrame);
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(disc_->read(first, static_cast<std::size_t>(frames), bytes.data()));
        std::vector<std::int16_t> out(bytes.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The low byte comes first: 0x34 followed by 0x12 gives 0x1234. The cast to a signed
            // type turns 0xFFFF into -1. Built this way, the result does not depend on the byte
            // order of the machine.
            out[i] = static_cast<std::int16_t>(static_cast<unsigned>(bytes[2 * i]) |
                                               static_cast<unsigned>(bytes[2 * i + 1]) << 8);
        }
        return out;
    }

    std::string cuePath_;
    std::unique_ptr<ImageDisc> disc_;
};

TEST_F(DemoDiscTest, AboutTenTitledTracksOfAboutFiveMinutesInAll) {
    const DiscLayout layout = *disc_->layout();
    EXPECT_GE(layout.trackCount(), 9);
    EXPECT_LE(layout.trackCount(), 12);
    std::vector<std::int64_t> lengths;
    for (std::size_t t = 0; t < layout.trackStarts.size(); ++t) {
        // A track ends where the next one starts. The last has no successor and ends at the end of
        // the disc.
        const std::int64_t end =
            t + 1 < layout.trackStarts.size() ? layout.trackStarts[t + 1] : layout.endFrame;
        lengths.push_back(end - layout.trackStarts[t]);
    }
    EXPECT_LT(*std::min_element(lengths.begin(), lengths.end()), 60 * kFramesPerSecond);
    EXPECT_GE(*std::max_element(lengths.begin(), lengths.end()), 120 * kFramesPerSecond);
    // Five minutes, give or take 30 seconds.
    EXPECT_GE(layout.endFrame, 270 * kFramesPerSecond);
    EXPECT_LE(layout.endFrame, 330 * kFramesPerSecond);

    std::ifstream file(cuePath());
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    const auto parse = ParseCueSheet(text);
    ASSERT_TRUE(parse.ok());
    std::set<std::string> titles;
    for (const CueTrack& track : parse->tracks) {
        EXPECT_FALSE(track.title.empty()) << "track " << track.number;
        titles.insert(track.title);
    }
    // The set keeps one copy of equal titles, so the sizes agree only if no two tracks share a
    // title.
    EXPECT_EQ(titles.size(), parse->tracks.size());
}

TEST_F(DemoDiscTest, CdInfoSeesTheSameTracks) {
    std::string problem;
    const auto theirs = discfiles::CdInfoLayout(cuePath(), problem);
    ASSERT_TRUE(theirs.has_value()) << problem;
    EXPECT_EQ(*disc_->layout(), *theirs);
}

// Another process wrote the image, having rendered every track before these: the same samples
// here show the rendering depends on nothing but the track.
TEST_F(DemoDiscTest, ImageHoldsEachTrackAsRenderedAgain) {
    const DiscLayout layout = *disc_->layout();
    // Index 6 is rendered here without the tracks at 1 to 5 before it, unlike in the run that
    // wrote the image. The last track would not do for this loop, as the length is taken from the
    // start of the track after it.
    for (const std::size_t t : {std::size_t{0}, std::size_t{6}}) {
        const auto rendered = DemoTrackSamples(t);
        const std::int64_t frames = layout.trackStarts[t + 1] - layout.trackStarts[t];
        ASSERT_EQ(rendered.size(), static_cast<std::size_t>(frames) * 588 * 2);
        // Comparing inside EXPECT_TRUE keeps a failure to the track number instead of printing the
        // samples.
        EXPECT_TRUE(samples(layout.trackStarts[t], frames) == rendered) << "track " << t + 1;
    }
}

TEST_F(DemoDiscTest, TracksBeginAndEndInSilenceAndNeverClip) {
    const DiscLayout layout = *disc_->layout();
    for (std::size_t t = 0; t < layout.trackStarts.size(); ++t) {
        const std::int64_t end =
            t + 1 < layout.trackStarts.size() ? layout.trackStarts[t + 1] : layout.endFrame;
        const auto track = samples(layout.trackStarts[t], end - layout.trackStarts[t]);
        int peak = 0;
        for (std::int16_t s : track) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        // The loudest sample must lie above 6553 and below 19660, roughly a fifth to three fifths
        // of full scale.
        EXPECT_GT(peak, 32767 / 5) << "track " << t + 1 << " is too quiet";
        EXPECT_LT(peak, 32767 * 6 / 10) << "track " << t + 1 << " is too loud";
        // No click where one track meets the next.
        for (std::size_t i : {std::size_t{0}, std::size_t{1}, track.size() - 2, track.size() - 1}) {
            // These are the first and last left and right samples. Below 64 is about 0.2 per cent
            // of full scale, so the step from one track to the next stays small.
            EXPECT_LT(std::abs(static_cast<int>(track[i])), 64) << "track " << t + 1;
        }
    }
}

// Energy at each semitone from C2 to B6, over two seconds in the middle of a track.
std::vector<double> PitchProfile(const std::vector<std::int16_t>& stereo) {
    std::vector<double> profile;
    // MIDI note numbers 36 to 95, which makes 60 values per profile.
    for (int midi = 36; midi < 96; ++midi) {
        // The angle the tone advances per sample at 44100 Hz. Note 69 is 440 Hz and every 12 notes
        // double it, so note 81 is 880 Hz.
        const double w = 2 * std::numbers::pi * 440 * std::pow(2.0, (midi - 69) / 12.0) / 44100;
        const double k = 2 * std::cos(w);
        double s1 = 0;
        double s2 = 0;
        // This is the Goertzel algorithm, which measures one frequency with two running values
        // instead of a full transform. Stepping by 2 takes the left channel only.
        for (std::size_t i = 0; i < stereo.size(); i += 2) {
            const double s0 = stereo[i] + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // Gives the strength of the tone from the last two values, whatever its phase.
        profile.push_back(std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2));
    }
    return profile;
}

TEST_F(DemoDiscTest, TracksCanBeToldApart) {
    const DiscLayout layout = *disc_->layout();
    std::vector<std::vector<double>> profiles;
    for (std::size_t t = 0; t < layout.trackStarts.size(); ++t) {
        const std::int64_t end =
            t + 1 < layout.trackStarts.size() ? layout.trackStarts[t + 1] : layout.endFrame;
        const std::int64_t middle = (layout.trackStarts[t] + end) / 2;
        // One second on either side of the middle. A track shorter than two seconds would bring in
        // sound from its neighbours.
        profiles.push_back(PitchProfile(samples(middle - kFramesPerSecond, 2 * kFramesPerSecond)));
    }
    // The cosine of the angle between two profiles: 1 for the same shape, 0 for no pitch in
    // common. Dividing by both lengths cancels loudness, so a quieter copy of a track still counts
    // as alike. An all-zero profile gives NaN, which fails the comparison below.
    auto similarity = [](const std::vector<double>& a, const std::vector<double>& b) {
        double ab = 0;
        double aa = 0;
        double bb = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            ab += a[i] * b[i];
            aa += a[i] * a[i];
            bb += b[i] * b[i];
        }
        return ab / std::sqrt(aa * bb);
    };
    for (std::size_t a = 0; a < profiles.size(); ++a) {
        // Starting at a + 1 takes each pair once and never compares a track with itself, which
        // would give 1.
        for (std::size_t b = a + 1; b < profiles.size(); ++b) {
            EXPECT_LT(similarity(profiles[a], profiles[b]), 0.9)
                << "tracks " << a + 1 << " and " << b + 1 << " sound alike";
        }
    }
}

}  // namespace
}  // namespace vantor
