// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/MenuAccessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <mutex>

namespace vantor {

namespace {

// The menu or menu bar the action is an item of; a menu's own action belongs to the one it opens
// from.
QWidget* OwnerOf(QAction* action) {
    // The first match in the list wins. An action that sits only in other widgets, such as a tool
    // bar, matches neither cast.
    for (QObject* object : action->associatedObjects()) {
        if (qobject_cast<QMenuBar*>(object))
            return static_cast<QWidget*>(object);
        auto* menu = qobject_cast<QMenu*>(object);
        if (menu && menu->menuAction() != action)
            return menu;
    }
    // Without an owner the factory makes no interface, and an existing one reports itself invalid.
    return nullptr;
}

// "&Figure 3 seconds" reads "Figure 3 seconds"; "&&" stands for "&".
QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a "&" is copied without being looked at, so "Save && &Quit" gives
        // "Save & Quit". A single "&" at the very end has nothing to mark and is kept.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

// Presents one QAction as a node between the menu or bar that holds it and the menu it opens. It
// keeps only the action and looks up the owner, submenu and state on every call, so there is no
// copy to update when the action changes. QAction is no widget, so geometry, window and visibility
// are taken from the owner.
class MenuActionAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuActionAccessible(QAction* action) : action_(action) {}

    // Turns false once the action is destroyed or taken out of its last menu, even while a screen
    // reader still holds the interface.
    bool isValid() const override { return action_ != nullptr && owner() != nullptr; }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        QWidget* widget = owner();
        return widget ? widget->window()->windowHandle() : nullptr;
    }
    // The owner may be null here, for which Qt's query returns null.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner());
    }
    // The only possible child is the submenu. MenuAccessible::parent() leads back to this item,
    // and the two directions must agree for the tree to be walked both ways.
    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && childCount() == 1
                   ? QAccessible::queryAccessibleInterface(action_->menu())
                   : nullptr;
    }
    // Compares the objects behind the interfaces, not the interface pointers.
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && childCount() == 1 && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!action_)
            return {};
        if (t == QAccessible::Name)
            return WithoutMnemonic(action_->text());
        if (t == QAccessible::Accelerator)
            return action_->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override;
    // A check item is a check box to a screen reader: the AT-SPI bridge of this Qt has no check
    // menu item and does not pass the checkable state on, and a check box is said with its state,
    // checked or not.
    QAccessible::Role role() const override {
        if (action_ && action_->isSeparator())
            return QAccessible::Separator;
        return action_ && action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QAccessible::State state() const override;

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast to the action base is needed before the pointer becomes void*: with two base
        // classes that part lies at another address than `this`, and the caller casts back to the
        // action interface.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        // Offers the one name that doAction() accepts for this kind of item: press for a plain
        // item, show menu for one with a submenu. A disabled item still lists its name, but
        // doAction() then does nothing.
        if (!action_ || action_->isSeparator())
            return {};
        return action_->menu() ? QStringList{showMenuAction()} : QStringList{pressAction()};
    }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

private:
    QWidget* owner() const { return action_ ? OwnerOf(action_) : nullptr; }
    QAction* active() const {
        QWidget* widget = owner();
        if (auto* bar = qobject_cast<QMenuBar*>(widget))
            return bar->activeAction();
        if (auto* menu = qobject_cast<QMenu*>(widget))
            return menu->activeAction();
        return nullptr;
    }

    // Becomes null by itself when the action is deleted, which is why the methods test it before
    // use.
    QPointer<QAction> action_;
};

