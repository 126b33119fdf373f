#pragma once

#include <optional>

#include "disc/DiscSource.h"
#include "disc/DiscText.h"
#include "player/DiscTitles.h"

namespace vantor {

// The titles the player asks for, read from the disc source under the device: the text of the
// disc it last looked at, with each audio track under the number the device gives it (the disc's
// own numbers skip its data tracks). User-interface thread, as the source's layout() and text().
class SourceTitles : public TitleReader {
public:
    explicit SourceTitles(DiscSource& disc) : disc_(disc) {}
    DiscTitles read() override;

private:
    DiscSource& disc_;
};

// `text`, keyed by the tracks' numbers on the disc, as the player numbers the audio tracks of
// `layout`; nothing without a disc.
DiscTitles TitlesByAudioTrack(const std::optional<DiscLayout>& layout, const DiscText& text);

}  // namespace vantor
