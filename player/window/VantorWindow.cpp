// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/window/VantorWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "player/ControlNames.h"
#include "player/DiscChooser.h"
#include "player/state/PlaybackTiming.h"
#include "player/window/PictureBox.h"
#include "resources/ColourBar.h"
#include "resources/ProgramIcons.h"
#include "ui/NumberReading.h"
#include "ui/widgets/AccessibleTexts.h"
#include "ui/widgets/FormFont.h"
#include "ui/widgets/MenuAccessibility.h"
#include "ui/widgets/Notice.h"
#include "ui/widgets/TwipScale.h"

namespace vantor {
namespace {

constexpr double kClientWidth = 6270;
constexpr double kClientHeight = 3960;
constexpr double kWindowLeft = 1185;
constexpr double kWindowTop = 1455;
// The colour bar's keys, in ms, and how often its description may follow the playing.
constexpr double kSeekStep = 5000;
constexpr double kSeekPage = 30000;
constexpr qint64 kDescribeEveryMs = 10000;

struct LabelLayout {
    const char* name;
    Control VantorForm::*control;
    ControlName VantorNames::*names;
    double left, top, width, height;  // twips; width 0: sized to its caption
    Qt::Alignment alignment;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;

// In stacking order, lowest first. Labels are opaque, so where two share a place the later one
// hides the earlier: the remaining-time line (shown while playing) covers the play list text
// (shown for editing), and the no-disc message covers the display it stands in for.
const LabelLayout kLabels[] = {
    {"Label1", &VantorForm::Label1, &VantorNames::Label1, 480, 360, 0, 0, kLeft},
    {"Label8", &VantorForm::Label8, &VantorNames::Label8, 1680, 360, 255, 255, kLeft},
    {"Label9", &VantorForm::Label9, &VantorNames::Label9, 2160, 360, 735, 255, kCentred},
    {"Label3", &VantorForm::Label3, &VantorNames::Label3, 3000, 360, 735, 255, kCentred},
    {"Label7", &VantorForm::Label7, &VantorNames::Label7, 3840, 360, 1935, 255, kLeft},
    {"Label2", &VantorForm::Label2, &VantorNames::Label2, 480, 720, 5055, 255, kLeft},
    {"Label10", &VantorForm::Label10, &VantorNames::Label10, 480, 675, 5535, 615, kLeft},
    {"Label6", &VantorForm::Label6, &VantorNames::Label6, 480, 360, 0, 0, kLeft},
    // Hidden holder of the position, at the bottom of the client area.
    {"Label5", &VantorForm::Label5, &VantorNames::Label5, 1320, 3960, 1215, 255, kLeft},
};

// The hidden holders of the track window, at and below the bottom of the client area.
struct HolderLayout {
    const char* name;
    NumberHolder VantorForm::*holder;
    ControlName VantorNames::*names;
    double left, top, width, height;  // twips
};

const HolderLayout kHolders[] = {
    {"Label4", &VantorForm::Label4, &VantorNames::Label4, 2880, 3960, 1455, 255},
    {"Label11", &VantorForm::Label11, &VantorNames::Label11, 1440, 4200, 1095, 255},
    {"Label12", &VantorForm::Label12, &VantorNames::Label12, 2880, 4200, 1575, 255},
};

// The sunken frame around the display: dark edges left and top, light ones right and bottom.
struct LineLayout {
    double x1, y1, x2, y2;  // twips
    QColor colour;
};

const LineLayout kLines[] = {
    {360, 300, 360, 620, Qt::black},
    {5880, 300, 5880, 620, Qt::white},
    {360, 300, 5880, 300, Qt::black},
    {360, 600, 5880, 600, Qt::white},
};

// Track buttons: rows 1 to 4 hold 8 buttons (Command2..4 stand to their right), rows 5 and 6
// hold 10.
struct TrackRow {
    double top;
    int first;
    int last;
};

const TrackRow kTrackRows[] = {
    {1080, 1, 8}, {1560, 9, 16}, {2040, 17, 24}, {2520, 25, 32}, {3000, 33, 42}, {3480, 43, 52},
};
constexpr double kTrackLeft = 240;
constexpr double kTrackPitch = 600;
constexpr double kTrackWidth = 495;
constexpr double kTrackHeight = 375;

QPalette FormPalette() {
    QPalette palette(kFormGrey);  // bevels derived from the grey
    palette.setColor(QPalette::Window, kFormGrey);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    return palette;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// `drawn`, when the widget has been given names before, are those.
void SetNames(QWidget* widget, const ControlName& names, const ControlName* drawn) {
    SetAccessibleNameIfChanged(widget, names.name, drawn ? &drawn->name : nullptr);
    SetAccessibleDescriptionIfChanged(widget, names.description,
                                      drawn ? &drawn->description : nullptr);
    SetToolTipIfChanged(widget, names.toolTip, drawn ? &drawn->toolTip : nullptr);
}

// The URIs a drag carries, as a text/uri-list gives them.
std::vector<std::string> UrisOf(const QMimeData* mime) {
    std::vector<std::string> uris;
    if (mime == nullptr)
        return uris;
    for (const QUrl& url : mime->urls())
        uris.push_back(url.toString(QUrl::FullyEncoded).toStdString());
    return uris;
}

// A menu item's name for a screen reader: its caption without the Alt letter's mark, a doubled
// "&" read as one.
QString SpokenCaption(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        spoken += caption[i];
    }
    return spoken;
}

}  // namespace

VantorWindow::VantorWindow(Vantor& vantor, std::function<void()> openPlanner, QWidget* parent)
    : QMainWindow(parent), vantor_(vantor), openPlanner_(std::move(openPlanner)) {
    setObjectName("vantor");
    setWindowTitle(" CD - Vantor ");
    setWindowIcon(PlayerIcon());
    setPalette(FormPalette());
    setAutoFillBackground(true);
    setFont(FormFont());
    setAcceptDrops(true);
    dotsPerInch_ = logicalDpiX();

    InstallMenuAccessibility();
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    buildControls(client);
    buildMenus();
    drawDiscMenus();
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] { OpenMenuBar(menuBar()); });

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(kMonitorTickMs);
    connect(timer1_, &QTimer::timeout, this, [this] {
        // A tick that only looked at the drive left the form as it was: the form is not even
        // compared with the one drawn, unless the focus has moved and the default look is due.
        if (vantor_.Timer1Tick() || defaultStale_)
            draw();
        tellNews();
        // The disc menus follow events and the drive list (drawn when it changes), not ticks: a
        // tick changes neither the disc in use nor the recent ones, and reading them costs stats.
        emit handled();
    });
    timer1_->start();

