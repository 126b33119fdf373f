// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/Notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <mutex>

namespace vantor {

namespace {

// Gives Notice widgets the notification role through a factory registered when the first Notice is
// built, and has tell() announce a text by hiding, renaming and showing the widget.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QAccessibleInterface* NoticeFactory(const QString& className, QObject* object) {
    // The name is taken from the meta-object, so it includes the namespace and matches what Qt
    // passes in; the cast relies on that match.
    if (className == QLatin1String(Notice::staticMetaObject.className()) && object)
        return new NoticeAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

Notice::Notice(QWidget* parent, const std::string& idle) : QWidget(parent) {
    static std::once_flag factory;
    std::call_once(factory, [] { QAccessible::installFactory(&NoticeFactory); });
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString::fromStdString(idle));
    hide();
}

void Notice::tell(const std::string& text) {
    if (text.empty())
        return;
    // Showing a visible widget does nothing, so it must be hidden first; the new name is set
    // before show() so that it is in place when the notice appears.
    hide();
    setAccessibleName(QString::fromStdString(text));
    show();
    ++told_;
    last_ = text;
}

}  // namespace vantor
