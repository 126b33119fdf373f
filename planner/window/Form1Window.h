// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <string>

#include "planner/Form1Names.h"
#include "planner/Planner.h"
#include "planner/window/Form1Layout.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantor {

class EntryList;
class Notice;

// The Qt window of the planner: Form1's controls and menus, drawn from the planner's form state,
// with every event forwarded to the planner's handlers. Holds no behaviour of its own. The
// planner must be loaded while this window exists.
class Form1Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1Window(Planner& planner);

    // Puts the form state on the widgets, and the focus in Text1 if a handler asked for it.
    void draw();

signals:
    // The user closed the window (close box or Exit); the owner unloads the form and deletes this.
    void closed();

protected:
    // Asks the planner first (QueryUnload); the window stays when it says so.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls on the client area, in the steps below.
    void buildControls();
    QLabel* addLabel(QWidget* client, const char* name, const char* caption, const TwipRect& where);
    QPushButton* addButton(QWidget* client, const char* name, const char* caption,
                           const TwipRect& where);
    void buildEntry(QWidget* client);
    void buildList(QWidget* client);
    void buildTotals(QWidget* client);
    void buildButtons(QWidget* client);
    void buildMenus();
    // Runs a handler, then draws what it changed (unless it closed the window).
    template <typename Handler>
    void run(Handler handler);
    // Runs a handler that changes the list as `edit`, and has the entry field tell the change.
    template <typename Handler>
    void runEdit(ListEdit edit, Handler handler);
    QRect pixels(const TwipRect& rect) const;

    Planner& planner_;
    QLineEdit* text1_ = nullptr;
    EntryList* list1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QLabel* label8_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label7_ = nullptr;
    QAction* delay_ = nullptr;
    QAction* undo_ = nullptr;
    std::string told_;  // what the entry field tells of the last change to the list
    Notice* notice_ = nullptr;
};

}  // namespace vantor