    const TwipScale scale(dotsPerInch_);
    move(scale.pixels(kWindowLeft), scale.pixels(kWindowTop));
    resize(scale.pixels(kClientWidth),
           scale.pixels(kClientHeight) + menuBar()->heightForWidth(scale.pixels(kClientWidth)));
    draw();
}

void VantorWindow::buildControls(QWidget* client) {
    const TwipScale scale(dotsPerInch_);
    // Labels and lines are drawn on the form itself, beneath the buttons and boxes.
    buildDisplay(client, scale);
    buildFrame(client, scale);
    buildColourBar(client, scale);
    buildCommands(client, scale);
    buildTrackButtons(client, scale);
    setTabOrders();
}

void VantorWindow::buildDisplay(QWidget* client, const TwipScale& scale) {
    for (const LabelLayout& layout : kLabels) {
        auto* label = new QLabel(client);
        label->setObjectName(layout.name);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setAlignment(layout.alignment);
        const bool autoSize = layout.width == 0;
        label->setWordWrap(!autoSize);
        if (autoSize)
            label->move(scale.pixels(layout.left), scale.pixels(layout.top));
        else
            label->setGeometry(scale.rect(layout.left, layout.top, layout.width, layout.height));
        labels_.push_back({label, layout.control, layout.names, autoSize});
    }
    for (const HolderLayout& layout : kHolders) {
        auto* label = new QLabel(client);
        label->setObjectName(layout.name);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setAlignment(kLeft);
        label->setWordWrap(true);
        label->setGeometry(scale.rect(layout.left, layout.top, layout.width, layout.height));
        holders_.push_back({label, layout.holder, layout.names});
    }
}

