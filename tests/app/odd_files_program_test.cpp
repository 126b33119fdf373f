// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main builds it, with a pipe, a folder or a device where a file should be: the
// sheet, the BIN (also swapped in while the disc plays, as `rm demo.bin; mkfifo demo.bin` did),
// the store. Each of these hung the window for good; now the window answers and says why.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Program.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/OddFiles.h"
#include "fakes/TempFolder.h"
#include "fakes/TestApplication.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The kinds that stand in for a file here: a pipe (waits for a writer), a folder, and a device.
std::vector<OddFile> Kinds() {
    std::vector<OddFile> kinds;
    for (const OddFile& odd : OddFiles()) {
        const std::string kind = odd.kind;
        if (kind == "a pipe" || kind == "a folder" || kind.starts_with("a character device") ||
            kind.starts_with("a block device"))
            kinds.push_back(odd);
    }
    return kinds;
}

// Writes a two-track sheet of 4 and 3 seconds into `disc`, and its BIN unless told not to.
void WriteDisc(const TempFolder& disc, bool withBin = true) {
    disc.write("disc.cue",
               "FILE \"disc.bin\" BINARY\n"
               "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
               "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n");
    if (withBin)
        disc.write("disc.bin", std::string(7 * kFramesPerSecond * kBytesPerFrame, '\0'));
}

class OddFilesProgram : public ::testing::Test {
protected:
    OddFilesProgram() {
        TestApplication();
        Program::NameApplication();
        if (const char* value = std::getenv("XDG_DATA_HOME"))
            savedXdg = value;
        UseDataFolder(data.path());
    }
    ~OddFilesProgram() override {
        if (savedXdg)
            ::setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    static void UseDataFolder(const fs::path& folder) {
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }

    // The program as main starts it on the sheet `cue`, without sound and with boxes recorded.
    std::unique_ptr<Program> start(const std::string& cue) {
        ProgramOptions options;
        options.drive = cue.c_str();
        options.sound = false;
        options.boxes = &boxes;
        ::testing::internal::CaptureStderr();
        auto program = std::make_unique<Program>(options);
        program->start();
        ::testing::internal::GetCapturedStderr();
        return program;
    }

    TempFolder data;
    FakeMessageBoxes boxes;
    std::optional<std::string> savedXdg;
};

TEST_F(OddFilesProgram, ASheetOrBinThatIsNoRegularFileStartsWithNoDiscSayingWhy) {
    for (const char* role : {"disc.cue", "disc.bin"}) {
        for (const OddFile& odd : Kinds()) {
            SCOPED_TRACE(odd.kind + std::string(" as ") + role);
            TempFolder disc;
            if (std::string(role) == "disc.bin")
                WriteDisc(disc, false);
            if (!odd.make(disc.path(role))) {
                GTEST_LOG_(INFO) << "this machine has no " << odd.kind << ": case skipped";
                continue;
            }
            auto program = start(disc.path("disc.cue"));
            EXPECT_THAT(program->vantor().form().noDiscReason, HasSubstr(odd.reason));
            program->vantor().Timer1Tick();  // and the window's tick answers too
            EXPECT_THAT(program->vantor().form().noDiscReason, HasSubstr(odd.reason));
        }
    }
}

TEST_F(OddFilesProgram, ABinReplacedByAPipeWhilePlayingTakesTheDiscAwaySayingWhy) {
    TempFolder disc;
    WriteDisc(disc);
    auto program = start(disc.path("disc.cue"));
    program->vantor().Command4Click();
    ASSERT_EQ(program->vantor().state().PlayState, 1) << "playing";
    fs::remove(disc.path() / "disc.bin");
    ASSERT_EQ(::mkfifo(disc.path("disc.bin").c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    // Ticks as the window's timer runs them: each its own event, looking at the disc anew.
    for (int tick = 0; tick < 2; ++tick)
        program->window().run([&] { program->vantor().Timer1Tick(); });
    ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(program->vantor().form().noDiscReason,
                HasSubstr("cannot open 'disc.bin': it is a pipe (not a regular file)"));
    EXPECT_EQ(program->vantor().state().PlayState, 0);
}

TEST_F(OddFilesProgram, AStoreThatIsNoRegularFileStartsAndTheFirstSaveSaysWhy) {
    TempFolder disc;
    WriteDisc(disc);
    for (const OddFile& odd : Kinds()) {
        SCOPED_TRACE(odd.kind);
        TempFolder folder;
        UseDataFolder(folder.path());
        fs::create_directory(folder.path() / "cd-vantor");
        if (!odd.make((folder.path() / "cd-vantor" / "cd-vantor.dat").string())) {
            GTEST_LOG_(INFO) << "this machine has no " << odd.kind << ": case skipped";
            continue;
        }
        boxes.shown.clear();
        auto program = start(disc.path("disc.cue"));
        program->vantor().Command1Click(2);
        program->vantor().Command4Click();
        EXPECT_EQ(program->vantor().form().Label8.caption, "2") << "it plays";
        // The box comes from the event loop, once the window is up.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !boxes.shown.empty(); }));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_THAT(boxes.shown[0].text, HasSubstr("New play orders cannot be kept: "));
        EXPECT_THAT(boxes.shown[0].text, HasSubstr(odd.reason));
    }
}

}  // namespace
}  // namespace vantor
