// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "disc/DiscText.h"
#include "disc/DiscToc.h"
#include "lookup/TitleLookup.h"
#include "player/TitleChoice.h"
#include "settings/Settings.h"

namespace vantor {

// The titles looked up online for the disc the player last scanned, and the user's choices about
// them, over the program's one TitleLookup. Nothing here waits for the network: a disc is looked
// up when it is read (at the player's scan), and what arrives later is told by `changed`.
// User-interface thread.
class OnlineTitles : public TitleChoice {
public:
    using LookupMaker = std::function<std::unique_ptr<TitleLookup>(Settings&)>;

    // `makeLookup` makes the lookup when the first disc is looked up with lookups on; empty:
    // none is ever made, whatever the settings say, and no network connection is opened.
    // `changed` runs each time the looked-up titles change after the read that asked for them
    // (an answer, a cover, a choice); it may run inside a call here, so it should only post the
    // re-read. `settings` must outlive this.
    OnlineTitles(Settings& settings, LookupMaker makeLookup, std::function<void()> changed);
    OnlineTitles(const OnlineTitles&) = delete;
    OnlineTitles& operator=(const OnlineTitles&) = delete;

    // The disc the player has just read (nullopt: none). Another disc than the last is looked
    // up: now once start() has been called, else at start(); its cached titles are there
    // before this returns.
    void discRead(const std::optional<DiscToc>& toc);
    // Lookups may begin: called once, after the window's first frame, so the window never waits
    // for a cache file or the network.
    void start();

    // The looked-up titles of the disc last read, by its own track numbers; nullptr without.
    const DiscText* text() const;
    // The file:// URL of its cover; empty without one.
    std::string cover() const;

    bool lookupOn() const override { return settings_.lookup(); }
    void setLookup(bool on) override;
    std::vector<ReleaseEntry> releases() const override;
    int current() const override;
    void choose(int index) override;

private:
    void lookUp();
    const LookedUpTitles* titles() const;

    Settings& settings_;
    LookupMaker makeLookup_;
    std::function<void()> changed_;
    std::unique_ptr<TitleLookup> lookup_;
    bool started_ = false;
    bool read_ = false;           // a disc has been read since the start
    std::optional<DiscToc> toc_;  // the disc last read
};

}  // namespace vantor
