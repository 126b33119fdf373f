// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QImage>
#include <QString>
#include <functional>

namespace vantor {

// A picture box: an optional border around an inside area that shows a picture unscaled from its
// top-left corner and holds any boxes nested in it (they are clipped to the inside, never drawn
// over the border). A mouse-down on the inside reports x in the inside's pixels.
//
// To a screen reader the box is a picture, or once it has a value a progress bar, or a slider
// when it takes keys; the boxes nested in it are its own children (the inside area is no object
// of its own).
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The area inside the border: nested boxes are its children.
    QWidget* inside() const;

    // The single-line 3-D border of a picture box: two pixels, sunken.
    void setSunkenBorder();
    void setPicture(const QImage& picture);
    void setBackground(const QColor& colour);
    void onMouseDown(std::function<void(double xPixels)> handler);
    // The value a screen reader reads: `text`, and `value` out of 0 .. `maximum`. A screen
    // reader is told of the change only when `tell`; it reads the value as it is whenever it
    // asks.
    void setAccessibleValue(const QString& text, double value, double maximum, bool tell = true);
    // The box takes the focus by Tab and passes the keys pressed on it to `handler`, which says
    // whether it took the key.
    void onKey(std::function<bool(int key)> handler);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Inside;
    class Accessible;
    Inside* inside_;
    std::function<bool(int)> key_;
    bool hasValue_ = false;
    QString valueText_;
    double value_ = 0;
    double maximum_ = 0;
};

}  // namespace vantor
