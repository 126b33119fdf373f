#pragma once

#include <QUrl>
#include <functional>

#include "planner/TextViewer.h"
#include "ui/InputBox.h"
#include "ui/MessageBoxes.h"
#include "ui/widgets/QtDialogs.h"

namespace vantor {

// The planner's dialogs: the shared Qt message and input boxes, and the desktop's default
// application for opening the export (started without waiting, and with no shell or command line
// in between). When no application can be started for the file, a message box says where the
// list was saved, so "Save / print" never ends in silence.
class QtPlannerDialogs : public QtDialogs, public TextViewer {
public:
    void open(const std::string& path) override;

    // How a file is handed to the desktop; true when a program was started for it. The desktop's
    // services unless replaced (tests replace it so that nothing is started).
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { openUrl_ = std::move(opener); }

private:
    std::function<bool(const QUrl&)> openUrl_;
};

// Starts the message shown when the saved list cannot be shown; the path and kNoViewerEnd follow.
inline constexpr const char* kNoViewerStart = "   The list was saved to ";
inline constexpr const char* kNoViewerEnd = ", but no program could be started to show it.";

}  // namespace vantor
