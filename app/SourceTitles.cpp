// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SourceTitles.h"

#include <cstddef>

namespace vantor {

namespace {

// Joins what a disc says of itself with the titles looked up for it, and renumbers the result from
// the disc's track numbers to the player's. read() asks the source and keeps its layout, text and
// notes; reread() builds from those kept values, so it can run again whenever the looked-up titles
// change. Filling is done under the disc's own numbers, before the renumbering.
void Fill(std::string& field, const std::string& lookedUp) {
    if (field.empty())
        field = lookedUp;
}

void Fill(TrackText& text, const TrackText& lookedUp) {
    Fill(text.title, lookedUp.title);
    Fill(text.performer, lookedUp.performer);
}

}  // namespace

DiscTitles TitlesByAudioTrack(const std::optional<DiscLayout>& layout, const DiscText& text) {
    DiscTitles titles;
    if (!layout)
        return titles;
    titles.disc = {text.album.title, text.album.performer};
    const std::vector<int>& numbers = layout->discTrackNumbers;
    for (int track = 1; track <= layout->trackCount(); ++track) {
        // With discTrackNumbers {2, 3}, audio track 1 has slot 0 and takes the text of disc track
        // 2. A slot past the list's end falls back to the track's own number.
        const std::size_t slot = static_cast<std::size_t>(track) - 1;
        const int onDisc = slot < numbers.size() ? numbers[slot] : track;
        const auto found = text.tracks.find(onDisc);
        if (found != text.tracks.end())
            titles.tracks[track] = {found->second.title, found->second.performer};
    }
    return titles;
}

DiscText FilledFrom(const DiscText& text, const DiscText& lookedUp) {
    DiscText filled = text;
    Fill(filled.album, lookedUp.album);
    // Indexing adds an entry for a track the disc's text lacks, so a track known only from the
    // lookup still gets its titles.
    for (const auto& [track, looked] : lookedUp.tracks) Fill(filled.tracks[track], looked);
    return filled;
}

// The source's layout() is the look at the disc that its text() and toc() belong to; the scan
// has just made one, so this one finds the same disc.
DiscTitles SourceTitles::read() {
    layout_ = disc_.layout();
    text_ = disc_.text();
    notes_ = disc_.notes();
    if (online_)
        online_->discRead(layout_ ? disc_.toc() : std::nullopt);
    return reread();
}

DiscTitles SourceTitles::reread() {
    if (!online_ || !layout_) {
        DiscTitles titles = TitlesByAudioTrack(layout_, text_);
        titles.notes = notes_;
        return titles;
    }
    const DiscText* lookedUp = online_->text();
    DiscTitles titles =
        TitlesByAudioTrack(layout_, lookedUp ? FilledFrom(text_, *lookedUp) : text_);
    titles.cover = online_->cover();
    titles.notes = notes_;
    return titles;
}

}  // namespace vantor
