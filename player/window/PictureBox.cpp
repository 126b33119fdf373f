// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/window/PictureBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <mutex>

namespace vantor {

// Shows a picture in a framed Qt widget and describes it to screen readers. The frame takes the
// keyboard focus and the keys, while an inner widget fills the area within the border, paints the
// picture and takes the mouse presses. The accessible object copies nothing: it reads the value
// fields and the key handler from the box whenever it is asked. Boxes placed in the inner widget
// are presented as children of the outer box, with the inner widget itself left out of the tree.
class PictureBox::Inside : public QWidget {
public:
    explicit Inside(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

    QImage picture;
    std::function<void(double)> mouseDown;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!picture.isNull())
            painter.drawImage(QPoint(0, 0), picture);
        // The box with the keyboard focus shows it as a dotted line around the picture.
        if (parentWidget()->hasFocus()) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and
            // height, so without the adjustment the right and bottom lines would fall outside the
            // widget.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The position is relative to this inner widget, so x counts from within the border.
        if (mouseDown)
            mouseDown(event->position().x());
        // Accepted even without a handler, so the press does not go on to the parent widget.
        event->accept();
    }
};

class PictureBox::Accessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit Accessible(PictureBox* box) : QAccessibleWidget(box, RoleOf(box)) {}

    // Static because the constructor needs the role before the base class exists. A box without a
    // value is a plain graphic; with one, a key handler makes it a slider instead of a progress
    // bar.
    static QAccessible::Role RoleOf(const PictureBox* box) {
        if (!box->hasValue_)
            return QAccessible::Graphic;
        return box->key_ ? QAccessible::Slider : QAccessible::ProgressBar;
    }

    static QAccessibleInterface* Factory(const QString& className, QObject* object) {
        if (className == QLatin1String(PictureBox::staticMetaObject.className()) && object)
            return new Accessible(static_cast<PictureBox*>(object));
        return nullptr;
    }

    // Worked out at each call, since a value or key handler may be set after this object was made.
    QAccessible::Role role() const override { return RoleOf(box()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return box()->valueText_;
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The value interface is offered only once setAccessibleValue() has run. The cast matters:
        // with two base classes, the void pointer must point at the value interface's own part of
        // the object.
        if (type == QAccessible::ValueInterface && box()->hasValue_)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* parent() const override {
        QWidget* above = box()->parentWidget();
        // A nested box has the outer box's inner widget as its parent, so the outer box is two
        // steps up. This must agree with child(), or the tree would differ going up and going
        // down.
        if (above && qobject_cast<PictureBox*>(above->parentWidget()))
            return QAccessible::queryAccessibleInterface(above->parentWidget());
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return static_cast<int>(nested().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> boxes = nested();
        if (index < 0 || index >= boxes.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(boxes.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        // An object that is not a widget casts to null, which is not in the list, so the result is
        // -1.
        return static_cast<int>(nested().indexOf(qobject_cast<QWidget*>(child->object())));
    }

    QVariant currentValue() const override { return box()->value_; }
    // The position moves as the track plays, by a click and by the keys: never by a screen
    // reader.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return box()->maximum_; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }
    QList<QWidget*> nested() const {
        return box()->inside_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    }
};

PictureBox::PictureBox(QWidget* parent) : QFrame(parent), inside_(new Inside(this)) {
    static std::once_flag factory;
    // Factories serve the whole process, so the first box installs this one for those that follow.
    std::call_once(factory, [] { QAccessible::installFactory(&Accessible::Factory); });
    inside_->setGeometry(contentsRect());
}

void PictureBox::setAccessibleValue(const QString& text, double value, double maximum, bool tell) {
    // hasValue_ is part of the test so that a first call counts even when its values equal the
    // fields' initial ones.
    if (hasValue_ && text == valueText_ && value == value_ && maximum == maximum_)
        return;
    hasValue_ = true;
    valueText_ = text;
    value_ = value;
    maximum_ = maximum;
    // With `tell` false the new value is stored without an event, and a screen reader gets it when
    // it next asks.
    if (tell && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
}

QWidget* PictureBox::inside() const {
    return inside_;
}

void PictureBox::setSunkenBorder() {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // A new border changes contentsRect() without resizing the box, so resizeEvent() cannot be
    // relied on to refit the inner widget.
    inside_->setGeometry(contentsRect());
}

void PictureBox::setPicture(const QImage& picture) {
    inside_->picture = picture;
    inside_->update();
}

void PictureBox::setBackground(const QColor& colour) {
    QPalette palette = inside_->palette();
    palette.setColor(QPalette::Window, colour);
    inside_->setPalette(palette);
    // Opaque, the box is moved by copying what it shows: only the strip it uncovers is painted
    // again (the grey cover crossing the colour bar at every tick).
    setPalette(palette);
    setAutoFillBackground(true);
}

void PictureBox::onMouseDown(std::function<void(double)> handler) {
    inside_->mouseDown = std::move(handler);
}

void PictureBox::onKey(std::function<bool(int key)> handler) {
    key_ = std::move(handler);
    // An empty handler also takes the box out of the Tab order.
    setFocusPolicy(key_ ? Qt::TabFocus : Qt::NoFocus);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    // Keys on the numeric pad carry a modifier of their own, which is dropped so that its arrows
    // work like the others. With Shift, Ctrl or Alt held, or when the handler returns false, the
    // key goes to the base class.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (key_ && held == Qt::NoModifier && key_(event->key())) {
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // The dotted focus line is painted by the inner widget, so that is the one to repaint.
    inside_->update();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    inside_->update();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // No layout manages the inner widget, so it is fitted by hand after each resize.
    inside_->setGeometry(contentsRect());
}

}  // namespace vantor
