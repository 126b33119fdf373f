// SPDX-License-Identifier: GPL-3.0-or-later
// Vantor's titles looked up online: what the user chooses of them in the Trax menu, and the
// titles read again when they arrive after the scan.
#include <optional>
#include <vector>

#include "player/Vantor.h"

namespace vantor {

void Vantor::offerTitleChoice(TitleChoice& choice, ReleaseChooser& chooser) {
    titleChoice_ = &choice;
    releaseChooser_ = &chooser;
    form_.lookupChecked = choice.lookupOn();
}

void Vantor::titlesClick() {
    if (titleChoice_ == nullptr)
        return;
    const std::vector<ReleaseEntry> releases = titleChoice_->releases();
    const std::optional<int> picked = releaseChooser_->choose(releases, titleChoice_->current());
    if (!picked)
        return;
    titleChoice_->choose(*picked);
    titlesChanged();
}

void Vantor::lookupClick() {
    if (titleChoice_ == nullptr)
        return;
    titleChoice_->setLookup(!titleChoice_->lookupOn());
    form_.lookupChecked = titleChoice_->lookupOn();
}

// Cleaned as at the scan: a looked-up title is as untrusted as one the disc carries.
void Vantor::titlesChanged() {
    form_.titles = CleanTitles(titles_.reread());
}

}  // namespace vantor
