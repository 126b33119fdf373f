// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the service's answers, and choosing the medium that is the disc among them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lookup/DiscId.h"
#include "lookup/MusicBrainzAnswer.h"
#include "lookup/ReleaseChoice.h"

namespace vantor {
namespace {

// Feeds JSON answers to ReadMusicBrainzAnswer() and checks the releases, media and tracks read
// from them, then checks which media MatchingMedia() picks for one six-track disc and in what
// order. Read() turns a fixture into an answer that a test may alter before matching. A match is a
// pair of indices, release then medium, into the answer it was made from, so it means something
// only while those lists keep their order. TitlesOf() then turns the picked medium into titles
// keyed by the disc's own track numbers.
const std::filesystem::path kFixtures =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "lookup";

QByteArray Fixture(const char* name) {
    std::ifstream in(kFixtures / name, std::ios::binary);
    return QByteArray::fromStdString(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

const char* const kDisc = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";

// First track, last track, lead-out, the start of each track, and a data flag for each. Positions
// are in frames, 75 to a second, so track 1 runs 15363 - 150 = 15213 frames.
IdToc SixTracks() {
    return {1, 6, 95462, {150, 15363, 32314, 46592, 63414, 80489}, std::vector<bool>(6, false)};
}

MusicBrainzAnswer Read(const char* fixture) {
    // ASSERT_TRUE cannot be used in a function that returns a value. A failed read is therefore
    // recorded here and an empty answer returned, which the size checks in the tests then stop at.
    Outcome<MusicBrainzAnswer> read = ReadMusicBrainzAnswer(Fixture(fixture));
    EXPECT_TRUE(read) << fixture << ": " << (read ? "" : read.reason());
    return read ? *read : MusicBrainzAnswer{};
}

TEST(MusicBrainzAnswer, DiscAnswerGivesReleasesMediaAndTracks) {
    const MusicBrainzAnswer answer = Read("disc-three-releases.json");
    EXPECT_EQ(answer.kind, MusicBrainzAnswer::Kind::Disc);
    ASSERT_EQ(answer.releases.size(), 3U);
    // The reader keeps the order served, so the official release is at index 1 here. Putting the
    // preferred one first is left to MatchingMedia().
    const MusicBrainzRelease& official = answer.releases[1];
    EXPECT_EQ(official.id, "22222222-2222-4222-8222-222222222222");
    EXPECT_EQ(official.title, "Official Album");
    EXPECT_EQ(official.artist, "The Band");
    EXPECT_EQ(official.date, "1992-03");
    EXPECT_EQ(official.country, "US");
    EXPECT_EQ(official.status, "Official");
    EXPECT_TRUE(official.frontCover);
    EXPECT_FALSE(answer.releases[0].frontCover);
    ASSERT_EQ(official.media.size(), 1U);
    EXPECT_EQ(official.media[0].format, "Enhanced CD");
    EXPECT_THAT(official.media[0].discIds, ::testing::ElementsAre(kDisc));
    ASSERT_EQ(official.media[0].tracks.size(), 6U);
    EXPECT_EQ(official.media[0].tracks[0].title, "Song 1")
        << "the track's title, not the recording's";
    EXPECT_EQ(official.media[0].tracks[0].artist, "") << "no credit of its own";
    // The length served agrees with the disc: 15213 frames at 75 a second are 202840 ms.
    EXPECT_EQ(official.media[0].tracks[0].lengthMs, 15213 * 1000 / 75);
}

TEST(MusicBrainzAnswer, StubAndFuzzyListsAreTheirOwnKinds) {
    const MusicBrainzAnswer stub = Read("cd-stub.json");
    EXPECT_EQ(stub.kind, MusicBrainzAnswer::Kind::Stub);
    ASSERT_EQ(stub.releases.size(), 1U);
    EXPECT_EQ(stub.releases[0].id, "");
    EXPECT_EQ(stub.releases[0].title, "My Mix <img src=x>") << "kept as the characters served";
    ASSERT_EQ(stub.releases[0].media.size(), 1U);
    EXPECT_EQ(stub.releases[0].media[0].tracks[0].title, "Only <b>Track</b>");
    EXPECT_EQ(Read("fuzzy-releases.json").kind, MusicBrainzAnswer::Kind::Releases);
}

TEST(MusicBrainzAnswer, WhatIsNoAnswerIsMalformed) {
    // Two of these are valid JSON and still no answer: the array, and the error object, which
    // holds neither a disc, a stub nor a list of releases.
    for (const char* text :
         {"", "garbage", "[1,2]", R"({"error": "Not Found"})", "{\"releases\": ", "\"releases\""}) {
        const Outcome<MusicBrainzAnswer> read = ReadMusicBrainzAnswer(text);
        ASSERT_FALSE(read) << text;
        EXPECT_EQ(read.failure(), Failure::Malformed);
    }
}

TEST(MusicBrainzAnswer, FieldsOfTheWrongTypeReadAsMissing) {
    // A wrong type costs only the field or list entry it is in. The 7 among the releases, the 3
    // among the tracks and the "x" among the discs are dropped, while the objects beside them are
    // read with their bad fields left empty.
    const Outcome<MusicBrainzAnswer> read = ReadMusicBrainzAnswer(R"({"offsets": [],
        "releases": [7, {"id": 5, "title": ["x"], "date": null, "cover-art-archive": "yes",
                         "media": [{"position": "one", "tracks": [{"length": "long"}, 3],
                                    "discs": [{"id": 9}, "x"]}]}]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->releases.size(), 1U);
    const MusicBrainzRelease& release = read->releases[0];
    EXPECT_EQ(release.id, "");
    EXPECT_EQ(release.title, "");
    EXPECT_FALSE(release.frontCover);
    ASSERT_EQ(release.media.size(), 1U);
    EXPECT_EQ(release.media[0].position, 0);
    EXPECT_TRUE(release.media[0].discIds.empty());
    ASSERT_EQ(release.media[0].tracks.size(), 1U);
    EXPECT_FALSE(release.media[0].tracks[0].lengthMs);
}

TEST(ReleaseChoice, DefaultIsCdThenOfficialThenEarliestDateWithNoneLast) {
    const MusicBrainzAnswer answer = Read("disc-three-releases.json");
    // Status outranks date: the promotion of 1985 is the earliest of the three and still comes
    // last, behind an official release with no date at all.
    const std::vector<MediumMatch> matches = MatchingMedia(answer, kDisc, SixTracks());
    // 1: Official 1992-03 "Enhanced CD"; 2: Official, no date; 0: Promotion 1985.
    EXPECT_THAT(matches,
                ::testing::ElementsAre(MediumMatch{1, 0}, MediumMatch{2, 0}, MediumMatch{0, 0}));
}

TEST(ReleaseChoice, OrderOfEqualReleasesIsByReleaseId) {
    MusicBrainzAnswer answer = Read("disc-three-releases.json");
    for (MusicBrainzRelease& release : answer.releases) {
        release.status = "Official";
        release.date = "2000";
    }
    // With status and date made equal, the format still decides before the id does, so release 0
    // goes last.
    answer.releases[0].media[0].format = "Vinyl";
    const std::vector<MediumMatch> matches = MatchingMedia(answer, kDisc, SixTracks());
    EXPECT_THAT(matches,
                ::testing::ElementsAre(MediumMatch{1, 0}, MediumMatch{2, 0}, MediumMatch{0, 0}));
    // The same two releases must come out in the same order from swapped places, which shows as
    // swapped indices. A sort that fell back on the order served would give 1, 2, 0 again.
    std::swap(answer.releases[1], answer.releases[2]);
    EXPECT_THAT(MatchingMedia(answer, kDisc, SixTracks()),
                ::testing::ElementsAre(MediumMatch{2, 0}, MediumMatch{1, 0}, MediumMatch{0, 0}));
}

TEST(ReleaseChoice, TheMediumThatHoldsTheDiscIdOfASet) {
    const MusicBrainzAnswer answer = Read("disc-two-media.json");
    const std::vector<MediumMatch> matches = MatchingMedia(answer, kDisc, SixTracks());
    // Only the second medium of the set is a match, although both belong to the same release.
    // Indices count from 0 and the position shown to the user from 1, hence "2 of 2" for index 1.
    ASSERT_THAT(matches, ::testing::ElementsAre(MediumMatch{0, 1}));
    const MusicBrainzRelease& release = answer.releases[0];
    EXPECT_EQ(MediumPosition(release, release.media[1]), "2 of 2");
    const DiscText text = TitlesOf(release, release.media[1], SixTracks());
    EXPECT_EQ(text.album, (TrackText{"Double Album", "The Band"}));
    EXPECT_EQ(text.tracks.at(1).title, "Set disc 2 track 1");
    EXPECT_EQ(text.tracks.at(6).title, "Set disc 2 track 6");
}

TEST(ReleaseChoice, FuzzyMatchNeedsTheTrackCountAndEachLengthWithinThreeSeconds) {
    const MusicBrainzAnswer answer = Read("fuzzy-releases.json");
    const std::vector<MediumMatch> matches = MatchingMedia(answer, kDisc, SixTracks());
    ASSERT_THAT(matches, ::testing::ElementsAre(MediumMatch{1, 0}));
    EXPECT_EQ(answer.releases[1].title, "Close Enough");
}

TEST(ReleaseChoice, LeadingDataTrackKeepsTheDiscsNumbers) {
    MusicBrainzRelease release;
    release.title = "Mixed";
    MusicBrainzMedium medium;
    medium.tracks = {{"Audio one", "A", 1000}, {"Audio two", "", 2000}};
    release.media = {medium};
    // Track 1 is data, so the two listed titles belong to disc tracks 2 and 3. Lengths play no
    // part in this: disc track 2 runs 3000 frames, or 40 seconds, against the 1000 ms listed for
    // its title.
    const IdToc toc{1, 3, 9000, {150, 3000, 6000}, {true, false, false}};
    const DiscText text = TitlesOf(release, release.media[0], toc);
    EXPECT_EQ(text.tracks.size(), 2U);
    EXPECT_EQ(text.tracks.at(2), (TrackText{"Audio one", "A"}));
    EXPECT_EQ(text.tracks.at(3).title, "Audio two");
    // A medium that lists the data track too.
    release.media[0].tracks.insert(release.media[0].tracks.begin(), {"[data track]", "", 100});
    // Now the medium lists three tracks for a disc of three, so entries and disc tracks pair up
    // one to one and the titles must not be shifted a second time.
    EXPECT_EQ(TitlesOf(release, release.media[0], toc).tracks.at(2).title, "Audio one");
}

}  // namespace
}  // namespace vantor
