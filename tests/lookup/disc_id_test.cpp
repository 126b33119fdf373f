// SPDX-License-Identifier: GPL-3.0-or-later
// The disc ID of a table of contents, and the tables of contents drives and images give for it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "disc/CdioDrive.h"
#include "disc/DiscToc.h"
#include "disc/ImageDisc.h"
#include "fakes/TempFolder.h"
#include "lookup/DiscId.h"

namespace vantor {
namespace {

// Takes tables of contents to disc IDs and compares them with known ones. The tables come by three
// ways: AudioToc builds one directly, DiscTocOf converts what a drive reports, and tocOf writes a
// disc image and reads it back through ImageDisc. IdTocOf then picks out the part that counts for
// the ID, or gives nothing, and MusicBrainzDiscId turns that part into text. Positions are in
// frames, 75 to the second, and a table's offsets include the 150 frames before the first track,
// so a track at 00:10:00 stands at 750 + 150 = 900.
DiscToc AudioToc(int first, std::int64_t leadout, std::vector<std::int64_t> offsets) {
    DiscToc toc;
    toc.first = first;
    toc.last = first + static_cast<int>(offsets.size()) - 1;
    // No data track follows the audio here, so the audio ends where the disc does.
    toc.leadout = toc.audioEnd = leadout;
    // The flags need one entry per track, so they are sized while offsets still holds its values;
    // the next line moves them away.
    toc.data.assign(offsets.size(), false);
    toc.offsets = std::move(offsets);
    return toc;
}

// A table without an ID gives a text that no ID equals, so a test fails in its comparison instead
// of reading an empty optional.
std::string IdOf(const DiscToc& toc) {
    const std::optional<IdToc> id = IdTocOf(toc);
    return id ? MusicBrainzDiscId(*id) : "(none)";
}

// Published with the service's documentation of disc IDs, and what libdiscid gives.
TEST(DiscId, PublishedVectors) {
    struct Case {
        DiscToc toc;
        const char* id;
    };
    const Case cases[] = {
        {AudioToc(1, 95462, {150, 15363, 32314, 46592, 63414, 80489}),
         "49HHV7Eb8UKF3aQiNmu1GR8vKTY-"},
        {AudioToc(1, 44942, {150}), "ANJa4DGYN_ktpzOwvVPtcjwP7mE-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdOf(c.toc), c.id);
        EXPECT_TRUE(IsDiscId(c.id));
    }
}

TEST(DiscId, TocParameterListsFirstLastLeadoutAndOffsets) {
    const std::optional<IdToc> id = IdTocOf(AudioToc(1, 44942, {150, 20000}));
    ASSERT_TRUE(id);
    EXPECT_EQ(MusicBrainzTocParameter(*id), "1+2+44942+150+20000");
}

TEST(DiscId, NoIdForTablesNoDiscHas) {
    // Each table breaks one thing: the only track is data, a start goes back from 3000 to 2000,
    // the first track starts before frame 150, or the lead-out falls on the last track's start and
    // leaves it no length. The list below adds a table with nothing filled in.
    DiscToc dataOnly = AudioToc(1, 5000, {150});
    dataOnly.data = {true};
    DiscToc backwards = AudioToc(1, 5000, {150, 3000, 2000});
    DiscToc beforeLeadIn = AudioToc(1, 5000, {0, 3000});
    DiscToc leadoutTooEarly = AudioToc(1, 3000, {150, 3000});
    for (const DiscToc& toc : {dataOnly, backwards, beforeLeadIn, leadoutTooEarly, DiscToc{}}) {
        EXPECT_FALSE(IdTocOf(toc));
    }
}

// Expected IDs computed once with libdiscid's discid_put() on the same tables.
TEST(DiscId, DriveWithTrailingDataTrackEndsTheAudioBeforeTheSessionGap) {
    CdioToc drive;
    // A drive counts from 0, and the table adds 150: starts 0, 15000 and 40000 become 150, 15150
    // and 40150, and the lead-out 50000 becomes 50150.
    drive.tracks = {{1, 0, true, {}}, {2, 15000, true, {}}, {3, 40000, false, {}}};
    drive.leadout = 50000;
    drive.lastSession = 40000;
    const std::optional<DiscToc> toc = DiscTocOf(drive, false);
    ASSERT_TRUE(toc);
    EXPECT_EQ(toc->first, 1);
    EXPECT_EQ(toc->last, 3);
    EXPECT_EQ(toc->leadout, 50150);
    EXPECT_EQ(toc->offsets, (std::vector<std::int64_t>{150, 15150, 40150}));
    EXPECT_EQ(toc->data, (std::vector<bool>{false, false, true}));
    // The data track lies in a session of its own, so the audio ends 11400 frames before it, at
    // 28750. That takes the lead-out's place in the ID, which covers tracks 1 and 2 only.
    EXPECT_EQ(toc->audioEnd, 40150 - 11400);
    // libdiscid: 1 2 28750 150 15150
    EXPECT_EQ(IdOf(*toc), "HhNBahk4XDLCDJLD.oHecCfm0vA-");
}

class ImageToc : public ::testing::Test {
protected:
    // Writes a silent image of the given length, 2352 bytes to a frame, beside its sheet and
    // returns the table read from the pair. The layout is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    std::optional<DiscToc> tocOf(const std::string& sheet, std::int64_t frames) {
        folder.write("disc.bin", std::string(static_cast<std::size_t>(frames) * 2352, '\0'));
        folder.write("disc.cue", sheet);
        ImageDisc disc(folder.path("disc.cue"), messages);
        EXPECT_TRUE(disc.layout()) << messages.str();
        return disc.toc();
    }
    TempFolder folder;
    std::ostringstream messages;
};

TEST_F(ImageToc, TrailingDataTrackLeftOutWithTheAudioEndingWhereItsFileDoes) {
    const std::optional<DiscToc> toc = tocOf(R"(FILE "disc.bin" BINARY
  TRACK 01 AUDIO
    INDEX 01 00:00:00
  TRACK 02 AUDIO
    INDEX 01 00:10:00
  TRACK 03 MODE1/2352
    INDEX 01 00:20:00
)",
                                             2000);
    ASSERT_TRUE(toc);
    EXPECT_EQ(toc->last, 3);
    EXPECT_EQ(toc->offsets, (std::vector<std::int64_t>{150, 900, 1650}));
    EXPECT_EQ(toc->leadout, 2150);
    // The data track starts at 20 x 75 + 150 = 1650, and the audio runs right up to it: all tracks
    // share one file, so no session gap is taken off as for the drive. The lead-out stays at 2000
    // + 150 = 2150.
    EXPECT_EQ(toc->audioEnd, 1650);
    // libdiscid: 1 2 1650 150 900
    EXPECT_EQ(IdOf(*toc), "xwLpjjPcveS6_Ogip1j5ypDqigA-");
}

TEST_F(ImageToc, LeadingDataTrackStaysInTheId) {
    const std::optional<DiscToc> toc = tocOf(R"(FILE "disc.bin" BINARY
  TRACK 01 MODE1/2352
    INDEX 01 00:00:00
  TRACK 02 AUDIO
    INDEX 00 00:20:00
    INDEX 01 00:22:00
  TRACK 03 AUDIO
    INDEX 01 00:40:00
)",
                                             3600);
    ASSERT_TRUE(toc);
    // A track's offset is its INDEX 01: track 2 is at 22 x 75 + 150 = 1800, not at the 1650 its
    // INDEX 00 would give.
    EXPECT_EQ(toc->offsets, (std::vector<std::int64_t>{150, 1800, 3150}));
    EXPECT_EQ(toc->data, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(toc->leadout, 3750);
    // libdiscid: 1 3 3750 150 1800 3150
    EXPECT_EQ(IdOf(*toc), "L1QazQ8ZX3jbGWLhSy0XtBRFOmY-");
}

TEST_F(ImageToc, FirstTrackWhoseIndex01IsLaterStartsAfterTheLeadIn) {
    const std::optional<DiscToc> toc = tocOf(R"(FILE "disc.bin" BINARY
  TRACK 01 AUDIO
    INDEX 00 00:00:00
    INDEX 01 00:02:00
  TRACK 02 AUDIO
    INDEX 01 00:10:00
)",
                                             1500);
    ASSERT_TRUE(toc);
    // The two seconds before INDEX 01 are 150 frames in the image and come on top of the usual
    // 150, so the first track starts at 300.
    EXPECT_EQ(toc->offsets, (std::vector<std::int64_t>{300, 900}));
    EXPECT_EQ(toc->leadout, 1650);
    // libdiscid: 1 2 1650 300 900
    EXPECT_EQ(IdOf(*toc), "vtRa01wesY6lFWdfDxC5L95D9co-");
}

TEST(ReleaseIds, OnlyUuidsPass) {
    EXPECT_TRUE(IsUuid("76df3287-6cda-33eb-8e9a-044b5e15ffdd"));
    // The refused texts are empty, a digit short, a path, one with a letter beyond f, one of the
    // right length with a hyphen misplaced, and one with a character too many.
    for (const char* text :
         {"", "76df3287-6cda-33eb-8e9a-044b5e15ffd", "../../../../etc/passwd",
          "76df3287-6cda-33eb-8e9a-044b5e15ffdg", "76df32876-cda-33eb-8e9a-044b5e15ffdd",
          "76df3287-6cda-33eb-8e9a-044b5e15ffdd/"}) {
        EXPECT_FALSE(IsUuid(text)) << text;
    }
    // Disc IDs use a Base64 variant in which a hyphen replaces the equals sign and the slash does
    // not occur.
    EXPECT_FALSE(IsDiscId("49HHV7Eb8UKF3aQiNmu1GR8vKTY/"));
}

}  // namespace
}  // namespace vantor
