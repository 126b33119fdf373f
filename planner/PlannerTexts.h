// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantor {

// The planner's fixed messages.

inline constexpr const char* kPlannerIntro =
    "   Spanfill is a utility I wrote for figuring how many and which songs to put to fill up a "
    "tape side of any size or to make CDs without leaving unused time. You can use options to "
    "figure in a 3 second delay between songs for cassettes or DATs.";

inline constexpr const char* kInvalidTime = " Invalid time";

inline constexpr const char* kMaximumPrompt =
    "Enter the time in minutes of the maximum time for the tape side or CD";
inline constexpr const char* kMaximumTitle = "How long";

inline constexpr const char* kPlannerHelp1 =
    "   To add items to the list, enter the time of the track (Example: 2:04) then a blank space, "
    "then a title for it, such as the name of the song for instance.";
inline constexpr const char* kPlannerHelp2 = "   That's all I really felt needed explaining.";

// Shown with an empty title. Every line but the last ends with a line feed.
inline constexpr const char* kPlannerAbout =
    "          Spanfill\n"
    "\n"
    "         Version 1.0\n"
    "\n"
    "\n"
    "\n"
    "Made by the CD-Vantor developers\n"
    "CD-Vantor project\n"
    "cd-vantor.example.org";

// Starts the message shown when "Save / print" cannot write its file; the path and a full stop
// follow.
inline constexpr const char* kExportFailed = "   The list could not be written to ";

// Asked, with Yes, No and Cancel, when entries that were never saved would be lost.
inline constexpr const char* kSaveBeforeClosing = "   Save the list before Spanfill closes?";
inline constexpr const char* kSaveBeforeOpening = "   Save the list before another one is opened?";

// File > Open.
inline constexpr const char* kOpenTitle = "Open a list";
// Starts the message shown when a list cannot be read; the path, ": ", why and a full stop follow.
inline constexpr const char* kListNotRead = "   The list could not be read from ";
// Followed by the lines left out, one a line; past the first few, a last line: how many more,
// kMoreLeftOut, how many in all, kLeftOutInAll.
inline constexpr const char* kLinesLeftOut =
    "   These lines were left out, as their time cannot be read:";
inline constexpr const char* kMoreLeftOut = " more, of ";
inline constexpr const char* kLeftOutInAll = " lines left out in all.";

// File > Add the disc's tracks, with no disc in the player.
inline constexpr const char* kNoDiscToPlan =
    "   There is no disc in the player to take tracks from.";

// Best fill and Two sides.
inline constexpr const char* kBestFillTitle = "Best fill";
inline constexpr const char* kTwoSidesTitle = "Two sides";
inline constexpr const char* kSaveSidesCaption = "Save / print sides";
inline constexpr const char* kNothingToChoose =
    "   The list is empty: there are no songs to choose from.";
// The maximum as m:ss and a full stop follow.
inline constexpr const char* kNoSongFits = "   No song in the list fits in ";
inline constexpr const char* kTooLongToWorkOut =
    "   The list is too long to work out against this maximum.";
// The progress dialogs' texts while a suggestion is worked out.
inline constexpr const char* kWorkingOutBestFill = "Working out the best fill...";
inline constexpr const char* kWorkingOutSides = "Working out the two sides...";
// The file "Save / print sides" writes, in the export's folder.
inline constexpr const char* kSidesFileName = "spanfill-sides.txt";

}  // namespace vantor
