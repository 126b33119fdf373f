// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <optional>

#include "player/ControlNames.h"
#include "player/DiscMenus.h"
#include "player/PlayerNotices.h"
#include "player/Vantor.h"
#include "player/VantorForm.h"
#include "player/state/TrackTable.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace vantor {

class DiscChooser;
class Notice;
class PictureBox;
class TwipScale;

// The player window `vantor`: the controls of the form at their twip positions, the menu bar and
// the 500 ms timer. It holds no behaviour: each event goes to the matching method of Vantor, and
// afterwards the window draws Vantor's form state. Widgets carry the controls' names as object
// names; arrays are named with the index after an underscore ("Command1_7", "Line1_0",
// "resjust_2"). GUI thread only.
class VantorWindow : public QMainWindow {
    Q_OBJECT
public:
    // `openPlanner` runs when the Spanfill menu item is chosen.
    VantorWindow(Vantor& vantor, std::function<void()> openPlanner, QWidget* parent = nullptr);

    // Copies the form state onto the widgets.
    void draw();
    // Puts the keyboard focus on "Play" (Command4).
    void focusPlay();
    // Runs handlers of Vantor from outside the window (a remote control) as the window runs its
    // own events': then draws, and tells handled().
    void run(const std::function<void()>& handlers) { handle(handlers); }
    // Where the window learns that the sound output waits for its server, so that what plays is
    // not heard: the notices then say "Waiting for the sound server", never "Playing". Asked
    // after every event and tick; without it the sound is taken to be heard.
    void setSoundWaiting(std::function<bool()> waiting) { soundWaiting_ = std::move(waiting); }
    // Who acts on the Trax menu's disc items and on a drop (nullptr: nobody; the items then do
    // nothing). Must outlive the window, or be taken away first. Draws the items.
    void setDiscChooser(DiscChooser* chooser);
    // Draws the disc items from the chooser's menus(), where they differ from those drawn: after
    // every event, when each of their menus is about to show, and whenever the chooser's answer
    // may have changed between events (a drive plugged in).
    void drawDiscMenus();
    // What the window has told a screen reader of the player, the last notice first.
    const Notice& notice() const { return *notice_; }

signals:
    // After every event the window has passed to Vantor (clicks, menus, timer ticks) and every
    // run(), once the form is drawn.
    void handled();

protected:
    // However the window is closed: the form's Unload, then every window closes and the event
    // loop ends.
    void closeEvent(QCloseEvent* event) override;
    // Enter where no button has the focus presses the default button.
    void keyPressEvent(QKeyEvent* event) override;
    // Notes the focus coming to or leaving a track button: it takes or drops the default look.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A drag is taken only when it carries what the chooser opens; anything else shows the
    // no-drop cursor.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Runs one event handler of Vantor, then draws.
    void handle(const std::function<void()>& handler);

    // Parts of draw(): the default look of the track buttons, and the track buttons themselves
    // (against the form last drawn unless `first`).
    void drawDefault(const VantorForm& form);
    void drawTrackButtons(const VantorForm& form, bool first);

    // The controls on the client area, in the steps below.
    void buildControls(QWidget* client);
    void buildDisplay(QWidget* client, const TwipScale& scale);
    void buildFrame(QWidget* client, const TwipScale& scale);
    void buildColourBar(QWidget* client, const TwipScale& scale);
    void buildCommands(QWidget* client, const TwipScale& scale);
    void buildTrackButtons(QWidget* client, const TwipScale& scale);
    void setTabOrders();
    void buildMenus();
    // The Trax menu's items after Spanfill, after a separator: choosing the disc.
    void buildDiscItems(QMenu* tr);
    // The Trax menu's last items, after a separator: the titles looked up online.
    void buildTitleItems(QMenu* tr);
    // Fills `menu` with one item per entry of `items`, each telling `chosen` its index.
    void fillDiscMenu(QMenu* menu, const std::vector<DiscMenuItem>& items, bool checkable,
                      void (DiscChooser::*chosen)(std::size_t));
    // The colour bar's keys while it has the focus: Left and Right seek 5 s, Page Up and Page Down
    // 30 s, Home to the track's start, End 5 s before its end, while a list plays and is not held.
    // Says whether the key is one of them.
    bool seekByKey(int key);
    // The colour bar's value at every draw, its description at most every 10 s unless the user
    // has sought since.
    void drawPosition(const PositionName& position, bool first);
    // Shows the notice that what has changed in the player calls for, if any.
    void tellNews();
    QPushButton* addButton(QWidget* client, const QString& name, const QRect& geometry);

    Vantor& vantor_;
    std::function<void()> openPlanner_;
    double dotsPerInch_ = 96;
    bool unloaded_ = false;

    struct DrawnLabel {
        QLabel* widget;
        Control VantorForm::*control;
        ControlName VantorNames::*names;
        bool autoSize;
    };
    std::vector<DrawnLabel> labels_;
    struct DrawnHolder {
        QLabel* widget;
        NumberHolder VantorForm::*holder;
        ControlName VantorNames::*names;
    };
    std::vector<DrawnHolder> holders_;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    TrackTable<QPushButton*, kMaxTracks + 1> command1_{};
    std::vector<QWidget*> lines_;  // Line1(0..3)
    PictureBox* picture1_ = nullptr;
    PictureBox* picture2_ = nullptr;
    QAction* cdpause_ = nullptr;
    QAction* lookup_ = nullptr;
    QAction* openImage_ = nullptr;
    QAction* eject_ = nullptr;
    QMenu* recent_ = nullptr;
    QMenu* drives_ = nullptr;
    DiscChooser* chooser_ = nullptr;
    std::optional<DiscMenus> drawnMenus_;  // as the disc items show them; none: never drawn
    QTimer* timer1_ = nullptr;
    Notice* notice_ = nullptr;
    std::function<bool()> soundWaiting_;
    PlayerSituation situation_;  // as the last notice left it
    QElapsedTimer described_;    // since the colour bar's description was last set
    int describedSeeks_ = 0;     // the seeks made when it was
    std::string barDescription_;

    // What the last draw put on the widgets (none before the first): a draw touches only the
    // widgets whose state changed since, and a tick that changed nothing draws nothing.
    std::optional<VantorForm> drawn_;
    VantorNames names_;       // of the form as it now is, renamed at each draw
    VantorNames drawnNames_;  // as the widgets carry them
    int drawnDefault_ = 0;
    bool defaultStale_ = true;  // a track button has gained or lost the focus since
};

}  // namespace vantor
