// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the disc: the drive list, picking a drive, drives plugged in and out, the tray, the
// recent images, drops, the drive to start with and the reading speed, through the fakes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "disc/CdioDisc.h"
#include "fakes/FakeCdio.h"
#include "fakes/FakeDiscMemory.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/PlaybackRig.h"
#include "fakes/TempFolder.h"
#include "player/remote/DiscChoice.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// changed() lowers the flag as it reports it, so one raised flag gives one true answer. A test has
// to raise it again before every afterEvent() that should read the drives anew.
struct FlagWatch : DeviceWatch {
    bool changed() override { return std::exchange(flag, false); }
    bool flag = false;
};

// A player on a fake drive: the choice's disc is FakeCdio's, its drive list read at once.
struct ChoiceRig {
    // With no path given, the fake disc is opened as "/dev/fake" while the choice is told "", its
    // word for the default drive. The disc must be opened before the choice is built, since the
    // parts take *disc, and inUse is moved from only in the last argument, after its other use.
    explicit ChoiceRig(std::string inUse = "") {
        cdio.state->toc = AudioToc({0, 300}, 900);
        disc = cdio.open(inUse.empty() ? "/dev/fake" : inUse);
        choice = std::make_unique<DiscChoice>(
            DiscChoice::Parts{rig.vantor, *disc, memory, dialogs, rig.boxes, listing, watch,
                              [this](const std::function<void()>& handlers) {
                                  // The handlers run to their end before the count goes up, so
                                  // events tells how many batches were completed.
                                  handlers();
                                  ++events;
                              },
                              [this](const std::string& path) { changed.push_back(path); }},
            std::move(inUse));
    }
    // Replaces only what the next reading will find. The menus keep the old list until the watch
    // flag is raised and afterEvent() is called. The lock is the one that guards the fake's shared
    // state.
    void setDrives(std::vector<std::pair<std::string, std::optional<DriveModel>>> drives) {
        std::lock_guard lock(cdio.state->mutex);
        cdio.state->drives = std::move(drives);
    }
    // Flattens the drive menu into strings, so one comparison checks the order, the captions and
    // which item is checked.
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const DiscMenuItem& item : choice->menus().drives)
            out.push_back(item.caption + (item.checked ? " [x]" : ""));
        return out;
    }

    PlaybackRig rig{{30, 20}};
    FakeCdio cdio;
    std::shared_ptr<CdioDisc> disc;
    FakeDiscMemory memory;
    FakePlannerDialogs dialogs;
    FlagWatch watch;
    // The opener holds its own share of the fake's state, so drives set later are seen by the next
    // reading. The work runs on the calling thread, so a reading is finished when the call that
    // started it returns.
    DriveListing listing{[state = cdio.state] { return std::make_unique<FakeCdio::Opener>(state); },
                         [](const std::function<void()>& work) { work(); }};
    int events = 0;
    // Each path handed to the change callback, in order; an empty list means that the disc in use
    // was never switched.
    std::vector<std::string> changed;
    // Declared last so that it is destroyed first: its destructor still sets the drive's speed,
    // and needs the disc and the other parts alive for that.
    std::unique_ptr<DiscChoice> choice;
};

TEST(DiscChoiceDrives, EachDriveOnceByItsRealPathWithItsModelAndTheOneInUseChecked) {
    // Two names of one device node, as /dev/cdrom and /dev/sr0 are, and another node.
    TempFolder dev;
    // /dev/null and /dev/zero are real device nodes, so links resolve here without any optical
    // drive in the machine.
    fs::create_symlink("/dev/null", dev.path("cdrom"));
    fs::create_symlink("/dev/null", dev.path("sr0"));
    ChoiceRig choice(dev.path("cdrom"));
    // Three entries but two nodes: both links resolve to /dev/null and must merge into one menu
    // item, leaving two.
    choice.setDrives({{dev.path("cdrom"), DriveModel{"HL-DT-ST", "DVD&RW GH24"}},
                      {dev.path("sr0"), DriveModel{"HL-DT-ST", "DVD&RW GH24"}},
                      {"/dev/zero", std::nullopt}});
    choice.watch.flag = true;
    EXPECT_TRUE(choice.choice->afterEvent(false));
    // The model's single "&" is doubled, since a menu would take a lone one as the mark of a
    // shortcut key. The drive without a model is shown by its path alone. The check mark is found
    // although the choice was given the link and not the real path.
    EXPECT_EQ(choice.captions(),
              (std::vector<std::string>{"HL-DT-ST DVD&&RW GH24 (/dev/null) [x]", "/dev/zero"}));
    EXPECT_EQ(choice.cdio.state->modelsAsked, (std::vector<std::string>{"/dev/null", "/dev/zero"}))
        << "each drive opened once";
    EXPECT_TRUE(choice.choice->menus().ejectEnabled);

    // The index counts the merged menu items, not the three raw entries, so 1 is /dev/zero.
    choice.choice->pickDrive(1);
    EXPECT_EQ(choice.changed, std::vector<std::string>{"/dev/zero"});
    EXPECT_EQ(choice.memory.drivePath, "/dev/zero");
    // The check mark moves with the pick alone; the watch flag was not raised again.
    EXPECT_EQ(choice.captions().back(), "/dev/zero [x]");
    EXPECT_EQ(choice.events, 1) << "one event: the disc change, the window rebuilt";
    EXPECT_TRUE(choice.memory.recentPaths.empty()) << "a drive is no recent image";

    choice.choice->pickDrive(7);  // not there: nothing
    EXPECT_EQ(choice.changed.size(), 1U);
}

