#include "player/window/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace vantor {

class PictureBox::Inside : public QWidget {
public:
    explicit Inside(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

    QImage picture;
    std::function<void(double)> mouseDown;

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), picture);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (mouseDown)
            mouseDown(event->position().x());
        event->accept();
    }
};

PictureBox::PictureBox(QWidget* parent) : QFrame(parent), inside_(new Inside(this)) {
    inside_->setGeometry(contentsRect());
}

QWidget* PictureBox::inside() const {
    return inside_;
}

void PictureBox::setSunkenBorder() {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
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
}

void PictureBox::onMouseDown(std::function<void(double)> handler) {
    inside_->mouseDown = std::move(handler);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    inside_->setGeometry(contentsRect());
}

}  // namespace vantor
