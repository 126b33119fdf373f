// SPDX-License-Identifier: GPL-3.0-or-later
// The titles an image gives the player: from its sheet (UTF-8 or Latin-1) and from the tags of
// the sound files it names, as the image reads them from its files.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "disc/ImageDisc.h"
#include "disc/SwappableDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/SoundFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using discfiles::PatternFrames;
using discfiles::SoundShape;
using discfiles::WriteSoundFile;

// Sets the three tags and leaves the rest of the shape at its defaults; a caller that needs
// another format changes it afterwards, as the WAVE file below does.
SoundShape Tagged(std::string title, std::string artist, std::string album) {
    SoundShape shape;
    shape.title = std::move(title);
    shape.artist = std::move(artist);
    shape.album = std::move(album);
    return shape;
}

// Title and artist are settled separately: track 2 takes "Dawn" from the sheet over its tag's
// "Tagged Dawn", yet still takes its artist, "Bo", from the tag.
TEST(ImageDiscText, FilesOfOneTrackEachAreNamedByTheirTagsUnlessTheSheetNamesThem) {
    TempFolder folder;
    WriteSoundFile(folder.path("01.flac"), PatternFrames(1, 150),
                   Tagged("Headlights", "Ann", "Night Drive"));
    WriteSoundFile(folder.path("02.flac"), PatternFrames(2, 150),
                   Tagged("Tagged Dawn", "Bo", "Night Drive"));
    // A WAVE file's INFO list is a tag too.
    WriteSoundFile(folder.path("03.wav"), PatternFrames(3, 150), [] {
        SoundShape shape = Tagged("Caf\xC3\xA9", "", "");
        shape.format = discfiles::kWave;
        return shape;
    }());
    folder.write("disc.cue",
                 "FILE \"01.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                 "FILE \"02.flac\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"Dawn\"\n"
                 "    INDEX 01 00:00:00\n"
                 "FILE \"03.wav\" WAVE\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n");
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);
    ASSERT_TRUE(disc.layout().has_value()) << disc.problem();
    // The album title comes from the tags, as the sheet has none. The disc's artist stays empty
    // although tracks 1 and 2 have artists of their own.
    const DiscText expected{
        {"Night Drive", ""},
        {{1, {"Headlights", "Ann"}}, {2, {"Dawn", "Bo"}}, {3, {"Caf\xC3\xA9", ""}}}};
    EXPECT_EQ(disc.text(), expected);
}

TEST(ImageDiscText, ALatin1SheetGivesItsTitlesInUtf8) {
    TempFolder folder;
    // The name on disk holds the single byte FC, the same as in the sheet. Were the name turned
    // into UTF-8 before the file is opened, it would not be found.
    folder.write("M\xFCller.bin", PatternFrames(1, 300));
    // A hex escape takes in every hex digit that follows it, so a letter from a to f right after
    // one would need the string split there. The letters here (g, t, s, l) end it by themselves.
    folder.write("disc.cue",
                 "PERFORMER \"Sigur R\xF3s\"\nTITLE \"\xC1g\xE6tis byrjun\"\n"
                 "FILE \"M\xFCller.bin\" BINARY\n"
                 "  TRACK 01 AUDIO\n    TITLE \"Sv\xEDtur\"\n    INDEX 01 00:00:00\n"
                 "  TRACK 02 AUDIO\n    TITLE Olsen Olsen\n    INDEX 01 00:02:00\n");
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);
    ASSERT_TRUE(disc.layout().has_value()) << disc.problem();  // the file's own bytes found it
    // Each Latin-1 byte from C0 up becomes C3 and the byte less 40 hex: C1 gives C3 81, and E6
    // gives C3 A6.
    const DiscText expected{{"\xC3\x81g\xC3\xA6tis byrjun", "Sigur R\xC3\xB3s"},
                            {{1, {"Sv\xC3\xADtur", ""}}, {2, {"Olsen Olsen", ""}}}};
    EXPECT_EQ(disc.text(), expected);
}

TEST(ImageDiscText, TitlesEditedInTheSheetAreReadWithoutADiscChange) {
    TempFolder folder;
    folder.write("a.bin", PatternFrames(1, 300));
    // Only the title differs between two sheets made here; file, track and index stay the same,
    // which is what lets the generation stay the same below.
    const auto sheet = [](const std::string& title) {
        return "FILE a.bin BINARY\n  TRACK 01 AUDIO\n    TITLE \"" + title +
               "\"\n    INDEX 01 00:00:00\n";
    };
    folder.write("disc.cue", sheet("First"));
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);
    ASSERT_TRUE(disc.layout().has_value());
    const auto generation = disc.generation();

    folder.replace("disc.cue", sheet("Second"));
    // This call is the new look at the sheet, so it has to come between the edit and the checks of
    // generation and title.
    ASSERT_TRUE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), generation) << "the same sound is the same disc";
    EXPECT_EQ(disc.text().tracks.at(1).title, "Second");
}

// The sheet parses and has titles for album and track, but its file is missing. Without a layout
// the text is empty, so no title is shown for a disc that cannot be played.
TEST(ImageDiscText, NoDiscHasNoTitles) {
    TempFolder folder;
    folder.write("disc.cue",
                 "TITLE Album\nFILE missing.bin BINARY\n  TRACK 01 AUDIO\n"
                 "    TITLE One\n    INDEX 01 00:00:00\n");
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);
    ASSERT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.text(), DiscText{});
}

TEST(ImageDiscText, TheSwappableDiscGivesTheTitlesOfTheDiscNowInserted) {
    TempFolder folder;
    folder.write("a.bin", PatternFrames(1, 300));
    folder.write("one.cue",
                 "FILE a.bin BINARY\n  TRACK 01 AUDIO\n    TITLE One\n"
                 "    INDEX 01 00:00:00\n");
    // The reverse of the first sheet: an album title and no track title. A title kept from the
    // disc before would show up in the comparison at the end.
    folder.write("two.cue",
                 "TITLE Other\nFILE a.bin BINARY\n  TRACK 01 AUDIO\n"
                 "    INDEX 01 00:00:00\n");
    std::ostringstream messages;
    SwappableDisc disc(std::make_unique<ImageDisc>(folder.path("one.cue"), messages));
    ASSERT_TRUE(disc.layout().has_value());
    EXPECT_EQ(disc.text().tracks.at(1).title, "One");
    disc.replace(std::make_unique<ImageDisc>(folder.path("two.cue"), messages));
    ASSERT_TRUE(disc.layout().has_value());
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(disc.text(), (DiscText{{"Other", ""}, {}}));
}

}  // namespace
}  // namespace vantor
