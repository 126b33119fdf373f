// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "planner/Planner.h"
#include "planner/TextViewer.h"
#include "planner/window/Form1Window.h"
#include "ui/InputBox.h"
#include "ui/MessageBoxes.h"

namespace vantor {

class QtPlannerDialogs;

// The Spanfill planner as the application sees it: one object for the whole run. It is the form
// object, so it owns the planner's numbers; the window Form1 is created when the planner opens
// and discarded when it closes. Runs on the GUI thread only.
class PlannerWindow {
public:
    // Qt's boxes and dialogs, the desktop's viewer, and spanfill.txt in the user's home folder.
    // `disc` is the player's disc the planner may take tracks from; it must outlive this object.
    explicit PlannerWindow(const DiscTracks& disc = NoDisc());
    // Given message and input boxes, viewer and export file, with Qt's question box, file dialog
    // and suggestions' dialog. All must outlive this object.
    PlannerWindow(MessageBoxes& boxes, InputBox& input, TextViewer& viewer, std::string exportPath,
                  const DiscTracks& disc = NoDisc());
    // Every dialog given, for tests and other front ends. All must outlive this object.
    PlannerWindow(const PlannerDialogs& dialogs, std::string exportPath,
                  const DiscTracks& disc = NoDisc());
    ~PlannerWindow();
    PlannerWindow(const PlannerWindow&) = delete;
    PlannerWindow& operator=(const PlannerWindow&) = delete;

    // The player's Spanfill menu item: the intro message, then Form1 loaded if it is not, shown,
    // brought forward and with the focus in Text1.
    void open();
    // Closes Form1 if it is open, asking about entries never saved first. False when it stays
    // open (the user cancelled).
    bool close();
    // Makes every close of `owner` (the player's window) close Form1 first, as close() does, and
    // refuses the owner's close when Form1 stays open, so ending the player asks too.
    void closeWith(QWidget& owner);

    // Form1 while it is loaded, else nullptr.
    QWidget* form() const;
    Planner& planner() { return planner_; }

private:
    std::unique_ptr<QtPlannerDialogs> ownDialogs_;
    Planner planner_;
    // Form1 while loaded. QPointers, so a window Qt has already deleted is never deleted again.
    QPointer<Form1Window> window_;
    // A closed Form1 waiting for its deferred deletion, deleted here if the run ends first.
    QPointer<Form1Window> closing_;
    std::unique_ptr<QObject> ownerFilter_;
};

// Where "Save / print" writes on this system (SpanfillExportPath of HOME and the user database),
// or an empty path when there is no home folder.
std::string DefaultExportPath();

}  // namespace vantor
