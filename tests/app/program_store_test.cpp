// SPDX-License-Identifier: GPL-3.0-or-later
// The real wiring, built the way main builds it, started in different folders: where the play
// orders are remembered follows the user's data folder, not the folder the program starts in.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Program.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/TempFolder.h"
#include "fakes/TestApplication.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStore = "cd-vantor.dat";

// Counts the times `part` occurs in `text`.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class ProgramStore : public ::testing::Test {
protected:
    ProgramStore() {
        TestApplication();
        Program::NameApplication();
        // Three tracks of 4, 3 and 2 seconds.
        disc.write("disc.cue",
                   "FILE \"disc.bin\" BINARY\n"
                   "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                   "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n"
                   "  TRACK 03 AUDIO\n    INDEX 01 00:07:00\n");
        const auto frames = discfiles::PatternFrames(1, 9 * kFramesPerSecond);
        disc.write("disc.bin", frames);
        cue = (disc.path() / "disc.cue").string();
        if (const char* value = std::getenv("XDG_DATA_HOME"))
            savedXdg = value;
        useDataFolder(data.path());
    }
    ~ProgramStore() override {
        fs::current_path(savedFolder);
        if (savedXdg)
            ::setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    void useDataFolder(const fs::path& folder) { ::setenv("XDG_DATA_HOME", folder.c_str(), 1); }

    // The program as main starts it, from `folder`, without sound and with boxes recorded.
    std::unique_ptr<Program> startIn(const fs::path& folder) {
        fs::current_path(folder);
        ProgramOptions options;
        options.drive = cue.c_str();
        options.sound = false;
        options.boxes = &boxes;
        auto program = std::make_unique<Program>(options);
        program->start();
        return program;
    }

    // Programs `tracks` and presses Play, which remembers the order.
    static void ProgramAndPlay(Program& program, std::initializer_list<int> tracks) {
        for (int track : tracks) program.vantor().Command1Click(track);
        program.vantor().Command4Click();
    }

    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempFolder disc;
    TempFolder data;
    TempFolder first;
    TempFolder second;
    std::string cue;
    FakeMessageBoxes boxes;
    fs::path savedFolder = fs::current_path();
    std::optional<std::string> savedXdg;
};

TEST_F(ProgramStore, SecondStartFromAnotherFolderPlaysTheOrderProgrammedInTheFirst) {
    {
        auto program = startIn(first.path());
        ASSERT_EQ(program->vantor().form().Label2.caption, "") << "a new disc: nothing remembered";
        ProgramAndPlay(*program, {3, 1});
        EXPECT_EQ(program->vantor().form().Label8.caption, "3");
    }
    const fs::path store = data.path() / "cd-vantor" / kStore;
    ASSERT_TRUE(fs::exists(store));
    EXPECT_FALSE(first.exists(kStore)) << "nothing is left in the start folder";

    auto program = startIn(second.path());
    const VantorForm& form = program->vantor().form();
    EXPECT_EQ(form.Label2.caption, "  3- 1");
    program->vantor().Command4Click();
    EXPECT_EQ(form.Label8.caption, "3") << "the first entry of the remembered order plays";
    EXPECT_EQ(program->vantor().state().PlayState, 1);
    EXPECT_FALSE(second.exists(kStore));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ProgramStore, StoreLeftInTheStartFolderIsTakenOverOnce) {
    // A store as an earlier version left it in the folder it was started from: made here by a
    // run with another data folder, so it holds this disc's real key.
    TempFolder scratch;
    useDataFolder(scratch.path());
    { ProgramAndPlay(*startIn(second.path()), {2, 3}); }
    const std::string old = Bytes(scratch.path() / "cd-vantor" / kStore);
    first.write(kStore, old);
    useDataFolder(data.path());
    const fs::path store = data.path() / "cd-vantor" / kStore;
    const std::string said = "cd-vantor: the play orders remembered in " +
                             (first.path() / kStore).string() + " are kept in " + store.string() +
                             " from now on\n";

    ::testing::internal::CaptureStderr();
    {
        auto program = startIn(first.path());
        EXPECT_EQ(program->vantor().form().Label2.caption, "  2- 3");
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(err, said), 1) << err;
    EXPECT_EQ(Bytes(store), old);
    EXPECT_EQ(first.read(kStore), old) << "the old file stays as it was";

    // Started there again, after the old file has changed: the data folder's store is used, and
    // nothing is taken over or said.
    first.write(kStore, old.substr(0, 8) + "  1\r\n");
    ::testing::internal::CaptureStderr();
    {
        auto program = startIn(first.path());
        EXPECT_EQ(program->vantor().form().Label2.caption, "  2- 3");
    }
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(err, "cd-vantor: the play orders"), 0) << err;
    EXPECT_EQ(Bytes(store), old);
}