// The frame lines lie over the labels, so an opaque label never breaks the frame.
void VantorWindow::buildFrame(QWidget* client, const TwipScale& scale) {
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        const LineLayout& line = kLines[i];
        auto* widget = new QWidget(client);
        widget->setObjectName(QString("Line1_%1").arg(i));
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, line.colour);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
        const int x1 = scale.pixels(line.x1);
        const int y1 = scale.pixels(line.y1);
        const int x2 = scale.pixels(line.x2);
        const int y2 = scale.pixels(line.y2);
        widget->setGeometry(std::min(x1, x2), std::min(y1, y2), std::max(1, std::abs(x2 - x1)),
                            std::max(1, std::abs(y2 - y1)));
        lines_.push_back(widget);
    }
}

// Picture1, the colour bar, with Picture2 inside it covering the part not yet played.
void VantorWindow::buildColourBar(QWidget* client, const TwipScale& scale) {
    picture1_ = new PictureBox(client);
    picture1_->setObjectName("Picture1");
    picture1_->setSunkenBorder();
    picture1_->setGeometry(scale.rect(0, 0, VantorForm::Picture1Width, 135));
    picture1_->setBackground(kFormGrey);
    picture1_->setPicture(ColourBarImage());
    picture1_->onMouseDown([this](double x) {
        const double xTwips = TwipScale(dotsPerInch_).twips(x);
        handle([this, xTwips] { vantor_.Picture1MouseDown(xTwips); });
    });
    picture1_->onKey([this](int key) { return seekByKey(key); });

    picture2_ = new PictureBox(picture1_->inside());
    picture2_->setObjectName("Picture2");
    picture2_->setFrameStyle(QFrame::NoFrame);
    picture2_->setGeometry(scale.rect(6240, 0, VantorForm::Picture1Width, 375));
    picture2_->setBackground(kFormGrey);
    picture2_->onMouseDown([this](double x) {
        const double xTwips = TwipScale(dotsPerInch_).twips(x);
        handle([this, xTwips] { vantor_.Picture2MouseDown(xTwips); });
    });

    // Below the client area, with the hidden holders: it draws nothing, a screen reader says it.
    notice_ = new Notice(client, "Player news");
    notice_->setObjectName("notice");
    notice_->setGeometry(scale.rect(0, 4440, 15, 15));
}

// Clear, < and Play, right of the track buttons.
void VantorWindow::buildCommands(QWidget* client, const TwipScale& scale) {
    command2_ = addButton(client, "Command2", scale.rect(5280, 1080, 855, 495));
    command3_ = addButton(client, "Command3", scale.rect(5280, 1680, 855, 495));
    command4_ = addButton(client, "Command4", scale.rect(5280, 2280, 855, 495));
    connect(command2_, &QPushButton::clicked, this,
            [this] { handle([this] { vantor_.Command2Click(); }); });
    connect(command3_, &QPushButton::clicked, this,
            [this] { handle([this] { vantor_.Command3Click(); }); });
    connect(command4_, &QPushButton::clicked, this,
            [this] { handle([this] { vantor_.Command4Click(); }); });
}

void VantorWindow::buildTrackButtons(QWidget* client, const TwipScale& scale) {
    command1_[0] = addButton(client, "Command1_0", scale.rect(0, 7000, 615, 495));
    for (const TrackRow& row : kTrackRows) {
        for (int index = row.first; index <= row.last; ++index) {
            const double left = kTrackLeft + kTrackPitch * (index - row.first);
            command1_[index] = addButton(client, QString("Command1_%1").arg(index),
                                         scale.rect(left, row.top, kTrackWidth, kTrackHeight));
        }
    }
    for (int index = 0; index <= kMaxTracks; ++index) {
        connect(command1_[index], &QPushButton::clicked, this,
                [this, index] { handle([this, index] { vantor_.Command1Click(index); }); });
        command1_[index]->installEventFilter(this);
    }
}