QRect MenuActionAccessible::rect() const {
    QWidget* widget = owner();
    QRect area;
    if (auto* bar = qobject_cast<QMenuBar*>(widget))
        area = bar->actionGeometry(action_);
    else if (auto* menu = qobject_cast<QMenu*>(widget))
        area = menu->actionGeometry(action_);
    // An item without a place in its owner's layout gets an empty rectangle, not one at the
    // owner's corner.
    if (!widget || area.isEmpty())
        return {};
    // The action's geometry is relative to the owner, while accessibility rectangles are in screen
    // coordinates.
    return QRect(widget->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::State MenuActionAccessible::state() const {
    QAccessible::State state;
    QWidget* widget = owner();
    if (!action_ || !widget) {
        // Returned at once, since the lines below use both the action and its owner.
        state.invalid = true;
        return state;
    }
    state.disabled = !action_->isEnabled();
    // An item of a closed menu is invisible even when the action itself is marked visible.
    state.invisible = !action_->isVisible() || !widget->isVisible();
    // A separator reports only the disabled and invisible flags; it cannot be focused, selected or
    // checked.
    if (action_->isSeparator())
        return state;
    state.focusable = true;
    state.selectable = true;
    // The menu's highlighted item has the focus while the menu is open.
    const bool current = active() == action_;
    // With nothing highlighted active() is null, which cannot equal the action checked above, so
    // all three flags are false.
    state.focused = current;
    state.selected = current;
    state.hotTracked = current;
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    if (QMenu* menu = action_->menu()) {
        state.hasPopup = true;
        state.expandable = true;
        // Exactly one of expanded and collapsed is set for an item with a submenu.
        state.expanded = menu->isVisible();
        state.collapsed = !menu->isVisible();
    }
    return state;
}

void MenuActionAccessible::doAction(const QString& name) {
    // trigger() would ignore a disabled action, but opening its menu is not covered by that, so
    // both are refused here.
    if (!action_ || !action_->isEnabled())
        return;
    QWidget* widget = owner();
    if (name == pressAction() && !action_->menu()) {
        // Also toggles a checkable item, as a click does.
        action_->trigger();
    } else if (name == showMenuAction() && action_->menu()) {
        // The same action name closes a menu that is showing. Opening goes through the owner, so
        // that the item becomes its current one.
        if (action_->menu()->isVisible())
            action_->menu()->hide();
        else if (auto* bar = qobject_cast<QMenuBar*>(widget))
            bar->setActiveAction(action_);
        else if (auto* menu = qobject_cast<QMenu*>(widget))
            menu->setActiveAction(action_);
    }
}

// A menu whose items are found by their actions whatever role they have (Qt's own finds a check
// box's place in the menu nowhere), under the item that opens it.
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    // Counts every action, separators and hidden ones included. child() and indexOfChild() index
    // the same list, so a position from one is good for the other.
    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> actions = menu()->actions();
        return index >= 0 && index < actions.size()
                   ? QAccessible::queryAccessibleInterface(actions.at(index))
                   : nullptr;
    }
    // A child that is no QAction casts to null, which the list does not contain, so the result is
    // -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(
                           menu()->actions().indexOf(qobject_cast<QAction*>(child->object())))
                     : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point comes in screen coordinates, while actionAt() expects the menu's own.
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        QAction* action = menu()->activeAction();
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
    QAccessibleInterface* parent() const override {
        QAction* opener = menu()->menuAction();
        // A menu opened from an item has that item as parent, matching
        // MenuActionAccessible::child(). One opened on its own, such as a context menu, has no
        // such item and keeps the widget's parent.
        if (opener && OwnerOf(opener))
            return QAccessible::queryAccessibleInterface(opener);
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text t) const override {
        // A name set explicitly on the menu wins over its title.
        if (t == QAccessible::Name && !menu()->accessibleName().isEmpty())
            return menu()->accessibleName();
        if (t == QAccessible::Name)
            return WithoutMnemonic(menu()->title());
        return QAccessibleWidget::text(t);
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }
};

// Qt asks with the object's class name and then with those of its base classes, so subclasses of
// QMenu and QAction arrive here under these names too. Null means declined, and Qt goes on
// looking.
QAccessibleInterface* MenuActionFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QMenu") && qobject_cast<QMenu*>(object))
        return new MenuAccessible(static_cast<QMenu*>(object));
    if (className != QLatin1String("QAction"))
        return nullptr;
    auto* action = qobject_cast<QAction*>(object);
    // An action in no menu or bar is declined, as its interface would be invalid from the start.
    if (!action || !OwnerOf(action))
        return nullptr;
    return new MenuActionAccessible(action);
}

}  // namespace

void InstallMenuAccessibility() {
    static std::once_flag installed;
    // Qt asks the factory installed last first, so this one comes before the built-in handling of
    // QMenu.
    std::call_once(installed, [] { QAccessible::installFactory(&MenuActionFactory); });
}

void OpenMenuBar(QMenuBar* bar) {
    if (bar == nullptr || bar->actions().isEmpty())
        return;
    // Alt pressed and let go alone is how the bar itself enters keyboard mode: it takes the
    // focus and highlights the first item without acting on it.
    QWidget* window = bar->window();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    // sendEvent() delivers before it returns, so the events may live on the stack and the focus
    // test below already sees their effect.
    QApplication::sendEvent(window, &press);
    QApplication::sendEvent(window, &release);
    // A style can switch Alt navigation off, and then the key pair moves nothing. The bar is given
    // the focus and its first item directly; first() relies on the check for an empty bar above.
    if (!bar->hasFocus()) {
        bar->setFocus(Qt::MenuBarFocusReason);
        bar->setActiveAction(bar->actions().first());
    }
}

}  // namespace vantor
