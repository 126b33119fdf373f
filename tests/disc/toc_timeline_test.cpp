// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "disc/TocTimeline.h"

namespace vantor {
namespace {

// Checks how AudioTimelineOf reduces a disc's table of contents to its audio alone, as segments
// that follow on from frame 0 with the data tracks and the gap between sessions cut out. Audio and
// Data build the tracks of a table, each Case pairs a table with the segments expected, and one
// test body runs them all. That body works out the expected layout from the segments, so a case
// states each number once.
CdioTrack Audio(int number, std::int64_t start) {
    return {number, start, true, std::nullopt};
}
// The pregap is the sector where it begins, not its length: with a pregap of 300 before a data
// track at 300 + kGap, the audio is expected to end at 300.
CdioTrack Data(int number, std::int64_t start, std::optional<std::int64_t> pregap = {}) {
    return {number, start, false, pregap};
}

// One table of contents and what must come of it. The name is also the test's name, so it has to
// be unique and made of letters, digits and underscores.
struct Case {
    std::string name;
    // Holds the tracks, the lead-out's sector, and where the last session starts: 0 for a single
    // session, nothing when that is not known.
    CdioToc toc;
    bool image = false;
    // Expected: the audio tracks' disc numbers, their first sectors and lengths; empty for no disc.
    std::vector<int> numbers;
    // Each gives the first frame on the audio disc, the first sector on the real one, and the
    // length. An audio track at sector 32 is thus {0, 32, 968} when the next starts at 1000.
    std::vector<TocSegment> segments;
    // Tells a disc of data tracks alone from a table that is empty or out of order; none of these
    // gives a timeline.
    bool dataOnly = false;
};

// GoogleTest prints a failing case through this, by its name.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class TocTimelineTest : public ::testing::TestWithParam<Case> {};

TEST_P(TocTimelineTest, AudioDisc) {
    const Case& c = GetParam();
    const TocReading reading = AudioTimelineOf(c.toc, c.image);
    EXPECT_EQ(reading.dataOnly, c.dataOnly);
    // No segments means that no timeline is expected, so the test ends before the optional is
    // read.
    if (c.segments.empty()) {
        EXPECT_FALSE(reading.timeline.has_value());
        return;
    }
    ASSERT_TRUE(reading.timeline.has_value());
    const TocTimeline& timeline = *reading.timeline;
    EXPECT_EQ(timeline.segments, c.segments);
    std::vector<std::int64_t> starts;
    std::int64_t end = 0;
    // The starts and the end follow from the segments: {0, 32, 968} and {968, 1000, 1000} give
    // starts 0 and 968 and an end of 1968.
    for (const TocSegment& segment : c.segments) {
        starts.push_back(segment.firstFrame);
        end = segment.firstFrame + segment.frames;
    }
    EXPECT_EQ(timeline.layout.trackStarts, starts);
    EXPECT_EQ(timeline.layout.endFrame, end);
    std::vector<int> ordinal;
    // The layout leaves its disc numbers empty when they merely count 1, 2, 3. Tracks 2 and 3, or
    // 1 and 3, differ from that count and must be listed.
    for (std::size_t i = 0; i < c.numbers.size(); ++i) ordinal.push_back(static_cast<int>(i) + 1);
    EXPECT_EQ(timeline.layout.discTrackNumbers,
              c.numbers == ordinal ? std::vector<int>{} : c.numbers);
}

// With the last session unknown, a drive's audio before data at 20000 + kGap ends at 20000, but
// audio before data at 5000 keeps all 5000 sectors, being too short to lose the gap. A drive that
// reports a single session, or an image with no pregap, keeps the audio right up to the data
// track.
constexpr std::int64_t kGap = kSessionGap;

// GCC 12 at -O3 warns, wrongly, that the cases' vectors may be destroyed uninitialised in the
// unevaluated copy of them that the macro's name generator holds.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
INSTANTIATE_TEST_SUITE_P(
    Tocs, TocTimelineTest,
    ::testing::Values(
        Case{"AudioOnlyTracksRunToTheNextAndTheLastToTheLeadOut",
             {{Audio(1, 0), Audio(2, 1000), Audio(3, 2500)}, 4000, 0},
             false,
             {1, 2, 3},
             {{0, 0, 1000}, {1000, 1000, 1500}, {2500, 2500, 1500}}},
        Case{"FirstTrackAfterSectorZeroStartsTheAudioDisc",
             {{Audio(1, 32), Audio(2, 1000)}, 2000, std::nullopt},
             false,
             {1, 2},
             {{0, 32, 968}, {968, 1000, 1000}}},
        Case{"MixedModeDataFirstIsCutOutAndTheAudioKeepsItsNumbers",
             {{Data(1, 0), Audio(2, 5000), Audio(3, 6000)}, 8000, 0},
             false,
             {2, 3},
             {{0, 5000, 1000}, {1000, 6000, 2000}}},
        Case{"DataBetweenAudioTracksTakesNoFrames",
             {{Audio(1, 0), Data(2, 1000), Audio(3, 3000)}, 4000, std::nullopt},
             true,
             {1, 3},
             {{0, 0, 1000}, {1000, 3000, 1000}}},
        Case{"EnhancedDriveEndsTheAudioBeforeTheGapToTheLaterSession",
             {{Audio(1, 0), Audio(2, 20000), Data(3, 40000 + kGap)}, 60000, 40000 + kGap},
             false,
             {1, 2},
             {{0, 0, 20000}, {20000, 20000, 20000}}},
        Case{"DriveThatCannotTellSessionsCutsTheGapWhenItFits",
             {{Audio(1, 0), Data(2, 20000 + kGap)}, 40000, std::nullopt},
             false,
             {1},
             {{0, 0, 20000}}},
        Case{"DriveThatCannotTellSessionsKeepsATrackTooShortForTheGap",
             {{Audio(1, 0), Data(2, 5000)}, 8000, std::nullopt},
             false,
             {1},
             {{0, 0, 5000}}},
        Case{"SingleSessionDriveKeepsTheAudioUpToItsDataTrack",
             {{Audio(1, 0), Data(2, 20000 + kGap)}, 40000, 0},
             false,
             {1},
             {{0, 0, 20000 + kGap}}},
        Case{"ImageEndsTheAudioWhereTheDataTracksPregapBegins",
             {{Audio(1, 0), Data(2, 300 + kGap, 300)}, 12000, std::nullopt},
             true,
             {1},
             {{0, 0, 300}}},
        Case{"ImageWithoutAPregapRunsTheAudioToTheDataTrack",
             {{Audio(1, 0), Data(2, 20000 + kGap)}, 40000, std::nullopt},
             true,
             {1},
             {{0, 0, 20000 + kGap}}},
        Case{"DataOnlyDiscIsNoAudioDisc",
             {{Data(1, 0), Data(2, 5000)}, 8000, 0},
             false,
             {},
             {},
             true},
        Case{"NoTracksIsNoDisc", {{}, 0, std::nullopt}, false, {}, {}, false},
        Case{"TracksOutOfOrderAreNoDisc",
             {{Audio(1, 1000), Audio(2, 500)}, 2000, 0},
             false,
             {},
             {},
             false}),
    [](const ::testing::TestParamInfo<Case>& p) { return p.param.name; });
#pragma GCC diagnostic pop

}  // namespace
}  // namespace vantor
