#include "planner/window/QtPlannerDialogs.h"

#include <QDesktopServices>

namespace vantor {

void QtPlannerDialogs::open(const std::string& path) {
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    const bool started = openUrl_ ? openUrl_(url) : QDesktopServices::openUrl(url);
    if (!started)
        show(kNoViewerStart + path + kNoViewerEnd, kDefaultTitle);
}

}  // namespace vantor