TEST(DiscChoiceDrives, ADrivePluggedInAndOutIsListedAndGoneWithinOneTick) {
    ChoiceRig choice;
    choice.setDrives({{"/dev/sr0", DriveModel{"A", "One"}}});
    choice.watch.flag = true;
    ASSERT_TRUE(choice.choice->afterEvent(false));
    // The rig was given no path, so the default drive is in use, and the one drive listed carries
    // the check mark.
    EXPECT_EQ(choice.captions(), (std::vector<std::string>{"A One (/dev/sr0) [x]"}));

    choice.setDrives({{"/dev/sr0", DriveModel{"A", "One"}}, {"/dev/sr1", DriveModel{"B", "Two"}}});
    // The fake already has the second drive, but the flag went down in the previous call, so the
    // menus stay as they were.
    EXPECT_FALSE(choice.choice->afterEvent(false)) << "no change seen: the list is not read again";
    choice.watch.flag = true;
    EXPECT_TRUE(choice.choice->afterEvent(false));
    EXPECT_EQ(choice.captions().size(), 2U);

    choice.setDrives({{"/dev/sr0", DriveModel{"A", "One"}}});
    choice.watch.flag = true;
    EXPECT_TRUE(choice.choice->afterEvent(false));
    EXPECT_EQ(choice.captions(), (std::vector<std::string>{"A One (/dev/sr0) [x]"}));
}

TEST(DiscChoiceDrives, AReadingAskedForDuringOneIsDoneAgainAfterIt) {
    // Holds the work instead of running it, so the test decides when a reading takes place.
    std::vector<std::function<void()>> started;
    auto state = std::make_shared<FakeCdio::State>();
    state->drives = {{"/dev/sr0", std::nullopt}};
    DriveListing listing([state] { return std::make_unique<FakeCdio::Opener>(state); },
                         [&](std::function<void()> work) { started.push_back(std::move(work)); });
    listing.refresh();
    listing.refresh();  // a drive came while the first reading runs
    ASSERT_EQ(started.size(), 1U) << "one reading at a time";
    state->drives.emplace_back("/dev/sr1", std::nullopt);
    // Both requests are served within this one call; nothing else has to be started before the
    // list can be taken.
    started[0]();
    const auto list = listing.take();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2U) << "the second reading saw the new drive";
    // take() hands a finished list over once; with no further reading it has nothing to give.
    EXPECT_FALSE(listing.take());
}

TEST(DiscChoiceTray, EjectStopsAsStopDoesThenOpensTheTrayWithTheDiscsOwnHandle) {
    ChoiceRig choice("/dev/sr0");
    // Play first, so that the eject meets a running player and a disc whose layout has been read.
    choice.rig.vantor.Command4Click();
    ASSERT_TRUE(choice.rig.playing());
    ASSERT_TRUE(choice.disc->layout());

    choice.choice->eject();
    EXPECT_FALSE(choice.rig.playing()) << "stopped as the Stop menu stops";
    EXPECT_EQ(choice.cdio.state->ejects, 1);
    EXPECT_EQ(choice.cdio.state->handlesAtEject, 1) << "no other handle open on the drive";
    EXPECT_FALSE(choice.disc->layout()) << "the disc has gone";
    EXPECT_TRUE(choice.rig.boxes.shown.empty());

    // Open now: a second Eject closes it, whether the drive tells or the program remembers.
    for (const bool tells : {true, false}) {
        SCOPED_TRACE(tells);
        choice.cdio.state->tellsTray = tells;
        const int closes = choice.cdio.state->closes;
        choice.choice->eject();
        EXPECT_EQ(choice.cdio.state->closes, closes + 1);
        choice.choice->eject();  // and opens it again
    }
    // One eject before the loop and one in each of its two passes: 1 + 2 = 3.
    EXPECT_EQ(choice.cdio.state->ejects, 3);
}

