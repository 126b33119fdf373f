// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/remote/MediaRemote.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/NumberReading.h"

namespace vantor {

// Turns the commands of a media remote into calls of the window's own handlers, run through run_
// so that the form is drawn afterwards. The playback commands first take a fresh view() and do
// nothing when it shows that they cannot apply. changes() compares the present view and seek count
// with the pair stored at the previous call. That pair starts from view(), which reads vantor_ and
// output_, so both members must stay declared ahead of reported_.
MediaRemote::MediaRemote(Vantor& vantor, Runner run, DiscChanger changeDisc, AudioOutput* output)
    : vantor_(vantor),
      run_(std::move(run)),
      changeDisc_(std::move(changeDisc)),
      output_(output),
      reported_(view()),
      reportedSeeks_(vantor.seeks()) {}

RemoteView MediaRemote::view() const {
    RemoteView now = ViewOf(vantor_);
    if (output_ != nullptr)
        now.volume = output_->volume();
    return now;
}

void MediaRemote::setVolume(double volume) {
    // std::clamp hands a NaN back unchanged, so it has to be stopped here.
    if (output_ == nullptr || std::isnan(volume))
        return;
    // Run as an event's handlers are, so that the change is told after it (changes()).
    run_([this, volume] { output_->setVolume(std::clamp(volume, 0.0, 1.0)); });
}

long long MediaRemote::positionUs() {
    const RemoteView now = view();
    if (!now.track)
        return 0;
    const auto start = vantor_.form().Label12.number();
    const auto position = StrictNumber(vantor_.positionReply());
    if (!start || !position)
        return 0;
    // A start of 180000 and a reply of 192345 give 12345 ms, returned as 12345000. A reply before
    // the start counts as 0, one past the end as the track's length.
    const double intoTrack = std::clamp(*position - *start, 0.0, double(now.track->lengthMs));
    return static_cast<long long>(intoTrack) * 1000;
}

// Calls the handlers directly, so callers wrap it in run_.
void MediaRemote::pressPlay() {
    if (vantor_.form().Command4.visible)
        vantor_.Command4Click();
    else
        vantor_.cdplyClick();
}

void MediaRemote::Play() {
    const RemoteView now = view();
    if (now.status == PlaybackStatus::Paused) {
        run_([this] { vantor_.cdpauseClick(); });
    } else if (now.status == PlaybackStatus::Stopped && now.canPlay) {
        run_([this] { pressPlay(); });
    }
}

void MediaRemote::Pause() {
    if (view().status != PlaybackStatus::Playing)
        return;
    run_([this] {
        // With "&Resume" left over from an earlier pause, the first click resumes and HoldFlag
        // stays kNotHeld; only then does the second click follow, and it holds.
        vantor_.cdpauseClick();
        if (vantor_.state().HoldFlag == kNotHeld)
            vantor_.cdpauseClick();
    });
}

void MediaRemote::PlayPause() {
    if (view().status == PlaybackStatus::Playing)
        Pause();
    else
        Play();
}

void MediaRemote::Stop() {
    if (view().status != PlaybackStatus::Stopped)
        run_([this] { vantor_.cdstopClick(); });
}

void MediaRemote::Next() {
    const RemoteView now = view();
    // canGoNext implies a status other than Stopped, which in turn needs a track, so now.track
    // holds a value here.
    if (now.canGoNext)
        run_([this, entry = now.track->entry + 1] { vantor_.Command1Click(entry); });
}

void MediaRemote::Previous() {
    const RemoteView now = view();
    if (now.canGoPrevious)
        run_([this, entry = now.track->entry - 1] { vantor_.Command1Click(entry); });
}

void MediaRemote::Seek(long long offsetUs) {
    const RemoteView now = view();
    if (!now.canSeek)
        return;
    // Both parts are cut to whole ms before they are added. At 12345 ms, an offset of -20000000
    // gives -7655, which becomes 0.
    const long long targetMs = std::max(0LL, positionUs() / 1000 + offsetUs / 1000);
    // A target equal to the length still seeks; beyond it, Next() does nothing on the last entry.
    if (targetMs > now.track->lengthMs) {
        Next();
        return;
    }
    seekTo(targetMs);
}

void MediaRemote::SetPosition(int entry, long long positionUs) {
    const RemoteView now = view();
    if (!now.canSeek || now.track->entry != entry || positionUs < 0 ||
        positionUs > now.track->lengthMs * 1000)
        return;
    seekTo(positionUs / 1000);
}

// The window's seek, inside a track window Label12..Label4 that holds numbers and has a length.
void MediaRemote::seekTo(long long targetMs) {
    const VantorForm& form = vantor_.form();
    const auto start = form.Label12.number();
    const auto end = form.Label4.number();
    // canSeek has already asked for two numbers, but not that the window has a length.
    if (!start || !end || *end <= *start)
        return;
    run_([this, targetMs] { vantor_.SeekInTrack(double(targetMs)); });
}

void MediaRemote::openDisc(const std::string& path, Answer answer) {
    // The answer may come from the event loop later, so this object must still exist then.
    changeDisc_(path, [this, answer = std::move(answer)](const std::string& problem) {
        if (problem.empty()) {
            run_([this] {
                // The monitor has to take in the new disc first, because canPlay depends on its
                // EntryCount.
                vantor_.Timer1Tick();
                if (ViewOf(vantor_).canPlay)
                    pressPlay();
            });
        }
        answer(problem);
    });
}

MediaRemote::Changes MediaRemote::changes() {
    const RemoteView now = view();
    // Seeks are counted apart because RemoteView has no position; several between two calls are
    // told as one.
    Changes changes{ChangedProperties(reported_, now), vantor_.seeks() != reportedSeeks_};
    reported_ = now;
    reportedSeeks_ = vantor_.seeks();
    return changes;
}

}  // namespace vantor
