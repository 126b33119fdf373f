// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/window/PlannerWindow.h"

#include <QCloseEvent>
#include <cstdlib>

#include "files/HomeFolder.h"
#include "planner/SpanfillExport.h"
#include "planner/window/Form1Window.h"
#include "planner/window/QtPlannerDialogs.h"

namespace vantor {

namespace {

// Closes the planner before its owner closes, and keeps the owner when the planner stays.
class CloseFirst : public QObject {
public:
    explicit CloseFirst(PlannerWindow& planner) : planner_(planner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && !planner_.close()) {
            // Ignoring marks the close as refused, and returning true keeps the event from the
            // owner's own closeEvent, which could accept it again.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    PlannerWindow& planner_;
};

}  // namespace

std::string DefaultExportPath() {
    return SpanfillExportPath(std::getenv("HOME"), UserDatabaseHome());
}

// The dialogs are declared before planner_, so they are built before it and destroyed after it.
PlannerWindow::PlannerWindow(const DiscTracks& disc)
    : ownDialogs_(std::make_unique<QtPlannerDialogs>()),
      planner_(ownDialogs_->all(), DefaultExportPath(), disc) {}

PlannerWindow::PlannerWindow(MessageBoxes& boxes, InputBox& input, TextViewer& viewer,
                             std::string exportPath, const DiscTracks& disc)
    : ownDialogs_(std::make_unique<QtPlannerDialogs>()),
      planner_(
          {boxes, input, *ownDialogs_, *ownDialogs_, *ownDialogs_, viewer, ownDialogs_->all().work},
          std::move(exportPath), disc) {}

// ownDialogs_ stays null here, so open() leaves the given dialogs' parent alone.
PlannerWindow::PlannerWindow(const PlannerDialogs& dialogs, std::string exportPath,
                             const DiscTracks& disc)
    : planner_(dialogs, std::move(exportPath), disc) {}

PlannerWindow::~PlannerWindow() {
    // Deleted in the body, before the members go, because the form holds a reference to planner_.
    delete window_;
    delete closing_;
}

void PlannerWindow::open() {
    planner_.open();
    if (!window_) {
        window_ = new Form1Window(planner_);
        if (ownDialogs_)
            ownDialogs_->setWindow(window_);
        Form1Window* opened = window_;
        // The form emits this signal itself, so it is deleted later, not under its own running
        // code. Clearing window_ at once lets the next open() build a new form, and a repeated
        // signal from the old one fails the comparison and does nothing.
        QObject::connect(opened, &Form1Window::closed, opened, [this, opened] {
            if (window_ != opened)
                return;  // closed before; the form now loaded, if any, is another window's
            planner_.Unload();
            closing_ = window_;
            window_ = nullptr;
            closing_->deleteLater();
        });
    }
    window_->draw();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool PlannerWindow::close() {
    if (!window_)
        return true;
    // QWidget::close() goes through Form1Window::closeEvent, where the planner is asked, and
    // returns false when that event is ignored.
    return window_->close();
}

void PlannerWindow::closeWith(QWidget& owner) {
    // A second call destroys the earlier filter, which Qt then drops from its owner, so only the
    // latest owner is watched.
    ownerFilter_ = std::make_unique<CloseFirst>(*this);
    owner.installEventFilter(ownerFilter_.get());
}

QWidget* PlannerWindow::form() const {
    return window_;
}

}  // namespace vantor
