#include "planner/window/QtPlannerDialogs.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "player/MessageBoxes.h"

namespace vantor {

void QtPlannerDialogs::show(const std::string& text, const std::string& title) {
    QMessageBox box(parent_);
    box.setObjectName("plannerMessage");
    box.setWindowTitle(QString::fromStdString(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

std::string QtPlannerDialogs::ask(const std::string& prompt, const std::string& title,
                                  const std::string& defaultText) {
    QInputDialog box(parent_);
    box.setObjectName("plannerInput");
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(QString::fromStdString(title));
    box.setLabelText(QString::fromStdString(prompt));
    box.setTextValue(QString::fromStdString(defaultText));
    if (box.exec() != QDialog::Accepted)
        return "";
    return box.textValue().toStdString();
}

void QtPlannerDialogs::open(const std::string& path) {
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    const bool started = openUrl_ ? openUrl_(url) : QDesktopServices::openUrl(url);
    if (!started)
        show(kNoViewerStart + path + kNoViewerEnd, kDefaultTitle);
}

}  // namespace vantor
