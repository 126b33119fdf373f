// SPDX-License-Identifier: GPL-3.0-or-later
// Vantor's entry playback: PlayEntry. It plays the entry at CurrentEntry from its track's start
// and shows its number, its length and the time of the entries after it.
#include <optional>
#include <string>

#include "player/Vantor.h"
#include "player/state/PlaybackTiming.h"
#include "player/state/TimeText.h"
#include "ui/NumberReading.h"

namespace vantor {

namespace {

// A read outside a table's slots fails the step that makes it: a play list read back from the
// store can hold any two-digit number, and the tables stop at 52.
template <typename Table>
std::optional<typename Table::value_type> Slot(const Table& table, long long index) {
    if (index < 0 || index >= static_cast<long long>(table.size()))
        return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

long long WholeSeconds(long long ms) {
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

}  // namespace

// Starts the entry at CurrentEntry and shows it. A failing step ends the procedure; the callers
// (the monitor, a track button) do nothing after it. An entry naming a track the disc lacks is
// passed over, as the device refuses to go there: the next entry plays, or after the last the list
// ends. Playing on from wherever the drive stood would sound another track under its number.
void Vantor::PlayEntry() {
    int t = 0;
    for (;;) {
        const auto track = Slot(state_.PlayOrder, state_.CurrentEntry);
        if (!track)
            return;
        t = *track;
        state_.HoldFlag = kNotHeld;
        if (!discLacks(reopenAtTrack(t)))
            break;
        if (state_.CurrentEntry >= state_.EntryCount) {
            endOfListHere();
            return;
        }
        ++state_.CurrentEntry;
    }
    // Not inMilliseconds: a step that fails below ends the procedure before the switch back.
    MciCommand("set cd time format ms");
    const std::string start = MciCommand("status cd position");
    form_.Label8.caption = NumberText(t);

    const auto length = Slot(state_.TrackLength, t);
    if (!length)
        return;
    // The monitor moves on before the end, so that is all of the track that is heard.
    const long long shownSeconds = WholeSeconds(*length) - kEarlyMoveSeconds;
    form_.Label12.set(start);
    // t is a track slot here; TrackStart has one more slot, so track 52 has an end too.
    form_.Label4.set(state_.TrackStart[static_cast<std::size_t>(t) + 1]);
    form_.Label3.caption = DurationText(shownSeconds);

    MciCommand("set cd time format tmsf");
    MciCommand("play cd");

    long long after = 0;
    for (int i = state_.CurrentEntry + 1; i <= state_.EntryCount; ++i) {
        const auto later = Slot(state_.PlayOrder, i);
        const auto laterLength = later ? Slot(state_.TrackLength, *later) : std::nullopt;
        if (!laterLength)
            return;
        after += entryLength(*later);
    }
    form_.Label10.caption = RemainingTimeLine(WholeSeconds(after));
}

// The same steps as the monitor's end of the last entry. PlayState stays kPlaying.
void Vantor::endOfList() {
    MciCommand("stop cd");
    form_.Label1.visible = false;
    form_.Label8.caption.clear();
    form_.Label9.caption.clear();
    form_.Label3.caption.clear();
    form_.Label10.caption.clear();
    // The track window now starts at the stop position, so the bar is drawn empty.
    form_.Label12.set(form_.Label5.caption);
}

void Vantor::endOfListHere() {
    inMilliseconds([&] { form_.Label5.caption = MciCommand("status cd position"); });
    endOfList();
    // The window ends where the drive stopped, so each later tick finds the list ended.
    form_.Label4.set(form_.Label5.caption);
}

}  // namespace vantor
