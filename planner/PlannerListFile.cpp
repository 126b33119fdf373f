// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <string_view>

#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/SpanfillExport.h"
#include "planner/SpanfillList.h"

namespace vantor {

namespace {

// How much of the lines left out a box names, so that it fits on any screen: the first lines,
// each cut to a line's length of the box, then how many more there are.
constexpr std::size_t kShownLeftOut = 10;
constexpr std::size_t kLongestShownLine = 80;  // characters

// `line` as a box shows it: its controls (but tabs) as U+FFFD, cut after kLongestShownLine
// characters with an ellipsis.
std::string ShownLine(std::string_view line) {
    std::string shown;
    std::size_t characters = 0;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        const bool starts = (byte & 0xC0) != 0x80;  // a character, not the rest of one
        if (starts && ++characters > kLongestShownLine)
            return shown + "\u2026";
        if ((byte < 0x20 && c != '\t') || byte == 0x7F)
            shown += "\uFFFD";
        else
            shown += c;
    }
    return shown;
}

}  // namespace

bool Planner::hasUnsavedEntries() const {
    // Compared by content, so undoing back to the saved state counts as saved again. An empty list
    // has nothing to lose and raises no question.
    return loaded() && !form_->List1.empty() && form_->List1 != saved_;
}

bool Planner::saveList() {
    // A file that was not written is reported rather than opening a stale or missing one.
    if (std::string why; !WriteSpanfillExport(exportPath_, form_->List1, why)) {
        const std::string where = exportPath_.empty() ? "spanfill.txt" : exportPath_;
        boxes_.show(kExportFailed + where + ": " + why + ".", kDefaultTitle);
        return false;
    }
    saved_ = form_->List1;
    return true;
}

void Planner::Command4Click() {
    if (!loaded())
        return;
    if (saveList())
        viewer_.open(exportPath_);
}

bool Planner::keepUnsavedEntries(const char* question) {
    if (!hasUnsavedEntries())
        return true;
    switch (questions_.question(question, kDefaultTitle)) {
        case QuestionBox::Answer::Yes:
            // A failed save counts as a refusal, so the caller does not go on and discard the
            // entries.
            return saveList();
        case QuestionBox::Answer::No:
            return true;
        case QuestionBox::Answer::Cancel:
            break;
    }
    return false;
}

void Planner::showLeftOut(const std::vector<std::string>& lines) {
    if (lines.empty())
        return;
    std::string text = kLinesLeftOut;
    for (std::size_t i = 0; i < lines.size() && i < kShownLeftOut; ++i)
        text += "\n" + ShownLine(lines[i]);
    if (lines.size() > kShownLeftOut) {
        text += "\n" + std::to_string(lines.size() - kShownLeftOut) + kMoreLeftOut +
                std::to_string(lines.size()) + kLeftOutInAll;
    }
    boxes_.show(text, kDefaultTitle);
}

void Planner::openClick() {
    if (!loaded())
        return;
    const std::optional<std::string> path = files_.openFile(kOpenTitle, exportPath_);
    if (!path)
        return;
    const Outcome<std::string> bytes = ReadListFile(*path);
    if (!bytes) {
        boxes_.show(kListNotRead + *path + ": " + bytes.reason() + ".", kDefaultTitle);
        return;
    }
    // Asked only now, so that cancelling the file dialog or a file that cannot be read asks
    // nothing.
    if (!keepUnsavedEntries(kSaveBeforeOpening))
        return;
    ReadList list = ReadSpanfillList(*bytes);
    replaceList(std::move(list.lines));
    saved_ = form_->List1;
    form_->focusText1 = true;
    showLeftOut(list.leftOut);
}

}  // namespace vantor
