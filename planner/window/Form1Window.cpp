// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/window/Form1Window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <initializer_list>
#include <limits>
#include <utility>

#include "planner/Form1Names.h"
#include "planner/window/EntryList.h"
#include "planner/window/TabStopDelegate.h"
#include "resources/ProgramIcons.h"
#include "ui/widgets/AccessibleTexts.h"
#include "ui/widgets/FormFont.h"
#include "ui/widgets/MenuAccessibility.h"
#include "ui/widgets/Notice.h"
#include "ui/widgets/TwipScale.h"

namespace vantor {

namespace {

// Qt reads the string as UTF-8, and toStdString() gives UTF-8 back, so the comparisons in draw()
// hold for names beyond ASCII too.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

void SetNames(QWidget* widget, const Form1Name& names) {
    SetAccessibleNameIfChanged(widget, names.name);
    SetAccessibleDescriptionIfChanged(widget, names.description);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    // Changes a copy of the widget's current palette, so that its other colours stay. WindowText
    // is the role a QLabel draws its text in.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

}  // namespace

Form1Window::Form1Window(Planner& planner) : planner_(planner) {
    setObjectName("Form1");
    setWindowTitle("Spanfill");
    setWindowIcon(PlannerIcon());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kFormGrey);
    setPalette(palette);
    setAutoFillBackground(true);

    InstallMenuAccessibility();
    buildMenus();
    buildControls();
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] { OpenMenuBar(menuBar()); });
    const TwipScale scale(logicalDpiY());
    // The client area is the central widget; the menu bar sits above it.
    resize(scale.pixels(Form1Layout::kClientWidth),
           scale.pixels(Form1Layout::kClientHeight) + menuBar()->sizeHint().height());
    move(scale.pixels(Form1Layout::kLeft), scale.pixels(Form1Layout::kTop));
    draw();
}

// Converts across and down separately, since a screen's two logical resolutions may differ. At 96
// dpi List1's {120, 840, 5535, 2205} becomes 8, 56, 369, 147.
QRect Form1Window::pixels(const TwipRect& rect) const {
    const TwipScale x(logicalDpiX());
    const TwipScale y(logicalDpiY());
    return QRect(x.pixels(rect.left), y.pixels(rect.top), x.pixels(rect.width),
                 y.pixels(rect.height));
}

void Form1Window::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFont(FormFont());
    setCentralWidget(client);

    addLabel(client, "Label3", "Time and track name:", Form1Layout::Label3);
    notice_ = new Notice(client, "Spanfill news");
    notice_->setObjectName("notice");
    notice_->setGeometry(0, 0, 1, 1);
    buildEntry(client);
    buildList(client);
    buildTotals(client);
    buildButtons(client);
}

// Labels keep their text at the top left, as the form's labels do.
QLabel* Form1Window::addLabel(QWidget* client, const char* name, const char* caption,
                              const TwipRect& where) {
    auto* widget = new QLabel(caption, client);
    widget->setObjectName(name);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (where.width == 0) {
        widget->move(pixels(where).topLeft());
        widget->adjustSize();
    } else {
        widget->setGeometry(pixels(where));
    }
    return widget;
}

QPushButton* Form1Window::addButton(QWidget* client, const char* name, const char* caption,
                                    const TwipRect& where) {
    auto* widget = new QPushButton(caption, client);
    widget->setObjectName(name);
    widget->setGeometry(pixels(where));
    // Enter on a focused button presses that button, as everywhere else on the form Enter
    // presses the default button (see keyPressEvent).
    widget->setAutoDefault(true);
    return widget;
}