TEST(DiscChoiceTray, ADriveThatRefusesGivesItsReasonAndNothingElseChanges) {
    ChoiceRig choice("/dev/sr0");
    // The layout and generation are taken before the attempt; equal values afterwards show that a
    // refused eject does not count as a disc change.
    const auto before = choice.disc->layout();
    const std::uint64_t generation = choice.disc->generation();
    choice.cdio.state->refuseTray = Problem{Failure::Busy, "the drive is locked"};
    choice.choice->eject();
    ASSERT_EQ(choice.rig.boxes.shown.size(), 1U);
    // The fake's reason begins with a small letter, the box shows it as a sentence with a capital.
    EXPECT_NE(choice.rig.boxes.shown[0].text.find("The drive is locked"), std::string::npos)
        << choice.rig.boxes.shown[0].text;
    EXPECT_EQ(choice.disc->layout(), before);
    EXPECT_EQ(choice.disc->generation(), generation);
    EXPECT_EQ(choice.cdio.state->ejects, 0);
}

TEST(DiscChoiceTray, AnImageHasNoEject) {
    TempFolder folder;
    folder.write("a.cue", "");
    ChoiceRig choice(folder.path("a.cue"));
    EXPECT_FALSE(choice.choice->menus().ejectEnabled);
    // Called directly, past the disabled menu item: eject() itself must hold back, without even
    // starting an event batch.
    choice.choice->eject();
    EXPECT_EQ(choice.cdio.state->ejects, 0);
    EXPECT_EQ(choice.events, 0);
}

TEST(DiscChoiceSpeed, QuietWhilePlayingFullAtStopAndAtTheEndARefusingDriveLeftAlone) {
    {
        ChoiceRig choice("/dev/sr0");
        choice.memory.playingSpeed = 6;
        choice.choice->afterEvent(false);
        EXPECT_TRUE(choice.cdio.state->speeds.empty()) << "left alone until it plays";
        // The argument says whether the player is playing. The speed is sent only when that
        // changes, so the second true adds nothing: true, true, false gives 6 and then kFullSpeed.
        choice.choice->afterEvent(true);
        choice.choice->afterEvent(true);
        choice.choice->afterEvent(false);
        EXPECT_EQ(choice.cdio.state->speeds, (std::vector<int>{6, kFullSpeed}));
        choice.choice->afterEvent(true);
        // Destroying the choice while it still plays must give the drive its full speed back,
        // hence the fourth entry.
        choice.choice.reset();  // the end
        EXPECT_EQ(choice.cdio.state->speeds, (std::vector<int>{6, kFullSpeed, 6, kFullSpeed}));
    }
    ChoiceRig refusing("/dev/sr0");
    refusing.cdio.state->refusesSpeed = true;
    refusing.choice->afterEvent(true);
    EXPECT_TRUE(refusing.disc->layout()) << "it plays on at its own speed";
}

TEST(DiscChoiceRecent, NewestFirstEightAtMostOnceEachAndAGoneImageDisabledThenDropped) {
    TempFolder folder;
    std::vector<std::string> images;
    for (int i = 0; i < 10; ++i) {
        images.push_back(folder.path("disc" + std::to_string(i) + ".cue"));
        folder.write("disc" + std::to_string(i) + ".cue", "");
    }
    ChoiceRig choice;
    // Ten images go through a list of eight, so 0 and 1 fall off the end and 9 to 2 remain, newest
    // first.
    for (const std::string& image : images) choice.choice->open(image);
    // Image 5 is already listed, so it moves to the front and nothing is pushed out.
    choice.choice->open(images[5]);
    const std::vector<std::string> expected{images[5], images[9], images[8], images[7],
                                            images[6], images[4], images[3], images[2]};
    EXPECT_EQ(choice.memory.recentPaths, expected);

    fs::remove(images[9]);
    const DiscMenus menus = choice.choice->menus();
    ASSERT_EQ(menus.recent.size(), 8U);
    EXPECT_FALSE(menus.recent[1].enabled);
    EXPECT_TRUE(menus.recent[0].enabled);
    EXPECT_EQ(choice.memory.recentPaths.size(), 8U) << "kept until the list is next saved";
    // The index follows the menu as shown, where the gone image still holds place 1, so 2 is image
    // 8. Opening it saves the list: 8 goes to the front, 9 is dropped, and seven are left.
    choice.choice->openRecent(2);
    EXPECT_EQ(choice.memory.recentPaths,
              (std::vector<std::string>{images[8], images[5], images[7], images[6], images[4],
                                        images[3], images[2]}));
}

