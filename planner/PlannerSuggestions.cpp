// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <filesystem>
#include <utility>

#include "files/HomeFolder.h"
#include "files/ReplaceFile.h"
#include "planner/BestFill.h"
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/PlannerTime.h"
#include "planner/SongLengths.h"
#include "planner/SuggestionReport.h"
#include "planner/TwoSides.h"

namespace vantor {

namespace {

// The lines of `songs` not in `taken` (both in list order).
std::vector<std::size_t> Others(const std::vector<std::size_t>& songs,
                                std::vector<std::size_t> taken) {
    // std::set_difference needs both ranges sorted. `songs` already ascends, but two sides joined
    // end to end may not; `taken` is a copy, so the caller's order stays.
    std::sort(taken.begin(), taken.end());
    std::vector<std::size_t> others;
    std::set_difference(songs.begin(), songs.end(), taken.begin(), taken.end(),
                        std::back_inserter(others));
    return others;
}

// The searches answer with positions in `songs.seconds`, which skips unread lines; this turns them
// into line numbers of the list. With lines {0, 2, 3}, the chosen positions {1, 2} become {2, 3}.
std::vector<std::size_t> Lines(const SongLengths& songs, const std::vector<std::size_t>& chosen) {
    std::vector<std::size_t> lines;
    lines.reserve(chosen.size());
    for (const std::size_t i : chosen) lines.push_back(songs.lines[i]);
    return lines;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& list,
            const std::vector<std::size_t>& lines) {
    for (const std::size_t i : lines) to.push_back(list[i]);
}

}  // namespace

// Gives nothing when there is no form, or after a box has said why, so callers just return.
std::optional<SongLengths> Planner::songsToSuggestFrom() {
    if (!loaded())
        return std::nullopt;
    const std::vector<std::string>& list = form_->List1;
    if (list.empty()) {
        boxes_.show(kNothingToChoose, kDefaultTitle);
        return std::nullopt;
    }
    SongLengths songs = ReadSongLengths(list, form_->delayChecked ? kDelaySeconds : 0);
    // Also true when no line could be read, as none_of holds for an empty range. The lengths
    // include the delay, so a song exactly as long as the maximum fits only with the delay off.
    if (std::none_of(songs.seconds.begin(), songs.seconds.end(),
                     [this](long long s) { return s <= MaxSeconds; })) {
        boxes_.show(kNoSongFits + PlannerTimeText(MaxSeconds) + ".", kDefaultTitle);
        return std::nullopt;
    }
    return songs;
}

bool Planner::searched(const char* label, const std::function<void(std::stop_token)>& search) {
    // Copies, not references: they are compared with the form after the run, when it may have
    // changed.
    const std::vector<std::string> list = form_->List1;
    const bool gaps = form_->delayChecked;
    const long long maximum = MaxSeconds;
    if (!work_.run(label, search))
        return false;
    // The windows kept answering while it ran: its answer is for the form only as it was.
    return loaded() && form_->List1 == list && form_->delayChecked == gaps && MaxSeconds == maximum;
}

void Planner::bestfillClick() {
    const std::optional<SongLengths> read = songsToSuggestFrom();
    if (!read)
        return;
    const SongLengths& songs = *read;
    // Checked before the search starts, so that a list too long is refused without a progress
    // dialog.
    if (!BestFillFits(songs.seconds, MaxSeconds)) {
        boxes_.show(kTooLongToWorkOut, kDefaultTitle);
        return;
    }
    std::optional<SideFill> fill;
    // The search reads this copy rather than the member, which can change while the windows keep
    // answering.
    const long long maximum = MaxSeconds;
    if (!searched(kWorkingOutBestFill, [&](std::stop_token stop) {
            fill = BestFill(songs.seconds, maximum, std::move(stop));
        }))
        return;
    // The search ran but gave no answer, which is told like a refusal beforehand.
    if (!fill) {
        boxes_.show(kTooLongToWorkOut, kDefaultTitle);
        return;
    }
    const std::vector<std::string>& list = form_->List1;
    const bool gaps = form_->delayChecked;
    BestFillPicture picture;
    // From here on the picture holds line numbers of the list, not positions in `songs`.
    picture.chosen = Lines(songs, fill->songs);
    picture.leftOut = Others(songs.lines, picture.chosen);
    picture.unread = songs.unread;
    picture.seconds = fill->seconds;
    if (!suggestions_.confirm(kBestFillTitle, BestFillReport(list, picture, MaxSeconds, gaps), "",
                              {}))
        return;
    // The lines are copied out before replaceList, since `list` is the form's own list. Only the
    // chosen ones are kept: those left out or unread go.
    std::vector<std::string> lines;
    Append(lines, list, picture.chosen);
    replaceList(std::move(lines));
}

void Planner::twosidesClick() {
    const std::optional<SongLengths> read = songsToSuggestFrom();
    if (!read)
        return;
    const SongLengths& songs = *read;
    // Refused at once when the search cannot fit; otherwise it may take seconds, and runs where
    // the windows keep answering.
    if (!TwoSidesFit(songs.seconds, MaxSeconds)) {
        boxes_.show(kTooLongToWorkOut, kDefaultTitle);
        return;
    }
    std::optional<TwoSides> split;
    const long long maximum = MaxSeconds;
    if (!searched(kWorkingOutSides, [&](std::stop_token stop) {
            split = SplitTwoSides(songs.seconds, maximum, std::move(stop));
        }))
        return;
    if (!split) {
        boxes_.show(kTooLongToWorkOut, kDefaultTitle);
        return;
    }
    const std::vector<std::string>& list = form_->List1;
    const bool gaps = form_->delayChecked;
    TwoSidesPicture picture;
    picture.sideA = Lines(songs, split->sideA.songs);
    picture.sideB = Lines(songs, split->sideB.songs);
    std::vector<std::size_t> placed = picture.sideA;
    placed.insert(placed.end(), picture.sideB.begin(), picture.sideB.end());
    picture.neither = Others(songs.lines, placed);
    picture.unread = songs.unread;
    picture.secondsA = split->sideA.seconds;
    picture.secondsB = split->sideB.seconds;

    // Beside the export, in its folder.
    const std::string sidesPath =
        exportPath_.empty()
            ? ""
            : (std::filesystem::path(exportPath_).parent_path() / kSidesFileName).string();
    // Captures this function's locals by reference, so it must not be called after the function
    // returns. The viewer opens the file only once it has been written.
    const auto saveSides = [&] {
        // With no export path there is no folder to write in, so nothing is tried and the box
        // names the bare file name with that reason.
        const Status saved = sidesPath.empty()
                                 ? Status(NoHomeFolder())
                                 : ReplaceFile(sidesPath, SidesFileText(list, picture, MaxSeconds));
        if (!saved) {
            boxes_.show(kExportFailed + (sidesPath.empty() ? kSidesFileName : sidesPath) + ": " +
                            saved.reason() + ".",
                        kDefaultTitle);
            return;
        }
        viewer_.open(sidesPath);
    };
    if (!suggestions_.confirm(kTwoSidesTitle, TwoSidesReport(list, picture, MaxSeconds, gaps),
                              kSaveSidesCaption, saveSides))
        return;
    // Unlike the best fill, this only reorders the list: side A, side B, the songs on neither,
    // then the unread lines, so no line is lost.
    std::vector<std::string> lines;
    Append(lines, list, picture.sideA);
    Append(lines, list, picture.sideB);
    Append(lines, list, picture.neither);
    Append(lines, list, picture.unread);
    replaceList(std::move(lines));
}

}  // namespace vantor
