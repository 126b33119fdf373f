// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OnlineTitles.h"

#include <utility>

namespace vantor {

OnlineTitles::OnlineTitles(Settings& settings, LookupMaker makeLookup,
                           std::function<void()> changed)
    : settings_(settings), makeLookup_(std::move(makeLookup)), changed_(std::move(changed)) {}

void OnlineTitles::discRead(const std::optional<DiscToc>& toc) {
    // A rescan of the same disc (Reset) asks nothing again: a lookup that did not work out is
    // tried again at the next disc or start only.
    if (read_ && toc == toc_)
        return;
    read_ = true;
    toc_ = toc;
    if (lookup_)
        lookup_->forget();
    if (started_)
        lookUp();
}

void OnlineTitles::start() {
    started_ = true;
    lookUp();
}

void OnlineTitles::lookUp() {
    if (!toc_ || !settings_.lookup())
        return;
    if (!lookup_) {
        if (!makeLookup_)
            return;
        lookup_ = makeLookup_(settings_);
    }
    lookup_->lookUp(*toc_, [this](const Outcome<LookedUpTitles>& /*titles*/) { changed_(); });
}

const LookedUpTitles* OnlineTitles::titles() const {
    if (!lookup_ || !lookup_->titles())
        return nullptr;
    return &*lookup_->titles();
}

const DiscText* OnlineTitles::text() const {
    const LookedUpTitles* titles = this->titles();
    return titles ? &titles->text : nullptr;
}

std::string OnlineTitles::cover() const {
    const LookedUpTitles* titles = this->titles();
    return titles ? titles->coverUrl : std::string();
}

// Off, the titles looked up go with the lookups: the disc then shows what it carries itself.
void OnlineTitles::setLookup(bool on) {
    if (on == settings_.lookup())
        return;
    settings_.setLookup(on);
    if (lookup_)
        lookup_->forget();
    if (on && started_)
        lookUp();
    changed_();
}

std::vector<ReleaseEntry> OnlineTitles::releases() const {
    std::vector<ReleaseEntry> entries;
    if (const LookedUpTitles* titles = this->titles()) {
        for (const ReleaseOption& option : titles->releases) {
            entries.push_back({option.title, option.artist, option.date, option.country,
                               option.medium, option.format});
        }
    }
    return entries;
}

int OnlineTitles::current() const {
    const LookedUpTitles* titles = this->titles();
    if (!titles)
        return ReleaseChooser::kNoTitles;
    const QString chosen = settings_.chosenRelease(QString::fromStdString(titles->discId));
    if (titles->chosenByUser && chosen == Settings::kNoTitles)
        return ReleaseChooser::kNoTitles;
    for (std::size_t i = 0; i < titles->releases.size(); ++i) {
        if (titles->releases[i].releaseId == titles->releaseId)
            return static_cast<int>(i);
    }
    return 0;
}

void OnlineTitles::choose(int index) {
    const LookedUpTitles* titles = this->titles();
    if (!titles)
        return;
    if (index == ReleaseChooser::kNoTitles) {
        lookup_->choose(Settings::kNoTitles);
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= titles->releases.size())
        return;
    // The first is the default: chosen, it is kept as the user's choice all the same, so a
    // refreshed answer whose default moves does not move the titles.
    const std::string release = titles->releases[static_cast<std::size_t>(index)].releaseId;
    lookup_->choose(release);  // which replaces `titles`
}

}  // namespace vantor
