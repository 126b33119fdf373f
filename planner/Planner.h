// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "common/DiscTracks.h"
#include "planner/Form1.h"
#include "planner/LongWork.h"
#include "planner/SongLengths.h"
#include "planner/SuggestionDialog.h"
#include "planner/TextViewer.h"
#include "ui/FileDialog.h"
#include "ui/InputBox.h"
#include "ui/MessageBoxes.h"
#include "ui/QuestionBox.h"

namespace vantor {

// What the planner shows and asks through. Each must outlive the planner.
struct PlannerDialogs {
    MessageBoxes& boxes;
    InputBox& input;
    QuestionBox& questions;
    FileDialog& files;
    SuggestionDialog& suggestions;
    TextViewer& viewer;
    LongWork& work;
};

// The planner form object: its three numbers, its controls while the window is loaded, and the
// window's event handlers. The numbers are whole seconds and belong to this object; the controls
// exist only between Load and Unload. Handlers called while the window is not loaded do nothing.
// Single-threaded: everything runs on the UI thread.
//
// The totals always agree with the list, the maximum and the delay option: every change of the
// list recounts them, an empty list included, and Load counts the empty list it starts with.
class Planner {
public:
    // `exportPath` is the file "Save / print" writes (empty when the system has no place for it).
    // `disc` is the disc in the player's drive, which File > Add the disc's tracks plans from; it
    // must outlive the planner.
    Planner(const PlannerDialogs& dialogs, std::string exportPath,
            const DiscTracks& disc = NoDisc());

    long long MaxSeconds = 2700;
    long long LeftSeconds = 2700;
    long long UsedSeconds = 0;

    bool loaded() const { return form_.has_value(); }
    // The controls; only while loaded.
    Form1& form() { return *form_; }
    const Form1& form() const { return *form_; }

    // Opening from the player: the intro message, then Load unless already loaded, and the focus
    // in Text1.
    void open();
    // Creates the controls in their design state, sets the maximum to 2700 and counts the empty
    // list: 0:00 used, 45:00 remaining.
    void Load();
    // Whether the window may close, asked before Unload: when the list holds entries that were
    // never saved, asks whether to save them (Yes saves as "Save / print" does, without the
    // viewer, and stays open when that fails; No closes; Cancel stays).
    bool QueryUnload();
    // Discards the controls (the window was closed).
    void Unload();

    // Label7 from LeftSeconds, Label5 from UsedSeconds.
    void ShowTotals();
    // Both numbers again from List1, MaxSeconds and the delay option, and shown.
    void RecountTotals();

    void Command1Click();  // Add
    void Command2Click();  // Change Maximum
    void Command3Click();  // Remove item
    void Command4Click();  // Save / print
    void delayClick();
    void helpClick(int index);
    void abtClick();

    void openClick();  // File > Open: a saved list read back in place of this one
    // File > Add the disc's tracks: each track of the player's disc (in its play order) added as
    // if typed, its length then its title, all in one step of Undo; without a disc, says so.
    void fromdiscClick();
    void undoClick();       // Edit > Undo: the list as it was before its last change
    void moveupClick();     // Edit > Move up: the selected entry one place up
    void movedownClick();   // Edit > Move down
    void List1DeleteKey();  // Delete while the list has the focus: as "Remove item"
    // An entry dragged from line `from` and dropped so that it becomes line `to`.
    void List1Drop(int from, int to);
    void bestfillClick();  // Options > Best fill
    void twosidesClick();  // Options > Two sides

    // Adds entries typed as Add takes them (time, a space, a title) at the end of the list, all
    // in one step of Undo. Entries whose time cannot be read are left out and named in one
    // message. For lists planned elsewhere, such as from a disc.
    void addEntries(const std::vector<std::string>& entries);

    // True when the list holds entries that differ from what was last saved or opened.
    bool hasUnsavedEntries() const;
    const std::string& exportPath() const { return exportPath_; }

    // Undo keeps this many of the list's last states.
    static constexpr std::size_t kUndoSteps = 100;

private:
    // The gap counted per song while the delay option is checked.
    static constexpr long long kDelaySeconds = 3;

    void addSeconds(double seconds);
    // Keeps the list as it is for Undo, before a change.
    void rememberList();
    // Puts `lines` in the list as one change: kept for Undo, recounted, nothing selected.
    void replaceList(std::vector<std::string> lines);
    void moveEntry(int from, int to);
    // Writes the export; on failure says so. True when written.
    bool saveList();
    // Asks whether to save entries never saved before they are lost; false when the user
    // cancelled or the save failed.
    bool keepUnsavedEntries(const char* question);
    void showLeftOut(const std::vector<std::string>& lines);
    // Runs a suggestion's search through the long work: true when it ended, not cancelled, and
    // the form is as the search read it.
    bool searched(const char* label, const std::function<void(std::stop_token)>& search);
    // The list's songs for a suggestion, or nothing when the list is empty or no song fits the
    // maximum (both said in a message).
    std::optional<SongLengths> songsToSuggestFrom();
    void updateUndo();

    MessageBoxes& boxes_;
    InputBox& input_;
    QuestionBox& questions_;
    FileDialog& files_;
    SuggestionDialog& suggestions_;
    TextViewer& viewer_;
    LongWork& work_;
    const DiscTracks& disc_;
    std::string exportPath_;
    std::optional<Form1> form_;
    std::vector<std::vector<std::string>> undo_;
    std::vector<std::string> saved_;  // the list as last saved or opened
};

}  // namespace vantor
