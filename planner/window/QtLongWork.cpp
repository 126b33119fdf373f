// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/window/QtLongWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <thread>

namespace vantor {

bool QtLongWork::run(const std::string& label, const std::function<void(std::stop_token)>& work) {
    QProgressDialog dialog(QString::fromStdString(label), QStringLiteral("Cancel"), 0, 0, window_);
    dialog.setWindowModality(Qt::WindowModal);
    // Work that ends sooner shows nothing.
    dialog.setMinimumDuration(100);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setValue(0);

    QEventLoop loop;
    bool cancelled = false;
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    std::jthread worker([&work, &loop](std::stop_token stop) {
        work(std::move(stop));
        // The end is told on the window's thread, between its events.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    if (cancelled)
        worker.request_stop();
    // The work ends soon once stopped; what it left is read only after it has.
    worker.join();
    return !cancelled;
}

}  // namespace vantor
