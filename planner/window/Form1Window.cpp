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

#include "planner/Form1Names.h"
#include "planner/window/EntryList.h"
#include "planner/window/TabStopDelegate.h"
#include "resources/ProgramIcons.h"
#include "ui/widgets/FormFont.h"
#include "ui/widgets/TwipScale.h"

namespace vantor {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Sets only what changed: each change is an event to a screen reader.
void SetNames(QWidget* widget, const Form1Name& names) {
    const QString name = Text(names.name);
    const QString description = Text(names.description);
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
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

    buildMenus();
    buildControls();
    const TwipScale scale(logicalDpiY());
    // The client area is the central widget; the menu bar sits above it.
    resize(scale.pixels(Form1Layout::ClientWidth),
           scale.pixels(Form1Layout::ClientHeight) + menuBar()->sizeHint().height());
    move(scale.pixels(Form1Layout::Left), scale.pixels(Form1Layout::Top));
    draw();
}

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

    // Labels keep their text at the top left, as the form's labels do.
    auto label = [&](const char* name, const char* caption, const TwipRect& where) {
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
    };
    auto button = [&](const char* name, const char* caption, const TwipRect& where) {
        auto* widget = new QPushButton(caption, client);
        widget->setObjectName(name);
        widget->setGeometry(pixels(where));
        // Enter on a focused button presses that button, as everywhere else on the form Enter
        // presses the default button (see keyPressEvent).
        widget->setAutoDefault(true);
        return widget;
    };

    label("Label3", "Time and track name:", Form1Layout::Label3);

    Text1 = new QLineEdit(client);
    Text1->setObjectName("Text1");
    Text1->setGeometry(pixels(Form1Layout::Text1));
    Text1->setMaxLength(std::numeric_limits<int>::max());
    connect(Text1, &QLineEdit::textEdited, this,
            [this](const QString& text) { planner_.form().Text1 = text.toStdString(); });
    Text1->installEventFilter(this);

    Command1 = button("Command1", "Add", Form1Layout::Command1);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this,
            [this] { run([this] { planner_.Command1Click(); }); });

    List1 = new EntryList(client);
    List1->setObjectName("List1");
    List1->setGeometry(pixels(Form1Layout::List1));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false);
    QPalette listPalette = List1->palette();
    listPalette.setColor(QPalette::Base, kFormGrey);
    listPalette.setColor(QPalette::Text, Qt::black);
    List1->setPalette(listPalette);
    // A tab stop every eight average characters.
    List1->setItemDelegate(
        new TabStopDelegate(8 * QFontMetrics(client->font()).averageCharWidth(), List1));
    connect(List1, &QListWidget::currentRowChanged, this,
            [this](int row) { planner_.form().List1Index = row; });
    connect(List1, &EntryList::entryDropped, this,
            [this](int from, int to) { run([this, from, to] { planner_.List1Drop(from, to); }); });
    auto* remove = new QShortcut(QKeySequence::Delete, List1);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this,
            [this] { run([this] { planner_.List1DeleteKey(); }); });

    QLabel* maximum = label("Label1", "Maximum time for tape side or CD", Form1Layout::Label1);
    maximum->setWordWrap(true);
    Label8 = label("Label8", "45", Form1Layout::Label8);
    Label8->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetTextColour(Label8, Form1Layout::Green);
    SetTextColour(label("Label2", "Minutes", Form1Layout::Label2), Form1Layout::Green);
    label("Label4", "Total time so far:", Form1Layout::Label4);
    Label5 = label("Label5", "0:00", Form1Layout::Label5);
    SetTextColour(Label5, Form1Layout::DarkRed);
    label("Label6", "Time remaining:", Form1Layout::Label6);
    Label7 = label("Label7", "45:00", Form1Layout::Label7);
    SetTextColour(Label7, Form1Layout::Blue);

    connect(button("Command2", "Change Maximum", Form1Layout::Command2), &QPushButton::clicked,
            this, [this] { run([this] { planner_.Command2Click(); }); });
    connect(button("Command3", "Remove item", Form1Layout::Command3), &QPushButton::clicked, this,
            [this] { run([this] { planner_.Command3Click(); }); });
    QPushButton* save = button("Command4", "Save / print", Form1Layout::Command4);
    connect(save, &QPushButton::clicked, this,
            [this] { run([this] { planner_.Command4Click(); }); });

    // The form's order: the entry, Add, the list, then the buttons under it.
    QWidget* previous = Text1;
    for (QWidget* next : std::initializer_list<QWidget*>{
             Command1, List1, client->findChild<QPushButton*>("Command2"),
             client->findChild<QPushButton*>("Command3"), save}) {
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
    undo = item(edit, "undo", "&Undo");
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] { run([this] { planner_.undoClick(); }); });
    separator(edit, "ed1");
    QAction* up = item(edit, "moveup", "Move &up");
    up->setShortcut(Qt::ALT | Qt::Key_Up);
    connect(up, &QAction::triggered, this, [this] { run([this] { planner_.moveupClick(); }); });
    QAction* down = item(edit, "movedown", "Move &down");
    down->setShortcut(Qt::ALT | Qt::Key_Down);
    connect(down, &QAction::triggered, this, [this] { run([this] { planner_.movedownClick(); }); });

    QMenu* opt = menu("opt", "&Options");
    delay = item(opt, "delay", "&Figure 3 seconds between songs");
    delay->setCheckable(true);
    connect(delay, &QAction::triggered, this, [this] { run([this] { planner_.delayClick(); }); });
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

