// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "ui/MessageBoxes.h"

namespace vantor {

// Holds the wording of the help, About and announcement boxes as compile-time constants. Each text
// is a string_view on a literal, so its characters last for the whole run and nothing is allocated
// for them at start. The help text and its title are two separate constants, while an announcement
// carries its text and title together as one array entry. Being inline, the constants can be
// included by several source files without clashing at link time.
inline constexpr std::string_view kHelpTitle = "No experience necessary";

// The compiler joins these literals with nothing between them, so each piece except the last ends
// in a space; without it two words would run together, as in "thenumbers". The text holds no line
// feed, so where its lines break is left to whatever shows it. The three leading spaces are part
// of the text.
inline constexpr std::string_view kHelpText =
    "   If you only like to hear certain songs or like them in a particular order, click the "
    "numbers of the songs you want to hear in the order you want to hear them. CD-Vantor will "
    "automatically save this list for whenever you play that CD again, and it will play the same "
    "songs again in the same order next time without having to be told to do so, simply click "
    "Play. If you want to hear different songs than before, click Reset and re-enter new "
    "combinations just like you did the first time you played it. If no prior record of that CD "
    "exists and you don't tell it what you like to hear, it simply will play them all in order "
    "from first to last. Simple, ay?";

// Every line ends in a line feed except the last; the About box has an empty title.
inline constexpr std::string_view kAboutText =
    "        CD-Vantor 32 bit\n"
    "\n"
    "           Version 3.0\n"
    "\n"
    "\n"
    "\n"
    "     The CD-Vantor project\n"
    "     Home: the CD-Vantor source repository\n"
    "     Write to: the CD-Vantor project's issue list";

// Filled by position, text first and then title. Both members have the same type, so a swapped
// pair would still compile and show the message as the title.
struct Announcement {
    // A view that owns nothing: whatever it is set from must outlive the entry, as a string
    // literal does.
    std::string_view text;
    // Empty for a box that only continues a group: "Archives" titles the box on packing, and the
    // one on unpacking after it has "".
    std::string_view title;
};

// The announcement boxes, shown in this order. A box about one group of the toolbox is titled
// with that group; the opening box carries the program's own title, the others none.
inline constexpr std::array<Announcement, 20> kAnnouncements{{
    {"   Announcing the CD-Vantor Toolbox, the companion to CD-Vantor from the same makers.",
     kDefaultTitle},
    {"   One window holds every tool of the Toolbox: pick one from its menu and go.", ""},
    {"   Pack any number of files into one archive, and keep folders as they were.", "Archives"},
    {"   Unpack an archive, or only the files you choose, with one click.", ""},
    {"   View pictures of every common kind, full screen or as a sheet of thumbnails.", "Pictures"},
    {"   Turn, crop and resize pictures, and save them in another kind.", ""},
    {"   Play movie clips in a window of any size, frame by frame if you like.", "Movies"},
    {"   Cut the part of a clip you want to keep and save it as a clip of its own.", ""},
    {"   Play music files in a list of your own order, just like CD-Vantor plays a disc.", "Music"},
    {"   Record from the line input and save the sound as a music file.", ""},
    {"   Encode pictures and programs as plain text so they travel safely by mail.",
     "Mail encoding"},
    {"   Decode what a friend has mailed you back into the file it came from.", ""},
    {"   See what fills your disk, folder by folder, and find the files you no longer need.",
     "Disk tools"},
    {"   Copy whole floppy disks in one pass, and check a disk for bad sectors.", ""},
    {"   Find a lost file by its name, its date or a word inside it.", ""},
    {"   A set of card and board games for the moments between two discs.", "Games"},
    {"   Every game keeps its high scores, and the Toolbox remembers who holds them.", ""},
    {"   Every tool of the Toolbox has the same simple look as CD-Vantor.", ""},
    {"   No experience necessary: every tool has its own help, one click away.", ""},
    {"   Watch for the CD-Vantor Toolbox, coming soon from the makers of CD-Vantor.", ""},
}};

}  // namespace vantor
