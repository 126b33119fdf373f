// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "app/OnlineTitles.h"
#include "disc/DiscSource.h"
#include "disc/DiscText.h"
#include "player/DiscTitles.h"

namespace vantor {

// The titles the player asks for, read from the disc source under the device: the text of the
// disc it last looked at, with each audio track under the number the device gives it (the disc's
// own numbers skip its data tracks). With `online`, each disc read is looked up too, and what the
// disc's own text leaves empty is filled from the looked-up titles. User-interface thread, as the
// source's layout() and text().
class SourceTitles : public TitleReader {
public:
    explicit SourceTitles(DiscSource& disc, OnlineTitles* online = nullptr)
        : disc_(disc), online_(online) {}
    DiscTitles read() override;
    // The disc last read, with the looked-up titles as they are now; asks nothing of the disc.
    DiscTitles reread() override;

private:
    DiscSource& disc_;
    OnlineTitles* online_;
    std::optional<DiscLayout> layout_;  // of the disc last read
    DiscText text_;                     // its own
    std::vector<std::string> notes_;    // what it says of itself beside its problem (a guess)
};

// `text`, keyed by the tracks' numbers on the disc, as the player numbers the audio tracks of
// `layout`; nothing without a disc.
DiscTitles TitlesByAudioTrack(const std::optional<DiscLayout>& layout, const DiscText& text);

// The disc's own `text`, each title or performer it leaves empty taken from `lookedUp` (both by
// the disc's own track numbers): what a disc says of itself always wins.
DiscText FilledFrom(const DiscText& text, const DiscText& lookedUp);

}  // namespace vantor
