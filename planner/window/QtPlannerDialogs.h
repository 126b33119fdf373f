#pragma once

#include <QPointer>
#include <QWidget>

#include "planner/PlannerDialogs.h"

namespace vantor {

// The planner's dialogs shown with Qt: modal message boxes with one OK button and the text
// exactly as given (plain text, so leading spaces and line feeds stay), a modal input box, and
// the desktop's default application for opening the export (started without waiting, and with no
// shell or command line in between).
class QtPlannerDialogs : public MessageBoxes, public InputBox, public TextViewer {
public:
    // Boxes are centred on `parent` while it exists.
    void setParent(QWidget* parent) { parent_ = parent; }

    void show(const std::string& text, const std::string& title) override;
    std::string ask(const std::string& prompt, const std::string& title,
                    const std::string& defaultText) override;
    void open(const std::string& path) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace vantor
