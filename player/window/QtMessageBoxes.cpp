/*
 * Builds a new box for each call and waits in exec(), whose own event loop keeps timers running
 * until it closes.
 */
#include "player/window/QtMessageBoxes.h"

#include <QMessageBox>

namespace vantor {

void QtMessageBoxes::show(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace vantor
