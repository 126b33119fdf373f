// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "disc/SheetFileGuess.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

// Checks which file FindSheetFile settles on when the name in a sheet may differ from what is on
// disk. Each GuessCase row lists the files to create, the name asked for and the result wanted;
// the parameterized test builds them in a fresh temporary folder and compares either the failure
// or the path with its note. A separate test puts a folder and a dangling link under the names
// asked for, where the same path must come back without a note.
struct GuessCase {
    const char* name;
    std::vector<std::string> files;  // in the sheet's folder ("sub/" ones in a folder sub)
    const char* named;
    // Decides whether the sheet's own name may stand in: with true "Some Album.bin" becomes
    // "disc.bin", with false the row for "Album.bin" finds nothing although disc.bin is there.
    bool oneFile;
    const char* found;  // relative to the folder; empty: none
    const char* note;   // empty: no guess made
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure shows the row's name
// and not a dump of the struct.
void PrintTo(const GuessCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetFileGuess : public ::testing::TestWithParam<GuessCase> {};

// The sheet is always disc.cue.
TEST_P(SheetFileGuess, Finds) {
    const GuessCase& c = GetParam();
    TempFolder folder;
    folder.write("disc.cue", "");
    for (const std::string& file : c.files) {
        // "sub/cdda.bin" gets its folder here before it is written; for a plain name the parent is
        // the temporary folder, which exists already, and the call does nothing.
        std::filesystem::create_directories(std::filesystem::path(folder.path(file)).parent_path());
        folder.write(file, "x");
    }
    const auto found = FindSheetFile(folder.path("disc.cue"), c.named, c.oneFile);
    // A row without an expected file wants the failure, and returns here because the checks below
    // dereference a result that holds no path.
    if (std::string(c.found).empty()) {
        ASSERT_FALSE(found.ok()) << *found;
        EXPECT_EQ(found.failure(), Failure::NotFound);
        EXPECT_EQ(found.reason(), "no such file");
        return;
    }
    ASSERT_TRUE(found.ok()) << found.reason();
    EXPECT_EQ(*found, folder.path(c.found));
    if (std::string(c.note).empty()) {
        EXPECT_TRUE(found.notes().empty()) << found.notes().front().text;
    } else {
        // Fatal on purpose: front() on an empty list of notes would be undefined.
        ASSERT_EQ(found.notes().size(), 1u);
        EXPECT_EQ(found.notes().front().text, c.note);
    }
}

// The rows fix the order of the guesses: the exact name, then another letter case, then the
// sheet's own name. Two equal candidates, as disc.bin and disc.wav, give no guess. Rows such as
// "TwoOtherCases" need a file system that tells letter case apart, or cdda.bin and Cdda.bin would
// be one file.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetFileGuess,
    ::testing::Values(
        GuessCase{"ExactName", {"CDDA.BIN", "cdda.bin"}, "CDDA.BIN", true, "CDDA.BIN", ""},
        GuessCase{"OtherCase",
                  {"cdda.bin"},
                  "CDDA.BIN",
                  false,
                  "cdda.bin",
                  "\"CDDA.BIN\" read as \"cdda.bin\""},
        GuessCase{"OtherCaseOfAnExtension",
                  {"track01.wav", "track02.wav"},
                  "Track01.WAV",
                  false,
                  "track01.wav",
                  "\"Track01.WAV\" read as \"track01.wav\""},
        GuessCase{"OtherCaseInAFolder",
                  {"sub/cdda.bin"},
                  "sub/CDDA.BIN",
                  false,
                  "sub/cdda.bin",
                  "\"sub/CDDA.BIN\" read as \"sub/cdda.bin\""},
        GuessCase{"TwoOtherCases", {"cdda.bin", "Cdda.bin"}, "CDDA.BIN", false, "", ""},
        GuessCase{"OnlyTheLastComponent", {"sub/cdda.bin"}, "SUB/cdda.bin", false, "", ""},
        GuessCase{"SheetsOwnName",
                  {"disc.bin", "other.bin"},
                  "Some Album.bin",
                  true,
                  "disc.bin",
                  "\"Some Album.bin\" read as \"disc.bin\""},
        GuessCase{"SheetsOwnNameInOtherCase",
                  {"DISC.FLAC"},
                  "Album.bin",
                  true,
                  "DISC.FLAC",
                  "\"Album.bin\" read as \"DISC.FLAC\""},
        GuessCase{"SheetsOwnNameAsAiff",
                  {"disc.aiff"},
                  "Album.wav",
                  true,
                  "disc.aiff",
                  "\"Album.wav\" read as \"disc.aiff\""},
        GuessCase{"SheetsOwnNameForAFileOfSeveral", {"disc.bin"}, "Album.bin", false, "", ""},
        GuessCase{"SheetsOwnNameTwice", {"disc.bin", "disc.wav"}, "Album.bin", true, "", ""},
        GuessCase{"SheetsOwnNameWithAnUnknownExtension",
                  {"disc.mp3", "disc.img"},
                  "Album.bin",
                  true,
                  "",
                  ""},
        GuessCase{"LetterCaseBeforeTheSheetsName",
                  {"album.bin", "disc.bin"},
                  "Album.bin",
                  true,
                  "album.bin",
                  "\"Album.bin\" read as \"album.bin\""},
        GuessCase{"Nothing", {"other.bin"}, "cdda.bin", true, "", ""}),
    [](const ::testing::TestParamInfo<GuessCase>& param) { return std::string(param.param.name); });

// Something there by the name, though not a file to read: no guess; opening it says what it is.
TEST(SheetFileGuessTest, NoGuessForAFolderOrALinkToAMissingFile) {
    TempFolder folder;
    folder.write("cdda.bin", "x");
    std::filesystem::create_directory(folder.path("CDDA.BIN"));
    // gone.bin is never written, so the link leads nowhere. The track01.bin written next is the
    // bait: a search that took the link for a missing file would turn to it.
    std::filesystem::create_symlink(folder.path("gone.bin"), folder.path("Track01.bin"));
    folder.write("track01.bin", "x");
    for (const char* named : {"CDDA.BIN", "Track01.bin"}) {
        const auto found = FindSheetFile(folder.path("disc.cue"), named, true);
        ASSERT_TRUE(found.ok()) << named;
        EXPECT_EQ(*found, folder.path(named));
        EXPECT_TRUE(found.notes().empty()) << named;
    }
}

}  // namespace
}  // namespace vantor
