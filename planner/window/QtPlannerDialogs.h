#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "planner/PlannerDialogs.h"

namespace vantor {

// The planner's dialogs shown with Qt: modal message boxes with one OK button and the text
// exactly as given (plain text, so leading spaces and line feeds stay), a modal input box, and
// the desktop's default application for opening the export (started without waiting, and with no
// shell or command line in between). When no application can be started for the file, a message
// box says where the list was saved, so "Save / print" never ends in silence.
class QtPlannerDialogs : public MessageBoxes, public InputBox, public TextViewer {
public:
    // Boxes are centred on `parent` while it exists.
    void setParent(QWidget* parent) { parent_ = parent; }

    void show(const std::string& text, const std::string& title) override;
    std::string ask(const std::string& prompt, const std::string& title,
                    const std::string& defaultText) override;
    void open(const std::string& path) override;

    // How a file is handed to the desktop; true when a program was started for it. The desktop's
    // services unless replaced (tests replace it so that nothing is started).
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { openUrl_ = std::move(opener); }

private:
    QPointer<QWidget> parent_;
    std::function<bool(const QUrl&)> openUrl_;
};

// Starts the message shown when the saved list cannot be shown; the path and kNoViewerEnd follow.
inline constexpr const char* kNoViewerStart = "   The list was saved to ";
inline constexpr const char* kNoViewerEnd = ", but no program could be started to show it.";

}  // namespace vantor
