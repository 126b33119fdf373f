// SPDX-License-Identifier: GPL-3.0-or-later
// Vantor's disc scan: ScanDisc. It probes the disc's tracks, records where each starts and how
// long it is, and shows one track button per track, after a load, a disc change or a Reset.
#include <cmath>
#include <optional>
#include <string>

#include "player/Vantor.h"
#include "ui/NumberReading.h"

namespace vantor {

namespace {

// `later` - `earlier` in ms, both device replies; no value when either is not a number.
std::optional<long long> Distance(const std::string& later, const std::string& earlier) {
    const std::optional<double> end = StrictNumber(later);
    const std::optional<double> start = StrictNumber(earlier);
    if (!end || !start)
        return std::nullopt;
    const double distance = *end - *start;
    if (!(std::fabs(distance) < 1e15))
        return std::nullopt;  // no disc is that long
    return static_cast<long long>(distance);
}

}  // namespace

// Every step's failure is ignored: replies are texts, and a length that cannot be computed from
// them is left as it was.
void Vantor::ScanDisc() {
    form_.Label1.visible = false;
    for (Control* label : {&form_.Label8, &form_.Label9, &form_.Label3, &form_.Label7,
                           &form_.Label10, &form_.Label2}) {
        label->caption.clear();
    }
    form_.Label10.visible = false;

    state_.DiscId = reopenAndReadLength();

    for (int i = 1; i <= kMaxTracks; ++i) {
        form_.Command1[i].visible = false;
        state_.PlayOrder[i] = 0;
    }
    state_.CurrentEntry = 1;

    // A seek fails at the first track number the disc does not have; where it fails, the disc's
    // end takes the place of that track's start. A disc whose 52 slots all hold tracks is probed
    // once more, at 53, only to learn where track 52 ends.
    bool ended = false;
    int count = 0;
    std::string previous = "0";
    for (int t = 1; t <= kMaxTracks + 1; ++t) {
        const bool spare = t > kMaxTracks;
        if (spare && ended)
            break;
        if (!spare)
            form_.Command1[t].caption = NumberText(t);
        const std::string reply = MciCommand(SeekToTrack(t));
        if (ended)
            continue;
        if (!reply.empty())
            ended = true;
        if (!ended && !spare) {
            ++count;
            form_.Command1[t].visible = true;
        }
        inMilliseconds([&] {
            std::string pos = MciCommand("status cd position");
            if (ended)
                pos = MciCommand("status cd length");
            state_.TrackStart[t] = pos;
            if (t > 1) {
                if (const auto length = Distance(pos, previous))
                    state_.TrackLength[t - 1] = *length;
            }
        });
        previous = state_.TrackStart[t];
    }

    state_.EntryCount = count;
    tracksFound_ = count;
    // The titles of the disc the probe has just found, so the names follow the buttons.
    form_.titles = CleanTitles(titles_.read());
    state_.PlayState = kNotPlaying;
    form_.Command2.caption = "Clear";
    form_.Command3.caption = std::string("<");  // a plain "<" trips a false -Wrestrict in GCC 12
}

}  // namespace vantor
