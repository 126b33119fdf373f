// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ProgramIcons.h"

#include <QConicalGradient>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "resources/ColourBar.h"

namespace vantor {
namespace {

QImage BlankIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Drawing happens on a 32 x 32 grid scaled to the requested size.
void UseIconGrid(QPainter& painter, int size) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
}

// The drawings are kept as images, not pixmaps: the program's icons live until the process ends,
// after the QGuiApplication that pixmaps need.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(std::function<QImage(int)> draw)
        : drawings_(std::make_shared<Drawings>()) {
        drawings_->draw = std::move(draw);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        auto drawn = drawings_->bySide.find(side);
        if (drawn == drawings_->bySide.end())
            drawn = drawings_->bySide.emplace(side, drawings_->draw(side)).first;
        return QPixmap::fromImage(drawn->second);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap drawn = pixmap(rect.size(), mode, state);
        painter->drawPixmap(rect.topLeft() + QPoint((rect.width() - drawn.width()) / 2,
                                                    (rect.height() - drawn.height()) / 2),
                            drawn);
    }
    // A drawing made elsewhere (a square one; others are left out), kept as if drawn here.
    void addPixmap(const QPixmap& pixmap, QIcon::Mode, QIcon::State) override {
        if (!pixmap.isNull() && pixmap.width() == pixmap.height())
            drawings_->bySide.insert_or_assign(pixmap.width(), pixmap.toImage());
    }
    // Any size: the platform picks those it shows.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("vantor-drawn"); }
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

private:
    struct Drawings {
        std::function<QImage(int)> draw;
        std::map<int, QImage> bySide;
    };
    // Shared with clones: a detached copy of the icon draws nothing again.
    std::shared_ptr<Drawings> drawings_;
};

}  // namespace

QImage PlayerIconImage(int size) {
    QImage image = BlankIcon(size);
    QPainter painter(&image);
    UseIconGrid(painter, size);
    const QPointF centre(16, 16);

    // The disc: the colour bar's hues swept round the centre, with the hole cut out.
    QConicalGradient sheen(centre, 90);
    for (int i = 0; i <= 6; ++i) {
        const Rgb c = ColourBarColumn(i * (kColourBarWidth - 1) / 6);
        sheen.setColorAt(i / 6.0, QColor(c.r, c.g, c.b));
    }
    QPainterPath disc;
    disc.addEllipse(centre, 15, 15);
    disc.addEllipse(centre, 2.5, 2.5);
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(sheen);
    painter.drawPath(disc);

    // A silver wash so it reads as a disc rather than a colour wheel.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 230, 235, 110));
    painter.drawPath(disc);

    // The clamping ring around the hole.
    QPainterPath ring;
    ring.addEllipse(centre, 6, 6);
    ring.addEllipse(centre, 2.5, 2.5);
    painter.setPen(QPen(QColor(96, 96, 96), 0.8));
    painter.setBrush(QColor(210, 210, 215));
    painter.drawPath(ring);
    return image;
}

QImage PlannerIconImage(int size) {
    QImage image = BlankIcon(size);
    QPainter painter(&image);
    UseIconGrid(painter, size);

    // Shell.
    painter.setPen(QPen(QColor(20, 20, 20), 1));
    painter.setBrush(QColor(60, 60, 70));
    painter.drawRoundedRect(QRectF(1.5, 6.5, 29, 20), 2, 2);

    // Label strip.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(245, 215, 90));
    painter.drawRect(QRectF(4, 8.5, 24, 11.5));

    // Window with the two reels.
    painter.setBrush(QColor(40, 40, 40));
    painter.drawRoundedRect(QRectF(8, 11.5, 16, 6), 3, 3);
    for (double x : {11.0, 21.0}) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(x, 14.5), 2.6, 2.6);
        painter.setBrush(QColor(40, 40, 40));
        painter.drawEllipse(QPointF(x, 14.5), 1.0, 1.0);
    }

    // The tape guide at the bottom edge.
    painter.setBrush(QColor(110, 110, 120));
    QPolygonF guide;
    guide << QPointF(7, 26.5) << QPointF(9, 22) << QPointF(23, 22) << QPointF(25, 26.5);
    painter.drawPolygon(guide);
    return image;
}

QIcon DrawnIcon(std::function<QImage(int)> draw) {
    return QIcon(new DrawnIconEngine(std::move(draw)));
}

QIcon PlayerIcon() {
    static const QIcon kIcon = DrawnIcon(&PlayerIconImage);
    return kIcon;
}
QIcon PlannerIcon() {
    static const QIcon kIcon = DrawnIcon(&PlannerIconImage);
    return kIcon;
}

}  // namespace vantor
