// SPDX-License-Identifier: GPL-3.0-or-later
// Vantor's play list editing: Command1Click, Command2Click ("Clear"), Command3Click ("<") and
// resjustClick (Reset): the track buttons program a play order, or jump to an entry while playing.
#include <string>

#include "player/Vantor.h"
#include "ui/NumberReading.h"

namespace vantor {

namespace {

constexpr const char* kHintTitle = "New improvement";

// The field separator for a button whose caption has `captionLength` characters, so each entry
// fills 3 characters: the first entry starts with spaces, later ones with "-". Empty when the
// caption is neither 1 nor 2 characters long (nothing is appended then).
std::string SeparatorFor(std::size_t captionLength, bool listIsEmpty) {
    if (captionLength == 1)
        return listIsEmpty ? "  " : "- ";
    if (captionLength == 2)
        return listIsEmpty ? " " : "-";
    return {};
}

}  // namespace

// Track button i: programs the list while not playing, jumps to entry i while playing.
void Vantor::Command1Click(int index) {
    if (index < 1 || index > kMaxTracks)
        return;
    form_.defaultButton = index;
    Control& button = form_.Command1[static_cast<std::size_t>(index)];

    if (state_.PlayState == kNotPlaying) {
        if (!form_.Label2.visible)
            return;
        std::string& list = form_.Label2.caption;
        const std::string separator = SeparatorFor(button.caption.size(), list.empty());
        // The number appended is the index, not the caption: after relabelling they may differ.
        if (!separator.empty())
            list += separator + NumberText(index);
        return;
    }
    if (state_.PlayState == kPlaying) {
        // The buttons show the play order, so button i is the i-th entry.
        state_.CurrentEntry = index;
        form_.Label1.visible = true;
        PlayEntry();
    }
}

void Vantor::Command2Click() {
    if (form_.Command2.caption == "Forward") {
        boxes_.show("   Click the color scrollbar to forward to any point.", kHintTitle);
        return;
    }
    form_.Label2.caption.clear();
}

void Vantor::Command3Click() {
    if (form_.Command3.caption == "Rewind") {
        boxes_.show("   Click the color scrollbar to rewind to any point.", kHintTitle);
        return;
    }
    std::string& list = form_.Label2.caption;
    if (list.size() >= 3)
        list.erase(list.size() - 3);
}

// Reset: the item's index is the mode it chooses, kPlayOnly ("just for playing now": the next list
// is not remembered) or kRememberList ("saved song preferences": it replaces the remembered one).
void Vantor::resjustClick(int index) {
    form_.Label2.visible = true;
    state_.SaveMode = index;
    ScanDisc();
    form_.Command4.visible = true;
    form_.Picture2Left = VantorForm::Picture1Width;
}

}  // namespace vantor
