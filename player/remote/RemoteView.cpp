// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/remote/RemoteView.h"

#include "ui/NumberReading.h"

namespace vantor {

namespace {

std::optional<RemoteTrack> CurrentTrack(const Vantor& vantor) {
    const PlayerState& state = vantor.state();
    const VantorForm& form = vantor.form();
    // Label8 is emptied when the last entry ends; EntryCount is 0 without a disc.
    if (form.Label8.caption.empty() || state.CurrentEntry < 1 ||
        state.CurrentEntry > state.EntryCount || state.CurrentEntry > kMaxTracks)
        return std::nullopt;
    RemoteTrack track;
    track.entry = state.CurrentEntry;
    track.trackNumber = state.PlayOrder[static_cast<std::size_t>(state.CurrentEntry)];
    if (track.trackNumber >= 1 && track.trackNumber <= kMaxTracks)
        track.lengthMs = state.TrackLength[static_cast<std::size_t>(track.trackNumber)];
    const DiscTitles& titles = form.titles;
    track.title = titles.titleOf(track.trackNumber);
    if (std::string performer = titles.performerOf(track.trackNumber); !performer.empty())
        track.artists.push_back(std::move(performer));
    track.album = titles.disc.title;
    track.artUrl = titles.cover;
    return track;
}

PlaybackStatus StatusOf(const Vantor& vantor, bool hasTrack) {
    const PlayerState& state = vantor.state();
    if (state.PlayState != kPlaying || !hasTrack)
        return PlaybackStatus::Stopped;
    if (state.HoldFlag == kNotHeld)
        return PlaybackStatus::Playing;
    // Stop leaves the caption as it was, so after Pause then Stop "&Resume" still goes on from
    // where the disc stopped: that is a pause as far as the window shows.
    return vantor.form().cdpauseCaption == "&Resume" ? PlaybackStatus::Paused
                                                     : PlaybackStatus::Stopped;
}

}  // namespace

RemoteView ViewOf(const Vantor& vantor) {
    const PlayerState& state = vantor.state();
    const VantorForm& form = vantor.form();
    RemoteView view;
    view.track = CurrentTrack(vantor);
    view.status = StatusOf(vantor, view.track.has_value());
    const bool going = view.status != PlaybackStatus::Stopped;
    view.canPlay = state.EntryCount > 0;
    view.canPause = going;
    // The bar seeks inside the track window Label12..Label4. Its seek while paused resumes, which a
    // remote's Seek must not do, so a remote seeks only while playing.
    view.canSeek = view.status == PlaybackStatus::Playing && form.Label12.number().has_value() &&
                   form.Label4.number().has_value();
    view.canGoNext = going && state.CurrentEntry < state.EntryCount;
    view.canGoPrevious = going && state.CurrentEntry > 1;
    return view;
}

std::vector<std::string> ChangedProperties(const RemoteView& before, const RemoteView& after) {
    std::vector<std::string> changed;
    const auto note = [&changed](bool differs, const char* name) {
        if (differs)
            changed.emplace_back(name);
    };
    note(before.status != after.status, "PlaybackStatus");
    note(before.track != after.track, "Metadata");
    note(before.canPlay != after.canPlay, "CanPlay");
    note(before.canPause != after.canPause, "CanPause");
    note(before.canSeek != after.canSeek, "CanSeek");
    note(before.canGoNext != after.canGoNext, "CanGoNext");
    note(before.canGoPrevious != after.canGoPrevious, "CanGoPrevious");
    note(before.volume != after.volume, "Volume");
    return changed;
}

}  // namespace vantor