// The form's order: Clear, <, Play, then the track buttons, and the colour bar last.
void VantorWindow::setTabOrders() {
    QWidget* previous = command2_;
    for (QWidget* next : {static_cast<QWidget*>(command3_), static_cast<QWidget*>(command4_)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (auto* button = command1_.begin() + 1; button != command1_.end(); ++button) {
        setTabOrder(previous, *button);
        previous = *button;
    }
    setTabOrder(previous, picture1_);
}

QPushButton* VantorWindow::addButton(QWidget* client, const QString& name, const QRect& geometry) {
    auto* button = new QPushButton(client);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Enter presses the button that has the focus, whatever the default button is.
    button->setAutoDefault(true);
    return button;
}

void VantorWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    QFont menuFont = FormFont();
    menuFont.setBold(false);
    bar->setFont(menuFont);

    const auto bind = [this](QAction* action, const char* name,
                             const std::function<void()>& handler) {
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, handler] { handle(handler); });
        return action;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(name);
    };
    const auto subMenu = [bar](const char* name, const char* caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        menu->setAccessibleName(QString(caption).remove('&'));
        return menu;
    };
    bar->setAccessibleName("Menu bar");

    bind(bar->addAction("Play"), "cdply", [this] { vantor_.cdplyClick(); });

    QMenu* cdset = subMenu("cdset", "&Reset");
    bind(cdset->addAction("Reset just for playing now"), "resjust_0",
         [this] { vantor_.resjustClick(0); });
    separator(cdset, "resjust_1");
    bind(cdset->addAction("Reset saved song preferences"), "resjust_2",
         [this] { vantor_.resjustClick(2); });

    cdpause_ = bind(bar->addAction("&Pause"), "cdpause", [this] { vantor_.cdpauseClick(); });
    bind(bar->addAction("&Stop"), "cdstop", [this] { vantor_.cdstopClick(); });
    QAction* ext = bar->addAction("E&xit");
    ext->setObjectName("ext");
    connect(ext, &QAction::triggered, this, &QWidget::close);

    QMenu* tr = subMenu("tr", "&Trax");
    bind(tr->addAction("&Spanfill"), "spanfill", [this] {
        if (openPlanner_)
            openPlanner_();
    });
    buildDiscItems(tr);
    buildTitleItems(tr);

    QMenu* cdname = subMenu("cdname", "&Help");
    QAction* help =
        bind(cdname->addAction("You really need help?"), "help", [this] { vantor_.helpClick(); });
    help->setShortcut(QKeySequence(Qt::Key_F1));
    bind(cdname->addAction("Announcing..."), "anoc", [this] { vantor_.anocClick(); });
    separator(cdname, "zx");
    bind(cdname->addAction("About..."), "abt", [this] { vantor_.abtClick(); });
}

void VantorWindow::buildDiscItems(QMenu* tr) {
    tr->addSeparator()->setObjectName("discSeparator");
    // Each acts through the chooser, which runs the player's handlers as an event of its own.
    const auto item = [this, tr](const char* name, const char* caption,
                                 void (DiscChooser::*action)()) {
        QAction* added = tr->addAction(caption);
        added->setObjectName(name);
        connect(added, &QAction::triggered, this, [this, action] {
            if (chooser_ != nullptr)
                (chooser_->*action)();
        });
        return added;
    };
    const auto subMenu = [this, tr](const char* name, const char* caption) {
        QMenu* menu = tr->addMenu(caption);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        menu->setAccessibleName(SpokenCaption(caption));
        connect(menu, &QMenu::aboutToShow, this, &VantorWindow::drawDiscMenus);
        return menu;
    };
    // The player's own keys: Spanfill's window has its own Ctrl+O.
    const auto windowKey = [](QAction* action, const char* key) {
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
    };
    openImage_ = item("openImage", kOpenImageCaption, &DiscChooser::openFromDialog);
    windowKey(openImage_, kOpenImageShortcut);
    recent_ = subMenu("recentDiscs", kRecentDiscsCaption);
    drives_ = subMenu("drive", kDriveCaption);
    eject_ = item("eject", kEjectCaption, &DiscChooser::eject);
    windowKey(eject_, kEjectShortcut);
    connect(tr, &QMenu::aboutToShow, this, &VantorWindow::drawDiscMenus);
}

