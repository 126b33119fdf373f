// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "device/DeviceError.h"
#include "fakes/PlaybackRig.h"

namespace vantor {
namespace {

// A disc change is seen by whichever command looks at the drive first: the monitor's tick, or a
// command of the user's that comes before it, while the drive plays, is paused, stopped, or holds
// no disc. Whichever it is, the window is rebuilt for the disc now in the drive at the latest at
// the next tick, and is then left alone; it never goes on showing a list playing over a drive that
// has stopped. The hard case is another disc exactly as long as the one before: the window knows
// a disc by its length.

const std::vector<std::int64_t> kFirstDisc = {10, 20, 30};  // 01:00:00

struct Change {
    const char* name;
    bool emptyBefore;                 // the drive holds no disc at load
    std::vector<std::int64_t> after;  // seconds per track; empty: no disc
    std::string discId;               // "status cd length" for the disc after
};

struct Mode {
    const char* name;
    std::function<void(PlaybackRig&)> reach;
};

struct FirstLook {
    const char* name;
    std::function<void(PlaybackRig&)> run;
};

const std::string kEmptyDrive = NoDiscText("the drive is empty");

const Change kChanges[] = {
    {"another disc as long", false, {30, 30}, "01:00:00"},
    {"another disc of another length", false, {20, 25}, "00:45:00"},
    {"the same disc again", false, kFirstDisc, "01:00:00"},
    {"the disc taken out", false, {}, kEmptyDrive},
    {"a disc put into the empty drive", true, kFirstDisc, "01:00:00"},
};

// Ticks of the monitor, 500 ms apart, while the list plays.
void Ticks(PlaybackRig& rig, int count) {
    for (int i = 0; i < count; ++i) rig.tick();
}

const Mode kModes[] = {
    {"not started", [](PlaybackRig&) {}},
    {"playing",
     [](PlaybackRig& rig) {
         rig.vantor.Command4Click();
         Ticks(rig, 3);
     }},
    {"paused",
     [](PlaybackRig& rig) {
         rig.vantor.Command4Click();
         Ticks(rig, 3);
         rig.vantor.cdpauseClick();
     }},
    {"stopped by the menu",
     [](PlaybackRig& rig) {
         rig.vantor.Command4Click();
         Ticks(rig, 3);
         rig.vantor.cdstopClick();
     }},
    {"past the end of the list",
     [](PlaybackRig& rig) {
         rig.vantor.Command4Click();
         Ticks(rig, 125);  // the disc lasts 60 s
     }},
    {"Play pressed", [](PlaybackRig& rig) { rig.vantor.Command4Click(); }},
};

constexpr double kMiddleOfTheBar = VantorForm::Picture1Width / 2;

const FirstLook kFirstLooks[] = {
    {"the tick", [](PlaybackRig&) {}},
    {"Play", [](PlaybackRig& rig) { rig.vantor.Command4Click(); }},
    {"track button 2", [](PlaybackRig& rig) { rig.vantor.Command1Click(2); }},
    {"Pause or Resume", [](PlaybackRig& rig) { rig.vantor.cdpauseClick(); }},
    {"Stop", [](PlaybackRig& rig) { rig.vantor.cdstopClick(); }},
    {"a click on the bar", [](PlaybackRig& rig) { rig.vantor.Picture1MouseDown(kMiddleOfTheBar); }},
    {"Reset saved song preferences", [](PlaybackRig& rig) { rig.vantor.resjustClick(2); }},
    {"Reset just for playing now", [](PlaybackRig& rig) { rig.vantor.resjustClick(0); }},
    {"a remote asking the position", [](PlaybackRig& rig) { rig.vantor.positionReply(); }},
    // Two commands before the tick: a stop after the change was seen, or before anything else.
    {"track button 2, then Stop",
     [](PlaybackRig& rig) {
         rig.vantor.Command1Click(2);
         rig.vantor.cdstopClick();
     }},
    {"track button 2, then a click on the bar",
     [](PlaybackRig& rig) {
         rig.vantor.Command1Click(2);
         rig.vantor.Picture1MouseDown(kMiddleOfTheBar);
     }},
    {"Play, then Stop",
     [](PlaybackRig& rig) {
         rig.vantor.Command4Click();
         rig.vantor.cdstopClick();
     }},
    {"Stop, then Play",
     [](PlaybackRig& rig) {
         rig.vantor.cdstopClick();
         rig.vantor.Command4Click();
     }},
    {"Reset, then Play",
     [](PlaybackRig& rig) {
         rig.vantor.resjustClick(2);
         rig.vantor.Command4Click();
     }},
};

// The window says a list is playing: a track's number beside "Playing track", its times running.
bool ShowsPlaying(PlaybackRig& rig) {
    return rig.state().PlayState == 1 && rig.state().HoldFlag == 0 && rig.form().Label1.visible;
}

// The number of the track the drive is in, as the window writes it; what the drive says when it
// cannot tell.
std::string TrackPlaying(PlaybackRig& rig) {
    std::string tmsf = rig.channel.send("status cd position");
    if (tmsf.size() < 2 || std::isdigit(static_cast<unsigned char>(tmsf[0])) == 0)
        return tmsf;
    return std::to_string(std::stoi(tmsf.substr(0, 2)));
}

int Count(const std::vector<std::string>& commands, const std::string& command) {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

std::vector<std::string> Numbered(std::size_t count) {
    std::vector<std::string> captions;
    for (std::size_t i = 1; i <= count; ++i) captions.push_back(std::to_string(i));
    return captions;
}

TEST(DiscChange, TheWindowRescansAtTheLatestAtTheNextTickWhoeverSeesTheChangeFirst) {
    for (const Change& change : kChanges) {
        for (const Mode& mode : kModes) {
            for (const FirstLook& look : kFirstLooks) {
                SCOPED_TRACE(std::string(change.name) + ", " + mode.name + ", seen first by " +
                             look.name);
                PlaybackRig rig(change.emptyBefore ? std::vector<std::int64_t>{} : kFirstDisc);
                rig.vantor.FormLoad();
                mode.reach(rig);

                rig.disc.insert(PlaybackRig::Frames(change.after));
                look.run(rig);
                rig.tick();

                // Rebuilt for the disc now in the drive, and not playing, like the drive.
                const VantorForm& form = rig.form();
                EXPECT_EQ(rig.state().DiscId, change.discId);
                EXPECT_EQ(rig.state().PlayState, 0);
                EXPECT_EQ(form.Command3.caption, "<");
                EXPECT_EQ(VisibleCaptions(form), Numbered(change.after.size()));
                EXPECT_EQ(form.Label6.visible, change.after.empty());
                EXPECT_FALSE(rig.playing());

                // Rebuilt for good: the next tick does not scan again.
                rig.channel.clear();
                rig.tick();
                EXPECT_EQ(Count(rig.channel.commands(), "seek cd to 52:00"), 0);
                EXPECT_EQ(rig.state().DiscId, change.discId);

                if (change.after.empty())
                    continue;
                // And Play plays the disc now in the drive, showing the track it plays.
                rig.vantor.Command4Click();
                rig.tick();
                EXPECT_TRUE(rig.playing());
                EXPECT_TRUE(ShowsPlaying(rig));
                EXPECT_EQ(form.Label8.caption, TrackPlaying(rig));
            }
        }
    }
}

}  // namespace
}  // namespace vantor
