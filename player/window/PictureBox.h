#pragma once

#include <QFrame>
#include <QImage>
#include <functional>

namespace vantor {

// A picture box: an optional border around an inside area that shows a picture unscaled from its
// top-left corner and holds any boxes nested in it (they are clipped to the inside, never drawn
// over the border). A mouse-down on the inside reports x in the inside's pixels.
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Inside;
    Inside* inside_;
};

}  // namespace vantor
