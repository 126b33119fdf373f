// SPDX-License-Identifier: GPL-3.0-or-later
// fake-logind: org.freedesktop.login1 on the bus that DBUS_SYSTEM_BUS_ADDRESS names, answering
// Manager.Inhibit with a file descriptor and noting when its holder closes it. Prints "ready" on
// its standard output once it holds the name.
//
// For the test, org.cd_vantor.FakeLogind at /fake:
//   Calls() -> as      every Inhibit call as "what|who|why|mode|open" or "...|closed", in order
//   WaitClosed(i n)    answers once the descriptor of call n (from 0) has been closed

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Inhibition {
    QString what, who, why, mode;
    int readEnd = -1;
    bool closed = false;
    std::unique_ptr<QSocketNotifier> notifier;
    std::vector<QDBusMessage> waiting;
};

class Record : public QObject {
public:
    std::vector<std::unique_ptr<Inhibition>> calls;

    void closed(Inhibition& call) {
        call.closed = true;
        call.notifier->setEnabled(false);
        ::close(call.readEnd);
        for (const QDBusMessage& message : call.waiting)
            QDBusConnection::systemBus().send(message.createReply());
        call.waiting.clear();
    }
};

class Manager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    explicit Manager(Record& record) : record_(record) {}

public slots:
    // NOLINTNEXTLINE(readability-identifier-naming): QtDBus publishes the slot under this name
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            sendErrorReply(QDBusError::Failed, "pipe");
            return {};
        }
        auto call = std::make_unique<Inhibition>();
        call->what = what;
        call->who = who;
        call->why = why;
        call->mode = mode;
        call->readEnd = ends[0];
        // Readable with end-of-file once every copy of the write end is closed.
        call->notifier = std::make_unique<QSocketNotifier>(ends[0], QSocketNotifier::Read);
        Inhibition* raw = call.get();
        QObject::connect(call->notifier.get(), &QSocketNotifier::activated, &record_, [this, raw] {
            char byte;
            if (::read(raw->readEnd, &byte, 1) <= 0)
                record_.closed(*raw);
        });
        record_.calls.push_back(std::move(call));
        QDBusUnixFileDescriptor handed(ends[1]);  // a copy; ours goes now
        ::close(ends[1]);
        return handed;
    }

private:
    Record& record_;
};

class Control : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.cd_vantor.FakeLogind")
public:
    explicit Control(Record& record) : record_(record) {}

public slots:
    // NOLINTNEXTLINE(readability-identifier-naming): QtDBus publishes the slot under this name
    QStringList Calls() {
        QStringList calls;
        for (const auto& call : record_.calls) {
            calls << QStringList{call->what, call->who, call->why, call->mode,
                                 call->closed ? "closed" : "open"}
                         .join('|');
        }
        return calls;
    }

    // NOLINTNEXTLINE(readability-identifier-naming): QtDBus publishes the slot under this name
    void WaitClosed(int index) {
        if (index < 0 || index >= int(record_.calls.size())) {
            sendErrorReply(QDBusError::InvalidArgs, "no such call");
            return;
        }
        Inhibition& call = *record_.calls[std::size_t(index)];
        if (call.closed)
            return;
        setDelayedReply(true);
        call.waiting.push_back(message());
    }

private:
    Record& record_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::systemBus();
    Record record;
    Manager manager(record);
    Control control(record);
    if (!bus.registerObject("/org/freedesktop/login1", &manager, QDBusConnection::ExportAllSlots) ||
        !bus.registerObject("/fake", &control, QDBusConnection::ExportAllSlots) ||
        !bus.registerService("org.freedesktop.login1")) {
        std::fprintf(stderr, "fake-logind: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "FakeLogind.moc"