TEST_F(ProgramStore, DataFolderThatCannotBeWrittenPlaysOnAndSaysSoOnce) {
    data.write("cd-vantor", "a file where the folder should be");
    auto program = startIn(first.path());
    ProgramAndPlay(*program, {2});
    EXPECT_EQ(program->vantor().form().Label8.caption, "2") << "it plays on";
    program->vantor().cdstopClick();
    ProgramAndPlay(*program, {3});

    QTest::qWait(50);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, kDefaultTitle);
    EXPECT_EQ(boxes.shown[0].text, "New play orders cannot be kept: " +
                                       (data.path() / "cd-vantor").string() + " is not a folder.");
    EXPECT_FALSE(first.exists(kStore));
}

// Records, with each box, whether the player's window was on the screen when it came.
class BoxesAfterTheWindow : public FakeMessageBoxes {
public:
    void show(const std::string& text, const std::string& title) override {
        windowUp.push_back(window != nullptr && window->isVisible() &&
                           window->windowHandle() != nullptr &&
                           window->windowHandle()->isExposed());
        FakeMessageBoxes::show(text, title);
    }
    QWidget* window = nullptr;
    std::vector<bool> windowUp;
};

// A start with a remembered order saves it again (it goes first in the store): when that save
// is lost, the start goes on as ever and the window comes up, and the box says why only then,
// from the event loop, never from within the start.
TEST_F(ProgramStore, RememberedOrderThatCannotBeSavedAgainSaysSoOnlyOnceTheWindowIsUp) {
    { ProgramAndPlay(*startIn(first.path()), {3, 1}); }
    const fs::path store = data.path() / "cd-vantor" / kStore;
    const std::string remembered = Bytes(store);
    fs::permissions(store, fs::perms::owner_read | fs::perms::group_read);

    BoxesAfterTheWindow afterWindow;
    fs::current_path(second.path());
    ProgramOptions options;
    options.drive = cue.c_str();
    options.sound = false;
    options.boxes = &afterWindow;
    Program program(options);
    afterWindow.window = &program.window();
    program.start();
    EXPECT_TRUE(afterWindow.shown.empty()) << "the start waited for a box";
    EXPECT_EQ(program.vantor().form().Label2.caption, "  3- 1");

    EXPECT_TRUE(QTest::qWaitFor([&] { return !afterWindow.shown.empty(); }));
    ASSERT_EQ(afterWindow.shown.size(), 1u);
    EXPECT_EQ(afterWindow.windowUp, std::vector<bool>{true});
    EXPECT_EQ(afterWindow.shown[0].text,
              "New play orders cannot be kept: " + store.string() + ": it is marked read-only.");
    program.vantor().Command4Click();
    EXPECT_EQ(program.vantor().form().Label8.caption, "3") << "it plays on";
    program.vantor().cdstopClick();
    ProgramAndPlay(program, {2});
    QTest::qWait(50);
    EXPECT_EQ(afterWindow.shown.size(), 1u) << "once a run";
    EXPECT_EQ(Bytes(store), remembered);
}

}  // namespace
}  // namespace vantor
