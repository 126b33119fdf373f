// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "disc/DeviceWatch.h"
#include "disc/DiscSource.h"
#include "disc/DriveList.h"
#include "player/DiscChooser.h"
#include "player/DiscMemory.h"
#include "player/DiscMenus.h"
#include "player/Vantor.h"
#include "ui/FileDialog.h"
#include "ui/MessageBoxes.h"

namespace vantor {

// How many images Recent discs lists.
inline constexpr std::size_t kRecentDiscs = 8;

// Whether `path` names a sheet or an image the program reads, by its extension (.cue, .toc,
// .nrg, any case).
bool IsDiscImageName(const std::string& path);

// The image a drop of `uris` (the lines of a text/uri-list) opens: the first file:// URI, on
// this machine, of a sheet or an image, as a path; nullopt when there is none.
std::optional<std::string> DroppedImage(const std::vector<std::string>& uris);

// The drive or image to start with: `given` (the command line's, else CDAUDIO_DRIVE, as main
// chose), else the drive kept in `memory`, else the default drive (empty). A kept drive that is
// gone is said on `err`, in one line, and the default drive is used.
std::string StartingDisc(const char* given, const DiscMemory& memory, std::ostream& err);

// Choosing what the player plays: an image opened from the file dialog, dropped on the window
// or picked from the recent ones, a drive picked from those the system has, and the tray of the
// drive in use. Whatever is chosen goes into the drive at once, as a disc change: the form is
// rebuilt and the remembered order of the new disc prepared, and nothing plays. Kept in `memory`:
// the images opened last, by any way, and the drive picked. While the player plays, the drive
// is asked to read quietly (DiscMemory::speed()). User-interface thread only.
class DiscChoice : public DiscChooser {
public:
    // Runs the handlers of one action as the window runs an event's (then it draws the form).
    using Runner = std::function<void(const std::function<void()>& handlers)>;
    // Puts the disc or image at a path in the drive in place of the one there.
    using DiscChanger = std::function<void(const std::string& path)>;

    struct Parts {
        Vantor& vantor;
        DiscSource& disc;  // the drive's, for its tray and speed
        DiscMemory& memory;
        FileDialog& files;
        MessageBoxes& boxes;
        DriveListing& drives;
        DeviceWatch& watch;
        Runner run;
        DiscChanger change;
    };

    // `inUse` is the drive or image in the drive now (empty: the default drive); an image among
    // them heads the recent list. Starts reading the drive list.
    DiscChoice(Parts parts, std::string inUse);
    // Gives a quieted drive its full speed back.
    ~DiscChoice() override;
    DiscChoice(const DiscChoice&) = delete;
    DiscChoice& operator=(const DiscChoice&) = delete;

    // "Open disc image...": the file dialog on the sheets and images, then open().
    void openFromDialog() override;
    // Whether a drag of `uris` may be dropped (when it enters the window).
    bool acceptsDrop(const std::vector<std::string>& uris) const override {
        return DroppedImage(uris).has_value();
    }
    // Opens what acceptsDrop() accepts; false (and nothing done) otherwise.
    bool drop(const std::vector<std::string>& uris) override;
    // The recent image or the drive at `index` of menus(); nothing for an index not there.
    void openRecent(std::size_t index) override;
    void pickDrive(std::size_t index) override;
    // "Eject": stops as Stop does, then opens the tray of the drive in use, or closes it when it
    // is open. A drive that refuses gives a box with the reason; nothing else changes.
    void eject() override;

    // The disc or image at `path` goes into the drive now, and the monitor takes it in.
    void open(const std::string& path);
    // `path` has gone into the drive by another way (a media remote, a second start's
    // hand-off): the disc change itself, inside an event's handlers, and what it means for the
    // menus and the recent list.
    void inserted(const std::string& path);
    // `path` is already in the drive (a handed disc that read): what it means for the menus and
    // the recent list only.
    void record(const std::string& path);

    // After every event of the window, a tick included: a drive that came or went starts a new
    // reading of the list, and one done is taken; the speed follows `playing`. True when
    // menus() may now give another answer.
    bool afterEvent(bool playing);

    DiscMenus menus() const override;
    const std::string& inUse() const { return inUse_; }
    bool inUseIsImage() const;

private:
    void remember(const std::string& path);
    void askSpeed(int speed);

    Parts parts_;
    std::string inUse_;
    std::vector<std::string> recent_;  // as kept
    std::vector<DriveEntry> drives_;
    std::optional<int> speed_;  // asked of the drive last
};

}  // namespace vantor
