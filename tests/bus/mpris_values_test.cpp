// SPDX-License-Identifier: GPL-3.0-or-later
// The remote's view in the media player interface's own types: clients read mpris:trackid as an
// object path and mpris:length as a 64-bit count of microseconds, and look for nothing else.

#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QStringList>

#include "bus/MprisValues.h"

namespace vantor {
namespace {

// Fills RemoteTrack values by hand and compares what the conversion functions make of them, so no
// bus is involved. MetadataOf turns a track, or none, into the property map; TrackIdOf and
// EntryOfTrackId go from entry number to object path and back; StatusText gives the playback
// state's word. Types are compared through metaType before values are read, because toLongLong,
// toInt and toStringList convert and would let a wrong type pass.
TEST(MprisMetadata, OfATrack) {
    RemoteTrack track;
    track.entry = 4;
    track.trackNumber = 11;
    track.lengthMs = 183'400;
    const QVariantMap metadata = MetadataOf(track);

    // QVariantMap keeps its keys sorted, hence this order. The exact list also shows that a title,
    // artists and album left unset add no key.
    EXPECT_EQ(metadata.keys(), (QStringList{"mpris:length", "mpris:trackid", "xesam:trackNumber"}));
    ASSERT_EQ(metadata["mpris:trackid"].metaType(), QMetaType::fromType<QDBusObjectPath>());
    EXPECT_EQ(metadata["mpris:trackid"].value<QDBusObjectPath>().path(), "/org/cd_vantor/entry/4");
    ASSERT_EQ(metadata["mpris:length"].metaType(), QMetaType::fromType<qlonglong>());
    // Milliseconds times 1000: 183'400 ms becomes 183'400'000 µs.
    EXPECT_EQ(metadata["mpris:length"].toLongLong(), 183'400'000);
    ASSERT_EQ(metadata["xesam:trackNumber"].metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(metadata["xesam:trackNumber"].toInt(), 11);
}

TEST(MprisMetadata, TheDiscsTextWhenItHasOne) {
    RemoteTrack track;
    track.entry = 1;
    track.trackNumber = 1;
    track.title = "Säge";
    track.artists = {"One", "Two"};
    track.album = "Album";
    const QVariantMap metadata = MetadataOf(track);

    EXPECT_EQ(metadata["xesam:title"].toString(), "Säge");
    // A plain string would also read back as a list of one, so the type is checked first.
    ASSERT_EQ(metadata["xesam:artist"].metaType(), QMetaType::fromType<QStringList>());
    EXPECT_EQ(metadata["xesam:artist"].toStringList(), (QStringList{"One", "Two"}));
    EXPECT_EQ(metadata["xesam:album"].toString(), "Album");
}

TEST(MprisMetadata, WithoutATrackOnlyTheNoTrackId) {
    const QVariantMap metadata = MetadataOf(std::nullopt);
    EXPECT_EQ(metadata.keys(), QStringList{"mpris:trackid"});
    EXPECT_EQ(metadata["mpris:trackid"].value<QDBusObjectPath>().path(),
              "/org/mpris/MediaPlayer2/TrackList/NoTrack");
}

TEST(MprisTrackId, NamesTheEntryAndNothingElse) {
    RemoteTrack track;
    track.entry = 52;
    EXPECT_EQ(EntryOfTrackId(TrackIdOf(track)), 52);
    // Zero is the answer for a path that names no entry: the number missing, zero itself, not a
    // number, or under another prefix.
    for (const char* path :
         {"/org/mpris/MediaPlayer2/TrackList/NoTrack", "/org/cd_vantor/entry/",
          "/org/cd_vantor/entry/0", "/org/cd_vantor/entry/x2", "/org/other/entry/3", "/"}) {
        EXPECT_EQ(EntryOfTrackId(QDBusObjectPath(path)), 0) << path;
    }
}

TEST(MprisStatus, Texts) {
    EXPECT_EQ(StatusText(PlaybackStatus::Playing), "Playing");
    EXPECT_EQ(StatusText(PlaybackStatus::Paused), "Paused");
    EXPECT_EQ(StatusText(PlaybackStatus::Stopped), "Stopped");
}

}  // namespace
}  // namespace vantor
