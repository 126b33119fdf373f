#include "app/SourceTitles.h"

#include <cstddef>

namespace vantor {

DiscTitles TitlesByAudioTrack(const std::optional<DiscLayout>& layout, const DiscText& text) {
    DiscTitles titles;
    if (!layout)
        return titles;
    titles.disc = {text.album.title, text.album.performer};
    const std::vector<int>& numbers = layout->discTrackNumbers;
    for (int track = 1; track <= layout->trackCount(); ++track) {
        const std::size_t slot = static_cast<std::size_t>(track) - 1;
        const int onDisc = slot < numbers.size() ? numbers[slot] : track;
        const auto found = text.tracks.find(onDisc);
        if (found != text.tracks.end())
            titles.tracks[track] = {found->second.title, found->second.performer};
    }
    return titles;
}

// The source's layout() is the look at the disc that its text() belongs to; the scan has just
// made one, so this one finds the same disc.
DiscTitles SourceTitles::read() {
    const std::optional<DiscLayout> layout = disc_.layout();
    DiscTitles titles = TitlesByAudioTrack(layout, disc_.text());
    titles.notes = disc_.notes();
    return titles;
}

}  // namespace vantor
