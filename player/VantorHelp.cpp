// Vantor's help: helpClick, abtClick and anocClick, the Help menu's message boxes: how to program
// and remember a play order, the About box and the announcements. Nothing here changes any state.
#include <string>

#include "player/HelpTexts.h"
#include "player/Vantor.h"

namespace vantor {

void Vantor::helpClick() {
    boxes_.show(std::string(kHelpText), std::string(kHelpTitle));
}

void Vantor::abtClick() {
    boxes_.show(std::string(kAboutText), "");
}

void Vantor::anocClick() {
    for (const Announcement& box : kAnnouncements) {
        boxes_.show(std::string(box.text), std::string(box.title));
    }
}

}  // namespace vantor
