// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/LazyIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <memory>
#include <optional>

namespace vantor {

namespace {

// Stands for the base style's icon, asked for the first time the icon is measured or drawn.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(QStyle* base, QStyle::StandardPixmap which)
        : shared_(std::make_shared<Shared>(Shared{base, which, {}})) {}

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("vantor-deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct Shared {
        QPointer<QStyle> base;
        QStyle::StandardPixmap which;
        std::optional<QIcon> icon;
    };

    const QIcon& icon() {
        if (!shared_->icon)
            shared_->icon = shared_->base ? shared_->base->standardIcon(shared_->which) : QIcon();
        return *shared_->icon;
    }

    // Shared with copies, so the icon is read once.
    std::shared_ptr<Shared> shared_;
};

}  // namespace

LazyIconStyle::LazyIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon LazyIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                  const QWidget* widget) const {
    // The extension buttons ask with neither an option nor anything of the widget but its
    // direction, which the base style takes from the application as well.
    if (option == nullptr && (which == SP_ToolBarHorizontalExtensionButton ||
                              which == SP_ToolBarVerticalExtensionButton))
        return QIcon(new DeferredIconEngine(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
}

}  // namespace vantor
