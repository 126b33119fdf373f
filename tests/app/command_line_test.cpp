// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace vantor {
namespace {

using Action = CommandLine::Action;

// Both sides of the version check come from the build: the tests get PROJECT_VERSION from CMake,
// so no number has to be edited here at a release.
constexpr const char* kProjectVersion = PROJECT_VERSION;  // given by tests/CMakeLists.txt

// One row goes through ParseCommandLine and is compared field by field. disc is compared as an
// optional, so nullopt demands that no disc was set, which is not the same as an empty name.
struct LineCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program's name
    Action action;
    std::optional<std::string> disc;
    // A Refuse row needs a part that is not empty, since an empty one is found at position 0 of
    // whatever message comes. For the other actions this field is not read.
    const char* errorPart;  // for Refuse: a part of the message
};

// A hex escape runs on as long as hex digits follow. "lat\xe9in" works because i is not one; a
// name that goes on with a digit or a letter from a to f has to be split into two literals.
const LineCase kCases[] = {
    {"no argument runs on CDAUDIO_DRIVE or the default drive", {}, Action::Run, std::nullopt, ""},
    {"a relative image path is kept as given", {"album.cue"}, Action::Run, "album.cue", ""},
    {"a drive path", {"/dev/sr1"}, Action::Run, "/dev/sr1", ""},
    {"a path with a colon in its name is not a URI",
     {"c:album.cue"},
     Action::Run,
     "c:album.cue",
     ""},
    {"a file URI is its decoded local path",
     {"file:///home/some%20one/My%20Album.cue"},
     Action::Run,
     "/home/some one/My Album.cue",
     ""},
    {"a path whose name is not UTF-8 keeps its bytes",
     {"lat\xe9in/basic.cue"},
     Action::Run,
     "lat\xe9in/basic.cue",
     ""},
    {"a UTF-8 path keeps its bytes", {"/m/caf\xc3\xa9.cue"}, Action::Run, "/m/caf\xc3\xa9.cue", ""},
    {"a file URI's escapes are decoded to bytes, UTF-8 or not",
     {"file:///m/lat%E9in/caf%C3%A9.cue"},
     Action::Run,
     "/m/lat\xe9in/caf\xc3\xa9.cue",
     ""},
    {"a file URI written with raw bytes keeps them",
     {"file:///m/lat\xe9in/caf\xc3\xa9 1.cue"},
     Action::Run,
     "/m/lat\xe9in/caf\xc3\xa9 1.cue",
     ""},
    {"a file URI on localhost", {"file://localhost/music/a.cue"}, Action::Run, "/music/a.cue", ""},
    {"a file URI with one slash", {"file:/music/a.cue"}, Action::Run, "/music/a.cue", ""},
    {"a cdda URI names the drive as its host", {"cdda://sr0"}, Action::Run, "/dev/sr0", ""},
    {"a cdda URI as the desktop passes an inserted disc",
     {"cdda://sr0/"},
     Action::Run,
     "/dev/sr0",
     ""},
    {"a cdda URI of one track takes the whole disc",
     {"cdda://sr1/Track%201.wav"},
     Action::Run,
     "/dev/sr1",
     ""},
    {"a cdda URI with the device path", {"cdda:///dev/sr0"}, Action::Run, "/dev/sr0", ""},
    {"a URI scheme is read in any case", {"CDDA://sr0"}, Action::Run, "/dev/sr0", ""},
    {"Qt's own options are let through for QApplication",
     {"-platform", "offscreen", "-style=fusion", "-reverse", "a.cue"},
     Action::Run,
     "a.cue",
     ""},
    {"a disc after -- may begin with a dash", {"--", "-odd.cue"}, Action::Run, "-odd.cue", ""},
    {"--help", {"--help"}, Action::ShowHelp, std::nullopt, ""},
    {"-h with a disc still asks for help", {"a.cue", "-h"}, Action::ShowHelp, std::nullopt, ""},
    {"--version", {"--version"}, Action::ShowVersion, std::nullopt, ""},
    {"-v", {"-v"}, Action::ShowVersion, std::nullopt, ""},
    {"an unknown option", {"--shuffle"}, Action::Refuse, std::nullopt, "shuffle"},
    {"a Qt option without its value",
     {"a.cue", "-platform"},
     Action::Refuse,
     std::nullopt,
     "platform"},
    {"two discs", {"a.cue", "/dev/sr0"}, Action::Refuse, std::nullopt, "one drive or image"},
    {"an empty disc name", {""}, Action::Refuse, std::nullopt, "empty"},
    {"a scheme we cannot play",
     {"http://example.org/a.cue"},
     Action::Refuse,
     std::nullopt,
     "http://example.org/a.cue"},
    {"a file URI on another host",
     {"file://server/music/a.cue"},
     Action::Refuse,
     std::nullopt,
     "file://server/music/a.cue"},
    {"a cdda URI naming no drive", {"cdda://"}, Action::Refuse, std::nullopt, "cdda://"},
};

TEST(CommandLine, ParsesEachShapeOfCommandLine) {
    for (const LineCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The parser takes the whole argv, so the program's name has to come first; without it the
        // first real argument would be passed over.
        std::vector<std::string> arguments{"cd-vantor"};
        // An empty argument becomes an element of its own, which is how {""} is refused as an
        // empty name while {} runs.
        for (const char* argument : c.arguments) arguments.emplace_back(argument);
        const CommandLine line = ParseCommandLine(arguments);
        EXPECT_EQ(line.action, c.action);
        // This holds for refused lines too: with two discs given, neither may be left in the
        // result.
        EXPECT_EQ(line.disc, c.disc);
        if (c.action == Action::Refuse) {
            EXPECT_NE(line.error.find(c.errorPart), std::string::npos) << line.error;
            // The message has to stay on one line even where it repeats the argument, as it does
            // for the URIs it cannot play.
            EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line: " << line.error;
        } else {
            EXPECT_EQ(line.error, "");
        }
    }
}

TEST(CommandLine, VersionIsTheProjectVersionCMakeHasThenTheLicence) {
    const std::string version = VersionText();
    const std::string firstLine = std::string("cd-vantor ") + kProjectVersion + "\n";
    // The newline belongs to the comparison, so a version with more digits behind the expected one
    // fails. substr stops at the end of a short text, which then compares unequal.
    EXPECT_EQ(version.substr(0, firstLine.size()), firstLine);
    // The newline in front makes the licence begin a line of its own.
    EXPECT_NE(version.find("\nLicense GPL-3.0-or-later: "), std::string::npos) << version;
    EXPECT_TRUE(version.ends_with("\n"));
}

TEST(CommandLine, HelpNamesTheProgramTheArgumentAndBothOptions) {
    const std::string help = HelpText();
    // rfind from position 0 can match at the very start and nowhere else, so this is a prefix
    // test; a miss gives npos, which is not 0.
    EXPECT_EQ(help.rfind("Usage: cd-vantor [OPTION]... [DRIVE-OR-IMAGE]\n", 0), 0u);
    for (const char* part : {"--help", "--version", "CDAUDIO_DRIVE", "cdda://", "file://"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace vantor
