// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/window/QtLongWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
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
    // The end is looked for on the window's thread, between its events: a flag the work raises,
    // read every 10 ms.
    std::atomic<bool> finished = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished.load(std::memory_order_acquire))
            loop.quit();
    });
    poll.start();
    std::jthread worker([&work, &finished](std::stop_token stop) {
        work(std::move(stop));
        finished.store(true, std::memory_order_release);
    });
    loop.exec();
    if (cancelled)
        worker.request_stop();
    // The work ends soon once stopped; what it left is read only after it has.
    worker.join();
    return !cancelled;
}

}  // namespace vantor
