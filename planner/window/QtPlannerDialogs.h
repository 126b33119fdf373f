// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "planner/Planner.h"
#include "planner/SuggestionDialog.h"
#include "planner/TextViewer.h"
#include "planner/window/QtLongWork.h"
#include "planner/window/QtSuggestionDialog.h"
#include "planner/window/ViewerLauncher.h"
#include "ui/FileDialog.h"
#include "ui/QuestionBox.h"
#include "ui/widgets/QtDialogs.h"
#include "ui/widgets/QtFileDialog.h"
#include "ui/widgets/QtQuestionBox.h"

namespace vantor {

// The planner's dialogs shown with Qt: the shared message, input and question boxes and file
// dialog, the suggestions' dialog, and the desktop's viewer for saved files (xdg-open, started
// without waiting). When no viewer can be started for a file, or it ends with an error at once, a
// message box says where the file was saved, so "Save / print" never ends in silence. Long work
// runs off the window's thread behind a progress dialog (QtLongWork).
class QtPlannerDialogs : public QtDialogs,
                         public QuestionBox,
                         public FileDialog,
                         public SuggestionDialog,
                         public TextViewer {
public:
    QtPlannerDialogs();

    // Boxes and dialogs are centred on `window` while it exists.
    void setWindow(QWidget* window);
    PlannerDialogs all() { return {*this, *this, *this, *this, *this, *this, work_}; }

    Answer question(const std::string& text, const std::string& title) override;
    std::optional<std::string> openFile(const std::string& title,
                                        const std::string& start) override;
    bool confirm(const std::string& title, const std::string& report,
                 const std::string& extraCaption, const std::function<void()>& extra) override;
    void open(const std::string& path) override;

    // The viewer's program and first arguments, the path added last (tests give one that
    // starts nothing visible).
    void setViewerCommand(std::vector<std::string> command);
    ViewerLauncher& viewer() { return *viewer_; }

private:
    QtQuestionBox questions_;
    QtFileDialog files_;
    QtSuggestionDialog suggestions_;
    QtLongWork work_;
    std::unique_ptr<ViewerLauncher> viewer_;
};

// Starts the message shown when a saved file cannot be shown; the path and kNoViewerEnd or
// kViewerFailedEnd follow.
inline constexpr const char* kNoViewerStart = "   The list was saved to ";
inline constexpr const char* kNoViewerEnd = ", but no program could be started to show it.";
inline constexpr const char* kViewerFailedEnd =
    ", but the program that shows it stopped with an error.";

}  // namespace vantor
