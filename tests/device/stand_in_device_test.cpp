// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "audio/CountingAudioOutput.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"

namespace vantor {
namespace {

// Track lengths and positions are counted in disc frames, 75 to the second, so a minute is 4500 of
// them.
constexpr std::int64_t kSecond = kFramesPerSecond;
constexpr std::int64_t kMinute = 60 * kSecond;

// Three tracks: 3:00, 2:30 and 10 frames, 4:00. Starts at frames 0, 13500, 24760; the end is
// frame 42760, "09:30:10", 570133 ms.
const std::vector<std::int64_t> kThreeTracks = {3 * kMinute, 2 * kMinute + 30 * kSecond + 10,
                                                4 * kMinute};

using Expected = std::variant<std::string, DeviceError>;

// One row of the table: a fresh device gets the commands in `before`, then `command`, whose answer
// has to equal `reply`. The rows share nothing, so each one has to open the aliases it needs
// itself.
struct Case {
    const char* name;
    std::vector<std::string> before;  // sent first, replies ignored
    // Positions work out on kThreeTracks. "1:03:10" is 3 * 4500 + 10 * 75 = 14250 frames, which is
    // 750 past the start of track 2 and reads back as 02:00:10:00. In ms, 180013 * 75 / 1000 is
    // 13500.975, rounded down to frame 13500, the start of track 2. Likewise 570146 gives
    // 42760.95, so the end frame itself, which a seek may reach, while 570147 gives 42761.025 and
    // is past the end.
    std::string command;
    // A string is the exact answer of a command that succeeds; a DeviceError stands for the text
    // that error is answered with, so a row need not repeat the wording.
    Expected reply;
    // Last and defaulted, so that only the rows about a drive without a disc have to name it.
    bool emptyDrive = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failure would print the row as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// This has to be defined above kCases, which copies it while it is being built: objects of one
// source file that are initialised at run time are built in the order of their definitions.
const std::string kOpen = "open cdaudio alias cd";

// clang-format off
const Case kCases[] = {
    // Lengths and positions in both formats.
    {"LengthTmsfIsTheDefault", {kOpen}, "status cd length", "09:30:10"},
    {"LengthMs", {kOpen, "set cd time format ms"}, "status cd length", "570133"},
    {"MillisecondsSpelledOut", {kOpen, "set cd time format milliseconds"}, "status cd length", "570133"},
    {"BackToTmsf", {kOpen, "set cd time format ms", "set cd time format tmsf"}, "status cd length", "09:30:10"},
    {"PositionAfterOpen", {kOpen}, "status cd position", "01:00:00:00"},
    {"PositionMsAfterOpen", {kOpen, "set cd time format ms"}, "status cd position", "0"},
    // Seeks in tmsf.
    {"SeekTrackAnswersNothing", {kOpen}, "seek cd to 2:00", ""},
    {"SeekTrackStart", {kOpen, "seek cd to 2:00"}, "status cd position", "02:00:00:00"},
    {"SeekTrackStartInMs", {kOpen, "seek cd to 2:00", "set cd time format ms"}, "status cd position", "180000"},
    {"SeekTrackOnly", {kOpen, "seek cd to 3"}, "status cd position", "03:00:00:00"},
    {"SeekAllFields", {kOpen, "seek cd to 3:01:02:03"}, "status cd position", "03:01:02:03"},
    {"SeekRunsIntoNextTrack", {kOpen, "seek cd to 1:03:10"}, "status cd position", "02:00:10:00"},
    {"SeekToExactEnd", {kOpen, "seek cd to 3:04"}, "status cd position", "03:04:00:00"},
    {"SeekPastEnd", {kOpen}, "seek cd to 3:04:00:01", DeviceError::PastEnd},
    {"SeekHugeMinutes", {kOpen}, "seek cd to 2:99999999999999", DeviceError::PastEnd},
    {"SeekMissingTrack", {kOpen}, "seek cd to 4:00", DeviceError::NoSuchTrack},
    {"SeekTrack53", {kOpen}, "seek cd to 53:00", DeviceError::NoSuchTrack},
    {"SeekTrackZero", {kOpen}, "seek cd to 0:00", DeviceError::NoSuchTrack},
    {"SeekSeconds60", {kOpen}, "seek cd to 2:00:60", DeviceError::BadPosition},
    {"SeekFrames75", {kOpen}, "seek cd to 2:00:00:75", DeviceError::BadPosition},
    {"SeekEmptyField", {kOpen}, "seek cd to 2:", DeviceError::BadPosition},
    {"SeekFiveFields", {kOpen}, "seek cd to 1:0:0:0:0", DeviceError::BadPosition},
    {"SeekLetters", {kOpen}, "seek cd to two", DeviceError::BadPosition},
    {"SeekSigned", {kOpen}, "seek cd to -1:00", DeviceError::BadPosition},
    {"SeekOverflowingTrack", {kOpen}, "seek cd to 99999999999999999999", DeviceError::BadPosition},
    {"FailedSeekChangesNothing", {kOpen, "seek cd to 2:00", "seek cd to 9:00", "seek cd to 3:05"}, "status cd position", "02:00:00:00"},
    // Seeks in ms, rounded down to the frame.
    {"SeekMs", {kOpen, "set cd time format ms", "seek cd to 61000"}, "status cd position", "61000"},
    {"SeekMsShownInTmsf", {kOpen, "set cd time format ms", "seek cd to 61000", "set cd time format tmsf"}, "status cd position", "01:01:01:00"},
    {"SeekMsRoundsDown", {kOpen, "set cd time format ms", "seek cd to 180013", "set cd time format tmsf"}, "status cd position", "02:00:00:00"},
    {"SeekMsWithinFirstFrame", {kOpen, "set cd time format ms", "seek cd to 13"}, "status cd position", "0"},
    {"SeekMsToEndFrame", {kOpen, "set cd time format ms", "seek cd to 570146", "set cd time format tmsf"}, "status cd position", "03:04:00:00"},
    {"SeekMsPastEnd", {kOpen, "set cd time format ms"}, "seek cd to 570147", DeviceError::PastEnd},
    {"SeekMsLargest", {kOpen, "set cd time format ms"}, "seek cd to 9223372036854775807", DeviceError::PastEnd},
    {"SeekMsOverflow", {kOpen, "set cd time format ms"}, "seek cd to 99999999999999999999", DeviceError::BadPosition},
    {"SeekMsTmsfText", {kOpen, "set cd time format ms"}, "seek cd to 2:00", DeviceError::BadPosition},
    {"SeekMsNegative", {kOpen, "set cd time format ms"}, "seek cd to -5", DeviceError::BadPosition},
    // Case and spacing.
    {"UpperCase", {"OPEN CDAUDIO ALIAS CD"}, "STATUS CD LENGTH", "09:30:10"},
    {"MixedCaseAlias", {"open cdaudio alias Cd"}, "Status cD Position", "01:00:00:00"},
    {"ExtraSpacesAndTabs", {kOpen, "  seek \t cd   to  2:00  "}, "status cd position", "02:00:00:00"},
    {"MixedCaseFormat", {kOpen, "set cd time format MS"}, "status cd length", "570133"},
    // Alias rules.
    {"OpenAnswersNothing", {}, kOpen, ""},
    {"OpenTwice", {kOpen}, kOpen, DeviceError::AliasInUse},
    {"OpenTwiceOtherCase", {kOpen}, "open cdaudio alias CD", DeviceError::AliasInUse},
    {"NotOpened", {}, "status cd length", DeviceError::AliasNotOpen},
    {"OtherAlias", {kOpen}, "status dvd length", DeviceError::AliasNotOpen},
    {"PlayOnClosed", {}, "play cd", DeviceError::AliasNotOpen},
    {"StopOnClosed", {}, "stop cd", DeviceError::AliasNotOpen},
    {"SetOnClosed", {}, "set cd time format ms", DeviceError::AliasNotOpen},
    {"CloseAnswersNothing", {kOpen}, "close cd", ""},
    {"CloseFrees", {kOpen, "close cd"}, "status cd length", DeviceError::AliasNotOpen},
    {"CloseUnopened", {}, "close cd", DeviceError::AliasNotOpen},
    {"ReopenAfterClose", {kOpen, "close cd"}, kOpen, ""},
    {"ReopenIsTmsf", {kOpen, "set cd time format ms", "close cd", kOpen}, "status cd length", "09:30:10"},
    {"ReopenKeepsPosition", {kOpen, "seek cd to 2:00", "close cd", kOpen}, "status cd position", "02:00:00:00"},
    {"FormatsPerAlias", {kOpen, "open cdaudio alias other", "set other time format ms"}, "status cd length", "09:30:10"},
    {"FormatsPerAliasOther", {kOpen, "open cdaudio alias other", "set other time format ms"}, "status other length", "570133"},
    // The other errors.
    {"EmptyCommand", {kOpen}, "", DeviceError::UnknownCommand},
    {"OnlySpaces", {kOpen}, "   ", DeviceError::UnknownCommand},
    {"UnknownVerb", {kOpen}, "eject cd", DeviceError::UnknownCommand},
    {"StatusAlone", {kOpen}, "status", DeviceError::MissingParameter},
    {"StatusWithoutItem", {kOpen}, "status cd", DeviceError::MissingParameter},
    {"StatusUnknownItem", {kOpen}, "status cd volume", DeviceError::UnknownParameter},
    {"PlayWithExtraWord", {kOpen}, "play cd now", DeviceError::UnknownParameter},
    {"ManyExtraWords", {kOpen}, "play cd now and then again and again", DeviceError::UnknownParameter},
    {"SetWithExtraWords", {kOpen}, "set cd time format ms or tmsf please", DeviceError::UnknownParameter},
    {"OpenWithoutAlias", {}, "open cdaudio", DeviceError::MissingParameter},
    {"OpenWrongKeyword", {}, "open cdaudio as cd", DeviceError::UnknownParameter},
    {"OpenOtherDevice", {}, "open waveaudio alias cd", DeviceError::UnknownDeviceType},
    {"SetUnknownFormat", {kOpen}, "set cd time format frames", DeviceError::UnknownTimeFormat},
    {"SetIncomplete", {kOpen}, "set cd time", DeviceError::MissingParameter},
    {"SetWrongKeyword", {kOpen}, "set cd door open", DeviceError::UnknownParameter},
    {"SeekWithoutTo", {kOpen}, "seek cd 2:00", DeviceError::UnknownParameter},
    {"SeekWithoutTarget", {kOpen}, "seek cd to", DeviceError::MissingParameter},
    // No audio disc: what needs the disc fails with the no-disc text, the rest works.
    {"NoDiscOpen", {}, kOpen, "", true},
    {"NoDiscLength", {kOpen}, "status cd length", DeviceError::NoDisc, true},
    {"NoDiscLengthMs", {kOpen, "set cd time format ms"}, "status cd length", DeviceError::NoDisc, true},
    {"NoDiscPosition", {kOpen}, "status cd position", DeviceError::NoDisc, true},
    {"NoDiscSeek", {kOpen}, "seek cd to 1:00", DeviceError::NoDisc, true},
    {"NoDiscSeekBadTarget", {kOpen}, "seek cd to x", DeviceError::NoDisc, true},
    {"NoDiscPlay", {kOpen}, "play cd", DeviceError::NoDisc, true},
    {"NoDiscStop", {kOpen}, "stop cd", "", true},
    {"NoDiscPause", {kOpen}, "pause cd", "", true},
    {"NoDiscSetFormat", {kOpen}, "set cd time format ms", "", true},
    {"NoDiscClose", {kOpen}, "close cd", "", true},
    {"NoDiscUnopenedAlias", {}, "status cd length", DeviceError::AliasNotOpen, true},
};
// clang-format on

class CommandReplyTest : public ::testing::TestWithParam<Case> {};

// Each row runs against its own clock, output, device and channel, so neither a position, an open
// alias nor a time format can leak from one row into the next.
TEST_P(CommandReplyTest, Reply) {
    const Case& c = GetParam();
    // An empty list of tracks makes the disc one without audio. The test keeps its own pointer to
    // it because the expected text for NoDisc needs the reason the disc gives.
    auto disc =
        std::make_shared<MemoryDisc>(c.emptyDrive ? std::vector<std::int64_t>{} : kThreeTracks);
    // Each object is built from the one before it, and they are destroyed in reverse, so the
    // channel goes before the device and the device before the output and the clock.
    ManualClock clock;
    CountingAudioOutput output(clock);
    StandInDevice device(disc, output);
    MciChannel channel(device);
    for (const std::string& command : c.before) {
        // The replies are dropped on purpose, since some of these commands are meant to fail:
        // FailedSeekChangesNothing sends a seek to track 9 and one to 3:05, a minute past the end
        // of the last track, and then checks that the position is still that of the good seek
        // before them.
        channel.send(command);
    }
    // No disc is answered with the disc source's reason after the text.
    const std::string expected = std::holds_alternative<std::string>(c.reply)
                                     ? std::get<std::string>(c.reply)
                                 : std::get<DeviceError>(c.reply) == DeviceError::NoDisc
                                     ? NoDiscText(disc->problem())
                                     : std::string(DeviceErrorText(std::get<DeviceError>(c.reply)));
    // The channel answers a failure with its text in place of a reply, so one comparison of
    // strings covers successes and errors alike.
    EXPECT_EQ(channel.send(c.command), expected);
}

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Vocabulary, CommandReplyTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Walks the status numbers from UnknownCommand to PastEnd, which relies on these being the first
// and last errors with no gap between them: a number in between that names no error stops the
// test. An error added after PastEnd has to become the new bound here.
TEST(DeviceErrorTextTest, TextsAreNonEmptyPlainAndOnlyNoDiscLooksLikeNoDisc) {
    std::vector<std::string> seen;
    for (auto status = static_cast<std::uint32_t>(DeviceError::UnknownCommand);
         status <= static_cast<std::uint32_t>(DeviceError::PastEnd); ++status) {
        const auto error = DeviceErrorFromStatus(status);
        ASSERT_TRUE(error.has_value()) << status;
        EXPECT_LE(status, 32767u);
        const std::string text(DeviceErrorText(*error));
        SCOPED_TRACE(text);
        // Ends the test rather than going on, because the first character is looked at below.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find(','), std::string::npos);
        EXPECT_EQ(text.find('"'), std::string::npos);
        // The rule holds both ways: the text for NoDisc has to begin with T or M, and no other
        // text may. Replies and errors come back as plain strings, so another error beginning with
        // one of these letters would look like a disc that is gone.
        const bool looksLikeNoDisc = text[0] == 'T' || text[0] == 'M';
        EXPECT_EQ(looksLikeNoDisc, *error == DeviceError::NoDisc);
        // Compares the text with those of all lower statuses, so by the end every pair has been
        // compared once and no two errors share a wording.
        for (const std::string& other : seen) {
            EXPECT_NE(text, other);
        }
        seen.push_back(text);
    }
    // Zero is what sendString returns on success, so it must not name an error.
    EXPECT_FALSE(DeviceErrorFromStatus(0).has_value());
    // The number just above the last error names none either; this fails if an error is added
    // there without the loop's bound being moved.
    EXPECT_FALSE(DeviceErrorFromStatus(static_cast<std::uint32_t>(DeviceError::PastEnd) + 1));
}

// Tests the calls that take a buffer and return a status directly, without MciChannel between.
// GoogleTest builds a new fixture for each test, so an alias opened in one test is not open in the
// next.
class StandInPairTest : public ::testing::Test {
protected:
    // The order of these members matters: the output is built from the clock and the device from
    // the output, and members are initialised in the order they are declared.
    ManualClock clock;
    CountingAudioOutput output{clock};
    StandInDevice device{std::make_shared<MemoryDisc>(kThreeTracks), output};
};

TEST_F(StandInPairTest, ReplyIsCutToTheBufferAndNulTerminated) {
    char buffer[8];
    ASSERT_EQ(device.sendString("open cdaudio alias cd", buffer, sizeof buffer), 0u);
    // Fills the buffer with a known character, so that a write beyond the length passed next would
    // show.
    std::memset(buffer, 'x', sizeof buffer);
    // The length counts the terminating NUL: with 4, the reply "09:30:10" is cut to its first
    // three characters, "09:", and the NUL takes the fourth byte.
    ASSERT_EQ(device.sendString("status cd length", buffer, 4), 0u);
    EXPECT_STREQ(buffer, "09:");
    // Index 4 is the first byte outside the length given, so it must still hold the filler
    // although the real array goes on.
    EXPECT_EQ(buffer[4], 'x');
    // A zero length writes nothing, yet the command is performed.
    EXPECT_EQ(device.sendString("seek cd to 2:00", nullptr, 0), 0u);
    // Asks through perform(), which needs no buffer, to show that the seek took effect although it
    // had nowhere to put a reply.
    EXPECT_EQ(device.perform("status cd position").value(), "02:00:00:00");
}

TEST_F(StandInPairTest, StatusNamesTheErrorAndDescribesIt) {
    char buffer[256];
    // Nothing has been opened in this test, so the alias is unknown and the call fails with the
    // error's own number as its status.
    const std::uint32_t status = device.sendString("status cd length", buffer, sizeof buffer);
    EXPECT_EQ(status, static_cast<std::uint32_t>(DeviceError::AliasNotOpen));
    // Six bytes hold five characters and the NUL, hence the first five characters of the full text
    // below. Building a string from the array also depends on that NUL being there.
    char small[6];
    ASSERT_TRUE(device.getErrorString(status, small, sizeof small));
    EXPECT_EQ(std::string(small),
              std::string(DeviceErrorText(DeviceError::AliasNotOpen)).substr(0, 5));
    // A number that is no DeviceError has no text, and the call says so by returning false.
    EXPECT_FALSE(device.getErrorString(12345, buffer, sizeof buffer));
}

}  // namespace
}  // namespace vantor
