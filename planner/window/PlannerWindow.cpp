#include "planner/window/PlannerWindow.h"

#include <QDir>

#include "planner/window/Form1Window.h"
#include "planner/window/QtPlannerDialogs.h"

namespace vantor {

std::string DefaultExportPath() {
    const QDir home(QDir::homePath());
    if (QDir::homePath().isEmpty() || !home.exists())
        return "";
    return home.filePath("spanfill.txt").toStdString();
}

PlannerWindow::PlannerWindow()
    : ownDialogs_(std::make_unique<QtPlannerDialogs>()),
      planner_(*ownDialogs_, *ownDialogs_, *ownDialogs_, DefaultExportPath()) {}

PlannerWindow::PlannerWindow(MessageBoxes& boxes, InputBox& input, TextViewer& viewer,
                             std::string exportPath)
    : planner_(boxes, input, viewer, std::move(exportPath)) {}

PlannerWindow::~PlannerWindow() {
    delete window_;
    delete closing_;
}

void PlannerWindow::open() {
    planner_.Open();
    if (!window_) {
        window_ = new Form1Window(planner_);
        if (ownDialogs_)
            ownDialogs_->setParent(window_);
        Form1Window* opened = window_;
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

void PlannerWindow::close() {
    if (window_)
        window_->close();
}

QWidget* PlannerWindow::form() const {
    return window_;
}

}  // namespace vantor
