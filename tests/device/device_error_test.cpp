// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "audio/CountingAudioOutput.h"
#include "device/DeviceError.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/ManualClock.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

// Checks how the reason a disc cannot be read ends up in a device's reply. NoDiscText joins the
// reason to a fixed sentence, replaces characters and limits the length; DeviceReplyText uses it
// for NoDisc and leaves the reason out for PastEnd. The last test sends commands through
// MciChannel to a StandInDevice over an ImageDisc whose sheet names an absent file, so the same
// text is seen as a command's reply.
TEST(NoDiscText, CarriesTheReasonAsAReplyMayHoldIt) {
    const std::string base = "There is no readable audio disc in the drive";
    const struct {
        const char* name;
        std::string reason;
        std::string text;
    } cases[] = {
        {"no reason", "", base},
        {"a plain reason", "the drive is empty", base + ": the drive is empty"},
        {"commas and double quotes", "/a.cue:1: cannot open \"a, b.bin\": no such file",
         base + ": /a.cue:1: cannot open 'a; b.bin': no such file"},
        {"bytes that are not printable", std::string("x\x01y\nz\xFF"),
         base + R"(: x\x01y\x0Az\xFF)"},
        {"letters beyond ASCII stay", "caf\xC3\xA9.flac", base + ": caf\xC3\xA9.flac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NoDiscText(c.reason), c.text);
    }
}

TEST(DeviceReplyText, OnlyNoDiscSaysTheReasonTheDiscGave) {
    EXPECT_EQ(DeviceReplyText(DeviceError::NoDisc, "the drive is empty"),
              NoDiscText("the drive is empty"));
    EXPECT_EQ(DeviceReplyText(DeviceError::NoDisc, ""), NoDiscText(""));
    EXPECT_EQ(DeviceReplyText(DeviceError::PastEnd, "the drive is empty"),
              DeviceErrorText(DeviceError::PastEnd));
}

TEST(NoDiscText, IsCutTo255BytesWithoutCuttingALetter) {
    const std::string prefix = "There is no readable audio disc in the drive: ";
    // One byte short of 255 in ASCII, then a two-byte letter that would end past it.
    const std::string reason = std::string(255 - prefix.size() - 1, 'a') + "\xC3\xA9" + "more";
    const std::string text = NoDiscText(reason);
    EXPECT_EQ(text, prefix + std::string(255 - prefix.size() - 1, 'a'));
    // With one-byte letters the limit is reached exactly: 46 + 209 = 255.
    EXPECT_EQ(NoDiscText(std::string(1000, 'b')).size(), 255u);
}

TEST(NoDiscText, IsTheDevicesAnswerForABrokenImage) {
    TempFolder folder;
    // Only the sheet is written, never the file it names. The comma and quotes in the message must
    // then pass through the same replacement.
    folder.write("disc.cue", "FILE \"a, b.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    std::ostringstream messages;
    auto disc = std::make_shared<ImageDisc>(folder.path("disc.cue"), messages);
    ManualClock clock;
    CountingAudioOutput output(clock);
    StandInDevice device(disc, output);
    MciChannel channel(device);
    channel.send("open cdaudio alias cd");

    const std::string reply = channel.send("status cd length");
    // The 1 is the sheet's FILE line. The folder's path is expected unchanged, so it must hold no
    // comma or double quote.
    EXPECT_EQ(reply, "There is no readable audio disc in the drive: " + folder.path("disc.cue") +
                         ":1: cannot open 'a; b.bin': no such file");
    EXPECT_EQ(channel.send("play cd"), reply);
    EXPECT_EQ(channel.send("seek cd to 7"), reply);
    // Other errors keep their own texts.
    EXPECT_EQ(channel.send("set cd time format frames"), "Unsupported time format");
}

}  // namespace
}  // namespace vantor
