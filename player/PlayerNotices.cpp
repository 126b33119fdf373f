// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/PlayerNotices.h"

#include "player/Vantor.h"
#include "ui/NumberReading.h"

namespace vantor {

namespace {

// A list plays a track and the drive is not held: the sound is on its way.
bool Sounding(const PlayerSituation& situation) {
    return situation.playing && !situation.held && !situation.track.empty();
}

std::string DiscNotice(const PlayerSituation& now) {
    if (now.tracks == 0)
        return "Disc removed";
    return "New disc, " + NumberText(now.tracks) + (now.tracks == 1 ? " track" : " tracks");
}

std::string PlayingNotice(const PlayerSituation& now) {
    return "Playing track " + now.track + (now.title.empty() ? "" : ", " + now.title);
}

std::string SoundingNotice(const PlayerSituation& before, const PlayerSituation& now) {
    if (now.waitingForSound)
        return Sounding(before) && before.waitingForSound ? "" : "Waiting for the sound server";
    const bool sameTrack = before.entry == now.entry && before.track == now.track;
    if (Sounding(before) && !before.waitingForSound)
        return sameTrack ? "" : PlayingNotice(now);
    // Pause's resume branch (after Pause or Stop) plays on where the drive was held.
    if (before.playing && before.held && sameTrack && !before.waitingForSound)
        return "Resumed";
    return PlayingNotice(now);
}

}  // namespace

PlayerSituation SituationOf(const Vantor& vantor, bool waitingForSound) {
    const VantorForm& form = vantor.form();
    const PlayerState& state = vantor.state();
    PlayerSituation situation;
    situation.tracks = vantor.tracksFound();
    situation.disc = state.DiscId;
    situation.playing = state.PlayState == kPlaying;
    situation.held = state.HoldFlag == kHeld;
    situation.paused = form.cdpauseCaption == "&Resume";
    situation.entry = state.CurrentEntry;
    situation.track = form.Label8.caption;
    const double track = LenientNumber(form.Label8.caption);
    if (!form.Label8.caption.empty() && track >= 1 && track <= kMaxTracks)
        situation.title = form.titles.titleOf(static_cast<int>(track));
    situation.waitingForSound = waitingForSound;
    return situation;
}

std::string NoticeText(const PlayerSituation& before, const PlayerSituation& now) {
    // The disc found at start (no disc read before) is no news: the window shows it as it opens.
    if (before.disc != now.disc && !before.disc.empty() && (before.tracks != 0 || now.tracks != 0))
        return DiscNotice(now);
    if (Sounding(now))
        return SoundingNotice(before, now);
    if (!now.playing || now.track.empty())
        return {};
    if (now.held && (!before.held || (now.paused && !before.paused)))
        return now.paused ? "Paused" : "Stopped";
    return {};
}

}  // namespace vantor
