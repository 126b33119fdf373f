/*
 * Saves the list to the export file, opens a saved list, and guards unsaved entries. Both saving
 * and opening copy the list to saved_, and comparing List1 with that copy decides whether the user
 * is asked before entries are lost.
 */
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/SpanfillExport.h"
#include "planner/SpanfillList.h"

namespace vantor {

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
    for (const std::string& line : lines) text += "\n" + line;
    boxes_.show(text, kDefaultTitle);
}

void Planner::openClick() {
    if (!loaded())
        return;
    const std::optional<std::string> path = files_.openFile(kOpenTitle, exportPath_);
    if (!path)
        return;
    const std::optional<std::string> bytes = ReadListFile(*path);
    if (!bytes) {
        boxes_.show(kListNotRead + *path + ".", kDefaultTitle);
        return;
    }
    // Asked only now, so that cancelling the file dialog or a file that cannot be read asks
    // nothing.
    if (!keepUnsavedEntries(kSaveBeforeOpening))
        return;
    ReadList list = ReadSpanfillList(*bytes);
    // Goes through replaceList, so Undo can bring back the list that was open before; that list
    // then counts as unsaved if it differs from the opened one.
    replaceList(std::move(list.lines));
    // Taken from the form because the lines were moved into it. Lines left out are not part of
    // this copy.
    saved_ = form_->List1;
    form_->focusText1 = true;
    showLeftOut(list.leftOut);
}

}  // namespace vantor