void VantorWindow::setDiscChooser(DiscChooser* chooser) {
    chooser_ = chooser;
    drawnMenus_.reset();
    drawDiscMenus();
}

void VantorWindow::fillDiscMenu(QMenu* menu, const std::vector<DiscMenuItem>& items, bool checkable,
                                void (DiscChooser::*chosen)(std::size_t)) {
    // The item chosen may be the one being replaced: it goes once its signal has returned.
    for (QAction* old : menu->actions()) {
        menu->removeAction(old);
        old->deleteLater();
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DiscMenuItem& entry = items[i];
        QAction* action = menu->addAction(Text(entry.caption));
        action->setObjectName(QString("%1_%2").arg(menu->objectName()).arg(i));
        action->setEnabled(entry.enabled);
        action->setCheckable(checkable);
        action->setChecked(entry.checked);
        connect(action, &QAction::triggered, this, [this, action, chosen, i] {
            if (chooser_ != nullptr)
                (chooser_->*chosen)(i);
            // A drive item checked itself when chosen: the chooser's mark wins, even where the
            // list stayed as it was.
            if (action->isCheckable() && drawnMenus_)
                action->setChecked(i < drawnMenus_->drives.size() &&
                                   drawnMenus_->drives[i].checked);
        });
    }
}

void VantorWindow::drawDiscMenus() {
    const DiscMenus menus = chooser_ != nullptr ? chooser_->menus() : DiscMenus{};
    if (drawnMenus_ && *drawnMenus_ == menus)
        return;
    // Without a chooser nothing can act: every item is disabled.
    openImage_->setEnabled(chooser_ != nullptr);
    eject_->setEnabled(menus.ejectEnabled);
    // An empty submenu would open on nothing.
    if (!drawnMenus_ || drawnMenus_->recent != menus.recent) {
        fillDiscMenu(recent_, menus.recent, false, &DiscChooser::openRecent);
        recent_->menuAction()->setEnabled(!menus.recent.empty());
    }
    if (!drawnMenus_ || drawnMenus_->drives != menus.drives) {
        fillDiscMenu(drives_, menus.drives, true, &DiscChooser::pickDrive);
        drives_->menuAction()->setEnabled(!menus.drives.empty());
    }
    drawnMenus_ = menus;
}

void VantorWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (chooser_ != nullptr && chooser_->acceptsDrop(UrisOf(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VantorWindow::dropEvent(QDropEvent* event) {
    if (chooser_ != nullptr && chooser_->drop(UrisOf(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VantorWindow::buildTitleItems(QMenu* tr) {
    tr->addSeparator()->setObjectName("titlesSeparator");
    QAction* titles = tr->addAction("&Titles...");
    titles->setObjectName("titles");
    connect(titles, &QAction::triggered, this,
            [this] { handle([this] { vantor_.titlesClick(); }); });
    lookup_ = tr->addAction("&Look up titles online");
    lookup_->setObjectName("lookup");
    lookup_->setCheckable(true);
    lookup_->setChecked(vantor_.form().lookupChecked);
    connect(lookup_, &QAction::triggered, this, [this] {
        handle([this] { vantor_.lookupClick(); });
        // The item checked itself when chosen: the form's mark wins, even where it stayed.
        lookup_->setChecked(vantor_.form().lookupChecked);
    });
}

void VantorWindow::handle(const std::function<void()>& handler) {
    handler();
    draw();
    tellNews();
    drawDiscMenus();
    emit handled();
}

bool VantorWindow::seekByKey(int key) {
    const std::optional<double> start = vantor_.form().Label12.number();
    const std::optional<double> end = vantor_.form().Label4.number();
    const PlayerState& state = vantor_.state();
    const bool moves =
        state.PlayState == kPlaying && state.HoldFlag == kNotHeld && start && end && *end > *start;
    const double length = moves ? *end - *start : 0;
    // From where the drive is now, not where the last tick found it.
    const auto now = [&] {
        const std::optional<double> at = StrictNumber(vantor_.positionReply());
        return at ? *at - *start : 0.0;
    };
    double target = 0;
    switch (key) {
        case Qt::Key_Left:
            target = moves ? now() - kSeekStep : 0;
            break;
        case Qt::Key_Right:
            target = moves ? now() + kSeekStep : 0;
            break;
        case Qt::Key_PageDown:
            target = moves ? now() - kSeekPage : 0;
            break;
        case Qt::Key_PageUp:
            target = moves ? now() + kSeekPage : 0;
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = length - kSeekStep;
            break;
        default:
            return false;
    }
    // While not playing the keys do nothing: a click there means Play, a key does not.
    if (moves) {
        const double ms = std::floor(std::clamp(target, 0.0, length));
        handle([this, ms] { vantor_.SeekInTrack(ms); });
    }
    return true;
}

void VantorWindow::drawPosition(const PositionName& position, bool first) {
    PositionName& bar = drawnNames_.Picture1;
    const bool sought = vantor_.seeks() != describedSeeks_;
    const bool due = first || sought || position.lengthSeconds != bar.lengthSeconds ||
                     !described_.isValid() || described_.elapsed() >= kDescribeEveryMs;
    if (first || position.name != bar.name)
        SetNames(picture1_, {position.name, "", ""}, nullptr);
    picture1_->setAccessibleValue(Text(position.value), position.seconds, position.lengthSeconds,
                                  due);
    if (due && position.description != barDescription_) {
        SetAccessibleDescriptionIfChanged(picture1_, position.description);
        barDescription_ = position.description;
        described_.restart();
        // A seek shows at the tick after it, when the position has moved.
        if (position.value != bar.value)
            describedSeeks_ = vantor_.seeks();
    }
    bar = position;
}

void VantorWindow::tellNews() {
    const PlayerSituation now = SituationOf(vantor_, soundWaiting_ && soundWaiting_());
    if (now == situation_)
        return;
    notice_->tell(NoticeText(situation_, now));
    situation_ = now;
}

void VantorWindow::drawDefault(const VantorForm& form) {
    // A button that takes the focus draws itself as the default one and drops that as it loses
    // it, behind the form's back: the default is set again at the next draw after a focus change.
    if (!defaultStale_ && form.defaultButton == drawnDefault_)
        return;
    for (int index = 0; index <= kMaxTracks; ++index) {
        // Index 0 stands for "no default button".
        command1_[index]->setDefault(index != 0 && index == form.defaultButton);
    }
    drawnDefault_ = form.defaultButton;
    defaultStale_ = false;
}

void VantorWindow::drawTrackButtons(const VantorForm& form, bool first) {
    // A track button's names follow its caption, the titles and, for the list it tells, the
    // programming (as Rename reads them), so at a tick that changes none they are not compared.
    const bool retitled = first || !(form.titles == drawn_->titles) ||
                          form.defaultButton != drawn_->defaultButton ||
                          !(form.Label2 == drawn_->Label2) || !(form.Command3 == drawn_->Command3);
    for (std::size_t index = 0; index < form.Command1.size(); ++index) {
        const bool recaptioned = first || !(form.Command1[index] == drawn_->Command1[index]);
        if (recaptioned) {
            command1_[index]->setText(Text(form.Command1[index].caption));
            command1_[index]->setVisible(form.Command1[index].visible);
        }
        ControlName& drawn = drawnNames_.Command1[index];
        if (first || ((recaptioned || retitled) && !(names_.Command1[index] == drawn))) {
            // This Qt passes a description change on without its text, which a screen reader
            // then cannot say: the list the button tells is told as a notice too.
            if (!first && names_.Command1[index].description != drawn.description)
                notice_->tell(names_.Command1[index].description);
            SetNames(command1_[index], names_.Command1[index], first ? nullptr : &drawn);
            drawn = names_.Command1[index];
        }
    }
}

void VantorWindow::draw() {
    const VantorForm& form = vantor_.form();
    drawDefault(form);
    if (drawn_ && *drawn_ == form)
        return;  // an idle or paused tick

    // Only what differs from the last draw is set again: a caption costs its conversion, an
    // auto-sized label its layout, and a name an event to a screen reader.
    // Tooltips and what a screen reader says, titles and the no-disc reason among them; only the
    // names whose fields changed are read again.
    if (drawn_)
        Rename(names_, *drawn_, form);
    else
        names_ = NamesOf(form);
    const VantorNames& names = names_;
    const bool first = !drawn_;
    const auto changed = [&](auto VantorForm::*member) {
        return first || !(form.*member == drawn_.value().*member);
    };
    // Gives `widget` the names at `member` when they differ from those last drawn.
    const auto rename = [&](QWidget* widget, ControlName VantorNames::*member) {
        ControlName& drawn = drawnNames_.*member;
        if (!first && names.*member == drawn)
            return;
        SetNames(widget, names.*member, first ? nullptr : &drawn);
        drawn = names.*member;
    };
    const auto show = [](auto* widget, const Control& control) {
        widget->setText(Text(control.caption));
        widget->setVisible(control.visible);
    };

    for (const DrawnLabel& label : labels_) {
        if (changed(label.control)) {
            show(label.widget, form.*label.control);
            if (label.autoSize)
                label.widget->adjustSize();
        }
        rename(label.widget, label.names);
    }
    for (const DrawnHolder& holder : holders_) {
        if (changed(holder.holder))
            show(holder.widget, (form.*holder.holder).control());
        rename(holder.widget, holder.names);
    }
    const std::tuple<QPushButton*, Control VantorForm::*, ControlName VantorNames::*> commands[] = {
        {command2_, &VantorForm::Command2, &VantorNames::Command2},
        {command3_, &VantorForm::Command3, &VantorNames::Command3},
        {command4_, &VantorForm::Command4, &VantorNames::Command4}};
    for (const auto& [button, control, name] : commands) {
        if (changed(control))
            show(button, form.*control);
        rename(button, name);
    }
    drawTrackButtons(form, first);
    if (changed(&VantorForm::Picture2Left))
        picture2_->move(TwipScale(dotsPerInch_).pixels(form.Picture2Left), 0);
    if (first || !(names.Picture1 == drawnNames_.Picture1) ||
        names.Picture1.description != barDescription_)
        drawPosition(names.Picture1, first);
    if (first) {
        // Names no form field changes (Rename leaves them): given once.
        SetNames(picture2_, names.Picture2, nullptr);
        // Each edge by its own name: a review that reads a line of the window reads two.
        const char* const edges[] = {", left edge", ", right edge", ", top edge", ", bottom edge"};
        for (std::size_t i = 0; i < lines_.size(); ++i)
            SetNames(lines_[i], {names.Line1.name + edges[i % 4], "", ""}, nullptr);
        SetNames(centralWidget(), names.client, nullptr);
    }
    if (changed(&VantorForm::cdpauseCaption))
        cdpause_->setText(Text(form.cdpauseCaption));
    if (changed(&VantorForm::lookupChecked))
        lookup_->setChecked(form.lookupChecked);
    drawn_ = form;
}

void VantorWindow::focusPlay() {
    command4_->setFocus();
}

void VantorWindow::keyPressEvent(QKeyEvent* event) {
    const int index = vantor_.form().defaultButton;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && index >= 1 && index <= kMaxTracks && command1_[index]->isVisible()) {
        command1_[index]->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool VantorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        defaultStale_ = true;
    return QMainWindow::eventFilter(watched, event);
}

void VantorWindow::closeEvent(QCloseEvent* event) {
    if (!unloaded_) {
        unloaded_ = true;
        timer1_->stop();
        vantor_.FormUnload();
    }
    event->accept();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

}  // namespace vantor
