// SPDX-License-Identifier: GPL-3.0-or-later
// Every input the fuzz targets keep in the tree, their seeds and what they once found, run through
// the same property checks as in fuzzing; then what each finding was, stated on its own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "disc/CueSheet.h"
#include "disc/ImageDisc.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/TempFolder.h"
#include "fuzz/AudioFileProperties.h"
#include "fuzz/CueSheetProperties.h"
#include "fuzz/MciCommandProperties.h"
#include "fuzz/MusicBrainzAnswerProperties.h"
#include "fuzz/PlannerProperties.h"
#include "fuzz/StoreFileProperties.h"
#include "fuzz/TocSheetProperties.h"
#include "planner/Planner.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(__FILE__).parent_path().parent_path() / "fixtures";

std::string ReadFixture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Target {
    const char* name;
    void (*check)(std::string_view input, const fs::path& folder, fuzz::Broken& broken);
};

const Target kTargets[] = {
    {"cue_sheet", [](std::string_view input, const fs::path&,
                     fuzz::Broken& broken) { fuzz::CheckCueSheet(input, broken); }},
    {"toc_sheet", [](std::string_view input, const fs::path&,
                     fuzz::Broken& broken) { fuzz::CheckTocSheet(input, broken); }},
    {"audio_file", &fuzz::CheckAudioFile},
    {"store_file", &fuzz::CheckStoreFile},
    {"planner", [](std::string_view input, const fs::path&,
                   fuzz::Broken& broken) { fuzz::CheckPlannerScript(input, broken); }},
    {"mci_command", [](std::string_view input, const fs::path&,
                       fuzz::Broken& broken) { fuzz::CheckMciScript(input, broken); }},
    {"musicbrainz_answer",
     [](std::string_view input, const fs::path&, fuzz::Broken& broken) {
         fuzz::CheckMusicBrainzAnswer(input, broken);
     }},
};

struct KeptInput {
    const Target* target;
    fs::path path;
};

std::vector<KeptInput> AllKeptInputs() {
    std::vector<KeptInput> inputs;
    for (const Target& target : kTargets) {
        for (const char* kind : {"fuzz", "fuzz-findings"}) {
            const fs::path folder = kFixtures / kind / target.name;
            if (!fs::is_directory(folder)) {
                continue;
            }
            std::vector<fs::path> files;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) {
                inputs.push_back({&target, file});
            }
        }
    }
    return inputs;
}

void PrintTo(const KeptInput& input, std::ostream* out) {
    *out << input.target->name << ": " << input.path;
}

class KeptInputs : public ::testing::TestWithParam<KeptInput> {};

TEST_P(KeptInputs, KeepEveryProperty) {
    const KeptInput& input = GetParam();
    TempFolder folder;
    fuzz::Broken broken;
    input.target->check(ReadFixture(input.path), folder.path(), broken);
    EXPECT_EQ(broken.what(), std::vector<std::string>{}) << input.path;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KeptInputs, ::testing::ValuesIn(AllKeptInputs()),
                         [](const ::testing::TestParamInfo<KeptInput>& kept) {
                             std::string name =
                                 std::string(kept.param.target->name) + "_" +
                                 kept.param.path.parent_path().parent_path().filename().string() +
                                 "_" + kept.param.path.filename().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

// Every target has seeds to start from.
TEST(KeptInputs, EveryTargetHasSeeds) {
    for (const Target& target : kTargets) {
        const fs::path folder = kFixtures / "fuzz" / target.name;
        EXPECT_TRUE(fs::is_directory(folder) && !fs::is_empty(folder)) << folder;
    }
}

// Found by the cue_sheet target: a time field "-0" was read as 0 (the number reader took a sign),
// so a malformed time played as the start of its file.
TEST(FuzzFindings, ASignedZeroInATimeIsNoTime) {
    const Outcome<CueSheet> parse =
        ParseCueSheet(ReadFixture(kFixtures / "fuzz-findings/cue_sheet/signed-zero-seconds.cue"));
    ASSERT_FALSE(parse.ok());
    EXPECT_EQ(parse.failure(), Failure::Malformed);
    EXPECT_EQ(parse.problem().line, 15);
    EXPECT_THAT(parse.reason(), ::testing::StartsWith("time \"00:-0:00\" is not mm:ss:ff"));
}

// Found by the audio_file target: a FLAC stream that does not say how long it is comes from
// libsndfile as SF_COUNT_MAX sample frames, whose bytes overflowed; it is refused instead.
TEST(FuzzFindings, AFlacThatDoesNotSayItsLengthIsNoDisc) {
    TempFolder folder;
    folder.write("audio.flac",
                 ReadFixture(kFixtures / "fuzz-findings/audio_file/flac-of-unknown-length.flac"));
    folder.write("image.cue", "FILE \"audio.flac\" FLAC\n TRACK 01 AUDIO\n  INDEX 01 00:00:00\n");
    std::ostringstream messages;
    ImageDisc disc((folder.path() / "image.cue").string(), messages);
    EXPECT_FALSE(disc.layout());
    EXPECT_THAT(disc.problem(), ::testing::HasSubstr("its length is not known"));
}

// Found by the planner target: each total was rounded on its own after a half-second time, so
// with an odd maximum (0.75 minutes) the time used and the time left parted by a second.
TEST(FuzzFindings, HalfSecondsAgainstAnOddMaximumKeepTheTotalsAddingUp) {
    FakePlannerDialogs dialogs;
    Planner planner(dialogs.all(), "");
    planner.Load();
    planner.form().Text1 = "1:02.5 half";
    planner.Command1Click();
    dialogs.answers.emplace_back("0.75");
    planner.Command2Click();
    EXPECT_EQ(planner.MaxSeconds, 45);
    EXPECT_EQ(planner.UsedSeconds, 62);
    EXPECT_EQ(planner.LeftSeconds, -17);

    fuzz::Broken broken;
    fuzz::CheckPlannerScript(
        ReadFixture(kFixtures / "fuzz-findings/planner/odd-maximum-half-seconds.txt"), broken);
    EXPECT_EQ(broken.what(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vantor
