// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever a user puts in place of a file a disc is made of (a pipe, a folder, a device, a socket,
// a link to nothing or a loop of links), the disc answers at once: no disc, saying why. Each
// file's role is tried through the source the program opens (OpenDiscOffThread), so that a hang
// anywhere below, in our readers, libsndfile or libcdio, holds up this test.

#include <gtest/gtest.h>

#include <string>

#include "disc/DiscModule.h"
#include "fakes/CdioImageFiles.h"
#include "fakes/OddFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

constexpr const char* kTrack = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";

struct Role {
    const char* name;
    const char* oddName;  // the file made odd, in the folder
    // Writes the other files; returns the path the program is given.
    std::string (*prepare)(const TempFolder& folder);
    // The problem said, given the odd file's path and its reason.
    std::string (*problem)(const TempFolder& folder, const OddFile& odd);
};

const Role kRoles[] = {
    {"the sheet", "disc.cue", [](const TempFolder& f) { return f.path("disc.cue"); },
     [](const TempFolder& f, const OddFile& odd) {
         const std::string reason = odd.reason;
         return f.path("disc.cue") + ": " +
                (reason == "it is a folder" ? "it is a folder, not a CUE sheet"
                                            : "cannot open the CUE sheet: " + reason);
     }},
    {"the BIN", "a.bin",
     [](const TempFolder& f) {
         f.write("disc.cue", std::string("FILE \"a.bin\" BINARY\n") + kTrack);
         return f.path("disc.cue");
     },
     [](const TempFolder& f, const OddFile& odd) {
         return f.path("disc.cue") + ":1: cannot open \"a.bin\": " + odd.reason;
     }},
    {"the sound file", "a.wav",
     [](const TempFolder& f) {
         f.write("disc.cue", std::string("FILE \"a.wav\" WAVE\n") + kTrack);
         return f.path("disc.cue");
     },
     [](const TempFolder& f, const OddFile& odd) {
         return f.path("disc.cue") + ":1: cannot open \"a.wav\": " + odd.reason;
     }},
    {"the TOC", "disc.toc", [](const TempFolder& f) { return f.path("disc.toc"); },
     [](const TempFolder& f, const OddFile& odd) {
         const std::string reason = odd.reason;
         return f.path("disc.toc") + ": " +
                (reason == "it is a folder" ? "it is a folder, not a TOC file"
                                            : "cannot open the TOC file: " + reason);
     }},
    {"the file a TOC names", "a.bin",
     [](const TempFolder& f) {
         f.write("disc.toc", cdioimages::TocOf("a.bin", {300}));
         return f.path("disc.toc");
     },
     [](const TempFolder& f, const OddFile& odd) {
         return f.path("disc.toc") + ": line 4: cannot open \"a.bin\": " + odd.reason;
     }},
    {"the NRG", "disc.nrg", [](const TempFolder& f) { return f.path("disc.nrg"); },
     [](const TempFolder& f, const OddFile& odd) {
         return "cannot open the disc image " + f.path("disc.nrg") + ": " + odd.reason;
     }},
};

TEST(OddFiles, EachFileOfAnImageThatIsNoRegularFileIsNoDiscSayingWhy) {
    for (const Role& role : kRoles) {
        for (const OddFile& odd : OddFiles()) {
            SCOPED_TRACE(std::string(odd.kind) + " as " + role.name);
            TempFolder folder;
            if (!odd.make(folder.path(role.oddName))) {
                GTEST_LOG_(INFO) << "this machine has no " << odd.kind << ": case skipped";
                continue;
            }
            const std::string drive = role.prepare(folder);
            ::testing::internal::CaptureStderr();
            auto source = OpenDiscOffThread(drive.c_str());
            EXPECT_FALSE(source->layout().has_value());
            EXPECT_EQ(source->problem(), role.problem(folder, odd));
            ::testing::internal::GetCapturedStderr();
        }
    }
}

TEST(OddFiles, ADriveThatIsNoBlockDeviceIsNoDriveSayingWhy) {
    const struct {
        const char* kind;
        std::string (*make)(const TempFolder& folder);  // the path given as the drive
    } cases[] = {
        {"a pipe",
         [](const TempFolder& f) {
             ::mkfifo(f.path("sr0").c_str(), 0600);
             return f.path("sr0");
         }},
        {"a socket",
         [](const TempFolder& f) {
             oddfiles::Socket(f.path("sr0"));
             return f.path("sr0");
         }},
        {"a character device", [](const TempFolder&) { return std::string("/dev/null"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TempFolder folder;
        const std::string drive = c.make(folder);
        auto source = OpenDiscOffThread(drive.c_str());
        EXPECT_FALSE(source->layout().has_value());
        EXPECT_EQ(source->problem(),
                  "no CD drive at " + drive + ": it is not a drive (a block device)");
    }
}

}  // namespace
}  // namespace vantor
