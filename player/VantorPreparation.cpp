// SPDX-License-Identifier: GPL-3.0-or-later
// Vantor's play list preparation: PreparePlayList with useProgrammedList, useDiscOrder, saveList
// and cueFirstEntry. The programmed, the remembered order or the disc's own becomes the play order.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "disc/PrintableText.h"
#include "player/PlayListFields.h"
#include "player/Vantor.h"
#include "player/state/TimeText.h"
#include "ui/NumberReading.h"

namespace vantor {

namespace {

constexpr const char* kTotalTime = "Total time:    ";

// Whole seconds of a count of ms, rounded down.
long long WholeSeconds(long long ms) {
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

// Start of track `track` in ms: an entry never set counts as 0; no value for a reply that is not
// a number or a slot outside the table.
std::optional<double> StartOf(const PlayerState& state, int track) {
    if (track < 0 || track >= static_cast<int>(state.TrackStart.size()))
        return std::nullopt;
    const std::string& text = state.TrackStart[track];
    if (text.empty())
        return 0.0;
    return StrictNumber(text);
}

// The disc's total time from its length reply "mm:ss:ff": the minutes, however many digits they
// take, and the seconds. A reply of any other form shows its first 5 characters.
std::string TotalOfLength(const std::string& length) {
    const auto digits = [&](std::size_t from, std::size_t to) {
        return from < to && std::all_of(length.begin() + static_cast<std::ptrdiff_t>(from),
                                        length.begin() + static_cast<std::ptrdiff_t>(to),
                                        [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::size_t size = length.size();
    const bool isLength = size >= 8 && length[size - 3] == ':' && length[size - 6] == ':' &&
                          digits(0, size - 6) && digits(size - 5, size - 3) &&
                          digits(size - 2, size);
    return isLength ? length.substr(0, size - 3) : length.substr(0, 5);
}

}  // namespace

int Vantor::PreparePlayList() {
    if (form_.Label2.caption.empty()) {
        const std::string lengthReply = MciCommand("status cd length");
        form_.Label2.caption = rememberedList(lengthReply);
        if (form_.Label2.caption.empty()) {
            useDiscOrder(lengthReply);
            return cueFirstEntry();
        }
    }
    useProgrammedList();
    return cueFirstEntry();
}

// Two discs of the same length share a key, and the file may have been edited: a line that is
// not a play list is left in the store as it is, and the disc plays in its own order.
std::string Vantor::rememberedList(const std::string& key) {
    std::string list = store_.load(key);
    if (list.empty() || IsPlayListText(list))
        return list;
    if (unreadableSaid_ != key) {
        unreadableSaid_ = key;
        *log_ << "cd-vantor: the play order remembered for the disc " << PrintableText(key)
              << " is not a play list (\"" << PrintableText(list)
              << "\"); the disc plays in its own order" << std::endl;
    }
    return {};
}

long long Vantor::entryLength(int track) const {
    if (track < 1 || track > kMaxTracks || (tracksFound_ > 0 && track > tracksFound_))
        return 0;
    return state_.TrackLength[track];
}

// The list text in Label2 becomes the play order, shown on the track buttons. Fields past the
// 52nd have no place in the order and are left out.
void Vantor::useProgrammedList() {
    const std::vector<int> order = PlayListTracks(form_.Label2.caption);
    const int count = static_cast<int>(order.size());
    std::copy(order.begin(), order.end(), state_.PlayOrder.begin() + 1);

    for (int i = 1; i <= kMaxTracks; ++i) form_.Command1[i].visible = false;
    state_.EntryCount = count;
    long long sum = 0;
    for (int i = 1; i <= count; ++i) {
        form_.Command1[i].caption = NumberText(state_.PlayOrder[i]);
        form_.Command1[i].visible = true;
        sum += entryLength(state_.PlayOrder[i]);
    }
    form_.Label7.caption = kTotalTime + DurationText(WholeSeconds(sum));
    form_.Label6.visible = false;
    form_.noDiscReason.clear();
    if (state_.SaveMode == kRememberList)
        saveList();
}

// No list: the disc plays in its own order, over the EntryCount tracks the scan found.
// `lengthReply` is the "status cd length" reply of the store lookup: a length mm:ss:ff, or the
// device's error text, which begins with "M" or "T" when no audio disc can be read.
void Vantor::useDiscOrder(const std::string& lengthReply) {
    for (int i = 1; i <= kMaxTracks; ++i) state_.PlayOrder[i] = i;
    const char first = lengthReply.empty() ? '\0' : lengthReply.front();
    if (first != 'M' && first != 'T') {
        form_.Label7.caption = kTotalTime + TotalOfLength(lengthReply);
        form_.Label6.visible = false;
        form_.noDiscReason.clear();
    } else {
        form_.Label7.caption.clear();
        form_.Label6.visible = true;
        form_.noDiscReason = lengthReply;
    }
    form_.Label2.visible = true;
}

// Remembers the list in Label2 under the disc's key, the disc's line first.
void Vantor::saveList() {
    const std::string key = MciCommand("status cd length");
    store_.save(key, form_.Label2.caption);
}

// Seeks to the first entry's track and shows its number, its full length and the time of the
// entries after it. Nothing plays. An entry naming a track the disc lacks is passed over, as
// playing it would be (PlayEntry); without a disc the first entry is shown all the same.
int Vantor::cueFirstEntry() {
    form_.Label1.caption = "Playing track";
    int entry = 1;
    bool lacking = discLacks(reopenAtTrack(state_.PlayOrder[1]));
    for (int next = 2; lacking && next <= state_.EntryCount && next <= kMaxTracks; ++next) {
        if (!discLacks(reopenAtTrack(state_.PlayOrder[next]))) {
            entry = next;
            lacking = false;
        }
    }
    if (entry > 1)
        state_.CurrentEntry = entry;
    const int first = state_.PlayOrder[entry];
    form_.Label8.caption = NumberText(first);

    std::string start;
    inMilliseconds([&] {
        start = MciCommand("status cd position");
        form_.Label12.set(start);
    });

    // Without a number for the track's start or end (no disc) the length stays 0.
    long long seconds = 0;
    const std::optional<double> end = StartOf(state_, first + 1);
    const std::optional<double> startMs = StrictNumber(start);
    if (end && startMs && std::fabs(*end - *startMs) < 1e15) {
        seconds = static_cast<long long>(std::floor((*end - *startMs) / 1000));
    }
    if (first + 1 >= 0 && first + 1 < static_cast<int>(state_.TrackStart.size())) {
        form_.Label4.set(state_.TrackStart[static_cast<std::size_t>(first) + 1]);
    }
    form_.Label3.caption = DurationText(seconds);

    inMilliseconds([&] {
        long long rest = 0;
        for (int i = entry + 1; i <= state_.EntryCount && i <= kMaxTracks; ++i) {
            rest += entryLength(state_.PlayOrder[i]);
        }
        form_.Label10.caption = RemainingTimeLine(WholeSeconds(rest));
    });
    return lacking ? 0 : entry;
}

}  // namespace vantor
