// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: its defaults, what it reads and keeps, and what is never opened.

#include "settings/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QSettings>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"

namespace vantor {
namespace {

// Runs Settings on files in a temporary folder that each of these tests makes for itself. Files
// are either written by hand, to test reading, or left to Settings to create. Changes are checked
// by opening another Settings on the same path or by reading the raw text, because the object that
// made a change would also answer from memory. The last test needs no file: it changes an
// environment variable and puts it back.
const QString kDisc = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";

TEST(Settings, DefaultsWithoutAFile) {
    TempFolder folder;
    Settings settings(folder.path("cd-vantor/cd-vantor.conf"));
    EXPECT_TRUE(settings.lookup());
    EXPECT_EQ(settings.musicBrainzServer(), QUrl("https://musicbrainz.org"));
    EXPECT_EQ(settings.coverArtServer(), QUrl("https://coverartarchive.org"));
    // A disc with no stored choice gives an empty string, which is not the same answer as
    // kNoTitles, a choice that is stored.
    EXPECT_EQ(settings.chosenRelease(kDisc), "");
    EXPECT_EQ(settings.problem(), "");
    EXPECT_FALSE(folder.exists("cd-vantor")) << "nothing written before a change";
}

TEST(Settings, ReadsTheIniFile) {
    TempFolder folder;
    folder.write("cd-vantor.conf",
                 "[online]\nlookup=false\nmusicbrainz=http://127.0.0.1:8080\n"
                 "coverart=https://mirror.example.org/caa/\n"
                 "[titles]\n" +
                     kDisc.toStdString() + "=11111111-1111-4111-8111-111111111111\n");
    Settings settings(folder.path("cd-vantor.conf"));
    EXPECT_FALSE(settings.lookup());
    EXPECT_EQ(settings.musicBrainzServer(), QUrl("http://127.0.0.1:8080"));
    EXPECT_EQ(settings.coverArtServer(), QUrl("https://mirror.example.org/caa/"));
    EXPECT_EQ(settings.chosenRelease(kDisc), "11111111-1111-4111-8111-111111111111");
}

TEST(Settings, ServersThatAreNoWebAddressGiveTheDefault) {
    // Each value fails in its own way: a scheme other than http or https, no scheme at all, no
    // host, a local file, and an address with a query.
    for (const char* value : {"ftp://example.org", "musicbrainz.org", "https://", "file:///etc",
                              "https://example.org/?q=1"}) {
        TempFolder folder;
        folder.write("c.conf", std::string("[online]\nmusicbrainz=") + value + "\n");
        EXPECT_EQ(Settings(folder.path("c.conf")).musicBrainzServer(),
                  QUrl("https://musicbrainz.org"))
            << value;
    }
}

TEST(Settings, ChangesAreWrittenWithTheirFolderAndReadBack) {
    TempFolder folder;
    const std::string path = folder.path("config/cd-vantor/cd-vantor.conf");
    {
        // The block ends this object's life before the path is opened again, so the values read
        // back do not come from it.
        Settings settings(path);
        settings.setLookup(false);
        settings.setChosenRelease(kDisc, Settings::kNoTitles);
        EXPECT_EQ(settings.problem(), "");
    }
    Settings again(path);
    EXPECT_FALSE(again.lookup());
    EXPECT_EQ(again.chosenRelease(kDisc), Settings::kNoTitles);
    // An empty release takes the choice back. The next line reads it through a new object while
    // this one is still alive, so the change must not wait for the destructor.
    again.setChosenRelease(kDisc, "");
    EXPECT_EQ(Settings(path).chosenRelease(kDisc), "");
    const std::string text = folder.read("config/cd-vantor/cd-vantor.conf");
    EXPECT_THAT(text, ::testing::HasSubstr("[online]"));
    EXPECT_THAT(text, ::testing::HasSubstr("lookup=false"));
}

// Each start sets again what the file already holds (the disc it opens as the most recent): that
// leaves the file as it was, while a value another program changed since is still written.
TEST(Settings, ValueAlreadyHeldLeavesTheFileAsItWas) {
    TempFolder folder;
    // Laid out as QSettings would not write it, so a rewrite shows.
    const std::string held = "[discs]\nrecent = /music/a.cue\n\n[online]\nlookup = false\n";
    folder.write("cd-vantor.conf", held);
    Settings settings(folder.path("cd-vantor.conf"));
    settings.setRecentDiscs({"/music/a.cue"});
    settings.setLookup(false);
    settings.setDrive("");  // no such key, none to remove
    EXPECT_EQ(folder.read("cd-vantor.conf"), held);

    // Plays the part of another program that edits the same file. sync() writes its change out at
    // once, so the file already differs when the calls below run.
    QSettings other(QString::fromStdString(folder.path("cd-vantor.conf")), QSettings::IniFormat);
    other.setValue("online/lookup", "true");
    other.sync();
    // This object last held false, and the file now says true. Comparing only with its own
    // remembered value would skip the write and leave true in place.
    settings.setLookup(false);
    settings.setRecentDiscs({"/music/b.cue", "/music/a.cue"});
    Settings again(folder.path("cd-vantor.conf"));
    EXPECT_FALSE(again.lookup());
    EXPECT_EQ(again.recentDiscs(), (std::vector<std::string>{"/music/b.cue", "/music/a.cue"}));
}

TEST(Settings, FolderOrPipeInItsPlaceIsNeverOpened) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("folder.conf"));
    // Opening a pipe for reading normally waits until a writer appears, so code that opened it
    // would hang here instead of failing.
    ASSERT_EQ(::mkfifo(folder.path("pipe.conf").c_str(), 0600), 0);
    for (const char* name : {"folder.conf", "pipe.conf"}) {
        Settings settings(folder.path(name));
        EXPECT_THAT(settings.problem(), ::testing::StartsWith("it is a")) << name;
        EXPECT_TRUE(settings.lookup());
        settings.setLookup(false);  // kept for this run only
        EXPECT_FALSE(settings.lookup());
    }
    // The setters ran on both paths above, and neither the folder nor the pipe may have been
    // replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("folder.conf")));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.path("pipe.conf")));
}

TEST(Settings, DefaultPathFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because setenv may invalidate the pointer from getenv. After that, saved
    // only tells whether the variable was set.
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(Settings::DefaultPath(), "/somewhere/config/cd-vantor/cd-vantor.conf");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    // A relative path in XDG_CONFIG_HOME does not count, and the default under the home folder is
    // used. Only the ending is compared, as the home folder differs between machines.
    EXPECT_THAT(Settings::DefaultPath(), ::testing::EndsWith("/.config/cd-vantor/cd-vantor.conf"));
    // A variable that was not set is removed again rather than left behind as an empty one.
    if (saved) {
        ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace vantor