// Text1, where an entry is typed, and Add, the default button, beside it.
void Form1Window::buildEntry(QWidget* client) {
    text1_ = new QLineEdit(client);
    text1_->setObjectName("Text1");
    text1_->setGeometry(pixels(Form1Layout::Text1));
    text1_->setMaxLength(std::numeric_limits<int>::max());
    // Every change, not just typing: a text set by a program or an assistive tool (AT-SPI's
    // setTextContents) is what Add reads too.
    connect(text1_, &QLineEdit::textChanged, this,
            [this](const QString& text) { planner_.form().Text1 = text.toStdString(); });
    text1_->installEventFilter(this);

    command1_ = addButton(client, "Command1", "Add", Form1Layout::Command1);
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this,
            [this] { runEdit(ListEdit::Add, [this] { planner_.Command1Click(); }); });
}

void Form1Window::buildList(QWidget* client) {
    list1_ = new EntryList(client);
    list1_->setObjectName("List1");
    list1_->setGeometry(pixels(Form1Layout::List1));
    list1_->setSelectionMode(QAbstractItemView::SingleSelection);
    list1_->setSortingEnabled(false);
    QPalette listPalette = list1_->palette();
    listPalette.setColor(QPalette::Base, kFormGrey);
    listPalette.setColor(QPalette::Text, Qt::black);
    list1_->setPalette(listPalette);
    // A tab stop every eight average characters.
    list1_->setItemDelegate(
        new TabStopDelegate(8 * QFontMetrics(client->font()).averageCharWidth(), list1_));
    // The selected line, not the current one: the list names the line it is on when it takes the
    // focus without selecting it, and Remove acts on a selection only.
    connect(list1_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = list1_->selectedItems();
        planner_.form().List1Index = selected.isEmpty() ? -1 : list1_->row(selected.first());
    });
    connect(list1_, &EntryList::entryDropped, this,
            [this](int from, int to) { run([this, from, to] { planner_.List1Drop(from, to); }); });
    auto* remove = new QShortcut(QKeySequence::Delete, list1_);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this,
            [this] { runEdit(ListEdit::Remove, [this] { planner_.List1DeleteKey(); }); });
}

// The maximum, the total so far and the time remaining, each beside its caption.
void Form1Window::buildTotals(QWidget* client) {
    QLabel* maximum =
        addLabel(client, "Label1", "Maximum time for tape side or CD", Form1Layout::Label1);
    maximum->setWordWrap(true);
    label8_ = addLabel(client, "Label8", "45", Form1Layout::Label8);
    label8_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetTextColour(label8_, Form1Layout::kGreen);
    SetTextColour(addLabel(client, "Label2", "Minutes", Form1Layout::Label2), Form1Layout::kGreen);
    QLabel* used = addLabel(client, "Label4", "Total time so far:", Form1Layout::Label4);
    label5_ = addLabel(client, "Label5", "0:00", Form1Layout::Label5);
    SetTextColour(label5_, Form1Layout::kDarkRed);
    QLabel* left = addLabel(client, "Label6", "Time remaining:", Form1Layout::Label6);
    label7_ = addLabel(client, "Label7", "45:00", Form1Layout::Label7);
    SetTextColour(label7_, Form1Layout::kBlue);
    // Each caption labels its value (the labelled-by relation), named by the value alone, so a
    // screen reader says each once: "Total time so far: 3:25".
    maximum->setBuddy(label8_);
    used->setBuddy(label5_);
    left->setBuddy(label7_);
}

