// SPDX-License-Identifier: GPL-3.0-or-later
// Vantor's help: helpClick, abtClick and anocClick, the Help menu's message boxes: how to program
// and remember a play order, the About box and the announcements. Nothing here changes any state.
#include <string>

#include "player/HelpTexts.h"
#include "player/Vantor.h"
#include "ui/NumberReading.h"

namespace vantor {

void Vantor::helpClick() {
    boxes_.show(std::string(kHelpText), std::string(kHelpTitle));
}

void Vantor::abtClick() {
    boxes_.show(std::string(kAboutText), "");
}

// Each box's OK button tells its place in the series, which the texts do not.
void Vantor::anocClick() {
    std::size_t place = 0;
    for (const Announcement& box : kAnnouncements) {
        boxes_.setOkDescription(NumberText(static_cast<double>(++place)) + " of " +
                                NumberText(static_cast<double>(kAnnouncements.size())));
        boxes_.show(std::string(box.text), std::string(box.title));
    }
    boxes_.setOkDescription("");
}

}  // namespace vantor
