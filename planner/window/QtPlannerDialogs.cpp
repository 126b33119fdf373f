// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/window/QtPlannerDialogs.h"

namespace vantor {

QtPlannerDialogs::QtPlannerDialogs()
    : viewer_(std::make_unique<ViewerLauncher>(std::vector<std::string>{"xdg-open"})) {}

// Each part opens dialogs of its own and keeps its own parent, so a part added here must be given
// the window too.
void QtPlannerDialogs::setWindow(QWidget* window) {
    setParent(window);
    questions_.setParent(window);
    files_.setParent(window);
    suggestions_.setParent(window);
    work_.setWindow(window);
}

QuestionBox::Answer QtPlannerDialogs::question(const std::string& text, const std::string& title) {
    return questions_.question(text, title);
}

std::optional<std::string> QtPlannerDialogs::openFile(const std::string& title,
                                                      const std::string& start) {
    return files_.openFile(title, start);
}

bool QtPlannerDialogs::confirm(const std::string& title, const std::string& report,
                               const std::string& extraCaption,
                               const std::function<void()>& extra) {
    return suggestions_.confirm(title, report, extraCaption, extra);
}

void QtPlannerDialogs::open(const std::string& path) {
    // The two messages exclude each other: the callback is kept only once the program has started.
    // It runs after open() has returned, hence the copy of the path.
    const bool started = viewer_->start(
        path, [this, path] { show(kNoViewerStart + path + kViewerFailedEnd, kDefaultTitle); });
    if (!started)
        show(kNoViewerStart + path + kNoViewerEnd, kDefaultTitle);
}

void QtPlannerDialogs::setViewerCommand(std::vector<std::string> command) {
    // The new launcher has an empty list and the default time limit. Programs the old one started
    // are no longer watched, and references from viewer() end here.
    viewer_ = std::make_unique<ViewerLauncher>(std::move(command));
}

}  // namespace vantor