// The buttons under the list, and the form's tab order: the entry, Add, the list, then those.
void Form1Window::buildButtons(QWidget* client) {
    QPushButton* change = addButton(client, "Command2", "Change Maximum", Form1Layout::Command2);
    connect(change, &QPushButton::clicked, this,
            [this] { run([this] { planner_.Command2Click(); }); });
    QPushButton* remove = addButton(client, "Command3", "Remove item", Form1Layout::Command3);
    connect(remove, &QPushButton::clicked, this,
            [this] { runEdit(ListEdit::Remove, [this] { planner_.Command3Click(); }); });
    QPushButton* save = addButton(client, "Command4", "Save / print", Form1Layout::Command4);
    connect(save, &QPushButton::clicked, this,
            [this] { run([this] { planner_.Command4Click(); }); });

    QWidget* previous = text1_;
    for (QWidget* next : std::initializer_list<QWidget*>{command1_, list1_, change, remove, save}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void Form1Window::buildMenus() {
    auto menu = [&](const char* name, const char* caption) {
        QMenu* widget = menuBar()->addMenu(caption);
        widget->setObjectName(name);
        widget->menuAction()->setObjectName(name);
        widget->setAccessibleName(QString(caption).remove('&'));
        return widget;
    };
    menuBar()->setAccessibleName("Menu bar");
    auto item = [&](QMenu* parent, const char* name, const char* caption) {
        QAction* action = parent->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    auto separator = [&](QMenu* parent, const char* name) {
        parent->addSeparator()->setObjectName(name);
    };

    QMenu* file = menu("file", "&File");
    QAction* open = item(file, "open", "&Open...");
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] { run([this] { planner_.openClick(); }); });
    connect(item(file, "fromdisc", "Add the &disc's tracks"), &QAction::triggered, this,
            [this] { run([this] { planner_.fromdiscClick(); }); });
    connect(item(file, "exit", "E&xit"), &QAction::triggered, this, [this] { close(); });
    separator(file, "za");
    connect(item(file, "abt", "&About.."), &QAction::triggered, this,
            [this] { run([this] { planner_.abtClick(); }); });

    QMenu* edit = menu("edit", "&Edit");
    undo_ = item(edit, "undo", "&Undo");
    undo_->setShortcut(QKeySequence::Undo);
    connect(undo_, &QAction::triggered, this,
            [this] { runEdit(ListEdit::Undo, [this] { planner_.undoClick(); }); });
    separator(edit, "ed1");
    QAction* up = item(edit, "moveup", "Move &up");
    up->setShortcut(Qt::ALT | Qt::Key_Up);
    connect(up, &QAction::triggered, this, [this] { run([this] { planner_.moveupClick(); }); });
    QAction* down = item(edit, "movedown", "Move &down");
    down->setShortcut(Qt::ALT | Qt::Key_Down);
    connect(down, &QAction::triggered, this, [this] { run([this] { planner_.movedownClick(); }); });

    QMenu* opt = menu("opt", "&Options");
    delay_ = item(opt, "delay", "&Figure 3 seconds between songs");
    delay_->setCheckable(true);
    connect(delay_, &QAction::triggered, this, [this] { run([this] { planner_.delayClick(); }); });
    separator(opt, "op1");
    connect(item(opt, "bestfill", "&Best fill..."), &QAction::triggered, this,
            [this] { run([this] { planner_.bestfillClick(); }); });
    connect(item(opt, "twosides", "&Two sides..."), &QAction::triggered, this,
            [this] { run([this] { planner_.twosidesClick(); }); });

    QMenu* he = menu("he", "&Help");
    connect(item(he, "help(1)", "&Help"), &QAction::triggered, this,
            [this] { run([this] { planner_.helpClick(1); }); });
    separator(he, "help(2)");
    connect(item(he, "help(3)", "&About.."), &QAction::triggered, this,
            [this] { run([this] { planner_.helpClick(3); }); });
}

// Takes the handler by value, so the callable stays alive on the stack even if the window and its
// connections are destroyed while it runs.
template <typename Handler>
void Form1Window::run(Handler handler) {
    // A handler's modal box runs an event loop, in which this window may be closed.
    QPointer<Form1Window> self(this);
    handler();
    // The order matters: planner_ is a member and may be read only once `self` shows that the
    // window still exists. A window that is closed but not yet deleted is caught by loaded().
    if (self && planner_.loaded())
        draw();
}

template <typename Handler>
void Form1Window::runEdit(ListEdit edit, Handler handler) {
    if (!planner_.loaded())
        return run(handler);
    const Form1 before = planner_.form();
    QPointer<Form1Window> self(this);
    handler();
    if (!self || !planner_.loaded())
        return;
    const std::string told = EditTold(edit, before, planner_.form());
    if (!told.empty()) {
        told_ = told;
        // This Qt passes the field's description change on without its text, which a screen
        // reader then cannot say: the change is told as a notice too.
        notice_->tell(told);
    }
    draw();
}

void Form1Window::draw() {
    if (!planner_.loaded())
        return;
    Form1& form = planner_.form();
    const Form1Names names = NamesOf(form, told_);
    if (text1_->text().toStdString() != form.Text1)
        text1_->setText(Text(form.Text1));

    bool same = list1_->count() == static_cast<int>(form.List1.size());
    for (int i = 0; same && i < list1_->count(); ++i) {
        same = list1_->item(i)->text().toStdString() == form.List1[static_cast<std::size_t>(i)];
    }
    {
        const QSignalBlocker quiet(list1_);
        if (!same) {
            list1_->clear();
            for (std::size_t i = 0; i < form.List1.size(); ++i) {
                auto* item = new QListWidgetItem(Text(form.List1[i]), list1_);
                item->setData(Qt::AccessibleTextRole, Text(names.List1Lines[i]));
            }
        }
        const QList<QListWidgetItem*> selected = list1_->selectedItems();
        const int row = selected.isEmpty() ? -1 : list1_->row(selected.first());
        if (row != form.List1Index) {
            if (form.List1Index < 0)
                list1_->clearSelection();
            else
                list1_->setCurrentRow(form.List1Index);
        }
    }

    label8_->setText(Text(form.Label8));
    label5_->setText(Text(form.Label5));
    label7_->setText(Text(form.Label7));
    const std::pair<QWidget*, Form1Name Form1Names::*> named[] = {
        {text1_, &Form1Names::Text1},   {list1_, &Form1Names::List1},
        {label5_, &Form1Names::Label5}, {label7_, &Form1Names::Label7},
        {label8_, &Form1Names::Label8}, {centralWidget(), &Form1Names::client}};
    for (const auto& [widget, member] : named) SetNames(widget, names.*member);
    delay_->setChecked(form.delayChecked);
    undo_->setEnabled(form.undoEnabled);

    if (form.scrollTo >= 0 && form.scrollTo < list1_->count())
        list1_->scrollToItem(list1_->item(form.scrollTo));
    form.scrollTo = -1;
    if (form.focusText1) {
        form.focusText1 = false;
        text1_->setFocus();
    }
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Z in an empty entry field is the list's Undo: the field does not take the key, so
    // the Undo item's shortcut does. With text in it, the field undoes its own typing.
    if (watched == text1_ && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo) && text1_->text().isEmpty())
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void Form1Window::keyPressEvent(QKeyEvent* event) {
    // Command1 is the default button: Enter anywhere on the form that nothing else took adds.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Takes the same path as a mouse click, through run() and Command1Click().
        command1_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Form1Window::closeEvent(QCloseEvent* event) {
    // Entries never saved are asked about first; the window stays when the user cancels.
    QPointer<Form1Window> self(this);
    const bool mayClose = planner_.QueryUnload();
    // The question may run an event loop in which the window is deleted; then no member may be
    // touched.
    if (!self)
        return;
    if (!mayClose) {
        event->ignore();
        // The planner may have changed the form while asking, so the window that stays is brought
        // up to date.
        draw();
        return;
    }
    // The form state goes with the close, and a later form may be loaded before this window is
    // deleted: the widgets, the list above all as it empties, must not write into either.
    text1_->removeEventFilter(this);
    text1_->disconnect(this);
    list1_->disconnect(this);
    event->accept();
    // Comes last, when these widgets can no longer reach the form state, so a receiver may act on
    // the close at once.
    emit closed();
}

}  // namespace vantor