template <typename Handler>
void Form1Window::run(Handler handler) {
    // A handler's modal box runs an event loop, in which this window may be closed.
    QPointer<Form1Window> self(this);
    handler();
    if (self && planner_.loaded())
        draw();
}

void Form1Window::draw() {
    if (!planner_.loaded())
        return;
    Form1& form = planner_.form();
    const Form1Names names = NamesOf(form);
    if (Text1->text().toStdString() != form.Text1)
        Text1->setText(Text(form.Text1));

    bool same = List1->count() == static_cast<int>(form.List1.size());
    for (int i = 0; same && i < List1->count(); ++i) {
        same = List1->item(i)->text().toStdString() == form.List1[static_cast<std::size_t>(i)];
    }
    {
        const QSignalBlocker quiet(List1);
        if (!same) {
            List1->clear();
            for (std::size_t i = 0; i < form.List1.size(); ++i) {
                auto* item = new QListWidgetItem(Text(form.List1[i]), List1);
                item->setData(Qt::AccessibleTextRole, Text(names.List1Lines[i]));
            }
        }
        if (List1->currentRow() != form.List1Index) {
            List1->setCurrentRow(form.List1Index);
            if (form.List1Index < 0)
                List1->clearSelection();
        }
    }

    Label8->setText(Text(form.Label8));
    Label5->setText(Text(form.Label5));
    Label7->setText(Text(form.Label7));
    SetNames(Text1, names.Text1);
    SetNames(List1, names.List1);
    SetNames(Label5, names.Label5);
    SetNames(Label7, names.Label7);
    SetNames(Label8, names.Label8);
    SetNames(centralWidget(), names.client);
    delay->setChecked(form.delayChecked);
    undo->setEnabled(form.undoEnabled);

    if (form.scrollTo >= 0 && form.scrollTo < List1->count())
        List1->scrollToItem(List1->item(form.scrollTo));
    form.scrollTo = -1;
    if (form.focusText1) {
        form.focusText1 = false;
        Text1->setFocus();
    }
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Z in an empty entry field is the list's Undo: the field does not take the key, so
    // the Undo item's shortcut does. With text in it, the field undoes its own typing.
    if (watched == Text1 && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo) && Text1->text().isEmpty())
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void Form1Window::keyPressEvent(QKeyEvent* event) {
    // Command1 is the default button: Enter anywhere on the form that nothing else took adds.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Command1->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Form1Window::closeEvent(QCloseEvent* event) {
    // Entries never saved are asked about first; the window stays when the user cancels.
    QPointer<Form1Window> self(this);
    const bool mayClose = planner_.QueryUnload();
    if (!self)
        return;
    if (!mayClose) {
        event->ignore();
        draw();
        return;
    }
    // The form state goes with the close, and a later form may be loaded before this window is
    // deleted: the widgets, the list above all as it empties, must not write into either.
    Text1->removeEventFilter(this);
    Text1->disconnect(this);
    List1->disconnect(this);
    event->accept();
    emit closed();
}

}  // namespace vantor
