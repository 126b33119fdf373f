// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: its defaults, what it reads and keeps, and what is never opened.

#include "settings/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fakes/TempFolder.h"

namespace vantor {
namespace {

const QString kDisc = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";

TEST(Settings, DefaultsWithoutAFile) {
    TempFolder folder;
    Settings settings(folder.path("cd-vantor/cd-vantor.conf"));
    EXPECT_TRUE(settings.lookup());
    EXPECT_EQ(settings.musicBrainzServer(), QUrl("https://musicbrainz.org"));
    EXPECT_EQ(settings.coverArtServer(), QUrl("https://coverartarchive.org"));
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
        Settings settings(path);
        settings.setLookup(false);
        settings.setChosenRelease(kDisc, Settings::kNoTitles);
        EXPECT_EQ(settings.problem(), "");
    }
    Settings again(path);
    EXPECT_FALSE(again.lookup());
    EXPECT_EQ(again.chosenRelease(kDisc), Settings::kNoTitles);
    again.setChosenRelease(kDisc, "");
    EXPECT_EQ(Settings(path).chosenRelease(kDisc), "");
    const std::string text = folder.read("config/cd-vantor/cd-vantor.conf");
    EXPECT_THAT(text, ::testing::HasSubstr("[online]"));
    EXPECT_THAT(text, ::testing::HasSubstr("lookup=false"));
}

TEST(Settings, FolderOrPipeInItsPlaceIsNeverOpened) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("folder.conf"));
    ASSERT_EQ(::mkfifo(folder.path("pipe.conf").c_str(), 0600), 0);
    for (const char* name : {"folder.conf", "pipe.conf"}) {
        Settings settings(folder.path(name));
        EXPECT_THAT(settings.problem(), ::testing::StartsWith("it is a")) << name;
        EXPECT_TRUE(settings.lookup());
        settings.setLookup(false);  // kept for this run only
        EXPECT_FALSE(settings.lookup());
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("folder.conf")));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.path("pipe.conf")));
}

TEST(Settings, DefaultPathFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(Settings::DefaultPath(), "/somewhere/config/cd-vantor/cd-vantor.conf");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_THAT(Settings::DefaultPath(), ::testing::EndsWith("/.config/cd-vantor/cd-vantor.conf"));
    if (saved) {
        ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace vantor