TEST(DiscChoiceDrop, TheFirstSheetOrImageOfALocalFileUriElseNothing) {
    // The accepted cases show that %20 is decoded, a trailing CR LF is cut, the ending matches in
    // either case, and the host may be empty or localhost. Of several files the first fitting one
    // wins, so /b.nrg comes before /c.cue. Another scheme, another host or a cut-off escape such
    // as "%2" gives nothing.
    const struct {
        std::vector<std::string> uris;
        std::optional<std::string> opened;
    } cases[] = {
        {{"file:///music/Best%20Of.cue"}, "/music/Best Of.cue"},
        {{"file://localhost/music/a.TOC\r\n"}, "/music/a.TOC"},
        {{"file:///notes.txt", "file:///b.nrg", "file:///c.cue"}, "/b.nrg"},
        {{"file:///notes.txt"}, std::nullopt},
        {{"just some text"}, std::nullopt},
        {{"https://example.org/a.cue"}, std::nullopt},
        {{"file://elsewhere/a.cue"}, std::nullopt},
        {{"file:///a%2"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uris.empty() ? "" : c.uris[0]);
        EXPECT_EQ(DroppedImage(c.uris), c.opened);
    }
    ChoiceRig choice;
    EXPECT_FALSE(choice.choice->acceptsDrop({"some text"}));
    EXPECT_FALSE(choice.choice->drop({"some text"}));
    EXPECT_TRUE(choice.changed.empty());
    EXPECT_TRUE(choice.choice->drop({"file:///x/y.cue"}));
    EXPECT_EQ(choice.changed, std::vector<std::string>{"/x/y.cue"});
}

TEST(DiscChoiceStart, CommandLineThenKeptDriveThenDefaultAGoneOneSaidOnce) {
    TempFolder dev;
    // A plain file is enough for the kept drive, as long as something exists at its path.
    dev.write("sr1", "");
    FakeDiscMemory memory;
    std::ostringstream err;
    memory.drivePath = dev.path("sr1");
    EXPECT_EQ(StartingDisc("/tmp/a.cue", memory, err), "/tmp/a.cue");
    EXPECT_EQ(StartingDisc(nullptr, memory, err), dev.path("sr1"));
    // An empty argument counts as none given, so the kept drive is still used.
    EXPECT_EQ(StartingDisc("", memory, err), dev.path("sr1"));
    EXPECT_EQ(err.str(), "");
    // Nothing was created under this name, so the answer falls back to "", the default drive, with
    // one message.
    memory.drivePath = dev.path("sr9");
    EXPECT_EQ(StartingDisc(nullptr, memory, err), "");
    EXPECT_EQ(err.str(), "cd-vantor: the drive chosen last, " + dev.path("sr9") +
                             ", is gone; playing the default drive\n");
    memory.drivePath.clear();
    std::ostringstream quiet;
    EXPECT_EQ(StartingDisc(nullptr, memory, quiet), "");
    EXPECT_EQ(quiet.str(), "");
}

TEST(DiscChoiceDialog, OffersTheSheetsAndImagesAndOpensTheChoice) {
    struct Dialog : FileDialog {
        // Gives nothing, so a path can reach the choice only through openFiltered().
        std::optional<std::string> openFile(const std::string&, const std::string&) override {
            return std::nullopt;
        }
        std::optional<std::string> openFiltered(const std::string& title, const std::string&,
                                                const std::vector<FileFilter>& filters) override {
            asked = title;
            offered = filters;
            return answer;
        }
        std::string asked;
        std::vector<FileFilter> offered;
        // Empty at first, which is how the dialog reports Cancel.
        std::optional<std::string> answer;
    } dialog;
    FakeCdio cdio;
    auto disc = cdio.open();
    PlaybackRig rig{{30}};
    FakeDiscMemory memory;
    FlagWatch watch;
    DriveListing listing([] { return nullptr; }, [](const std::function<void()>& work) { work(); });
    std::vector<std::string> changed;
    DiscChoice choice({rig.vantor, *disc, memory, dialog, rig.boxes, listing, watch,
                       [](const std::function<void()>& handlers) { handlers(); },
                       [&](const std::string& path) { changed.push_back(path); }},
                      "");
    choice.openFromDialog();  // Cancel
    EXPECT_TRUE(changed.empty());
    ASSERT_EQ(dialog.offered.size(), 1U);
    EXPECT_EQ(dialog.asked, kOpenImageTitle);
    // The three patterns must share the single filter, in whatever order.
    for (const char* pattern : {"*.cue", "*.toc", "*.nrg"})
        EXPECT_NE(std::find(dialog.offered[0].patterns.begin(), dialog.offered[0].patterns.end(),
                            pattern),
                  dialog.offered[0].patterns.end());
    dialog.answer = "/music/a.cue";
    choice.openFromDialog();
    EXPECT_EQ(changed, std::vector<std::string>{"/music/a.cue"});
}

}  // namespace
}  // namespace vantor
