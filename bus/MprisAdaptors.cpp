// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/MprisAdaptors.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <filesystem>
#include <system_error>

#include "bus/Handoff.h"
#include "bus/MprisNames.h"
#include "bus/MprisValues.h"
#include "disc/PrintableText.h"
#include "ui/MessageBoxes.h"

namespace vantor {

// Puts the two media player interfaces on the bus as adaptors attached to the exported object, so
// QtDBus routes their property reads and method calls here. Property reads take the remote's
// current view and keep no copy, and most calls pass straight on to the remote or the window's
// callbacks. OpenUri does more: it checks the URI and path, then leaves the caller's answer to a
// callback given to the remote.
MprisRootAdaptor::MprisRootAdaptor(QObject* object, std::function<void()> raise,
                                   std::function<void()> quit)
    : QDBusAbstractAdaptor(object), raise_(std::move(raise)), quit_(std::move(quit)) {}

QString MprisRootAdaptor::identity() const {
    return QString::fromUtf8(kDefaultTitle);
}

QString MprisRootAdaptor::desktopEntry() const {
    return QString::fromUtf8(kDesktopEntry);
}

QStringList MprisRootAdaptor::supportedUriSchemes() const {
    return {QStringLiteral("file")};
}

QStringList MprisRootAdaptor::supportedMimeTypes() const {
    return {QStringLiteral("application/x-cue")};
}

void MprisRootAdaptor::Raise() {
    raise_();
}

void MprisRootAdaptor::Quit() {
    quit_();
}

// Keeps references to the remote and the call context, so both must outlive the adaptor.
MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* object, MediaRemote& remote,
                                       const QDBusContext& call)
    : QDBusAbstractAdaptor(object), remote_(remote), call_(call) {}

QString MprisPlayerAdaptor::playbackStatus() const {
    return StatusText(remote_.view().status);
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return MetadataOf(remote_.view().track);
}

qlonglong MprisPlayerAdaptor::position() const {
    return remote_.positionUs();
}

// The track id becomes a play list entry, "/org/cd_vantor/entry/3" giving 3; a foreign path goes
// on as entry 0.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    remote_.SetPosition(EntryOfTrackId(TrackId), Position);
}

void MprisPlayerAdaptor::OpenUri(const QString& Uri) {
    const std::optional<std::string> path = LocalPathOf(Uri);
    if (!path) {
        call_.sendErrorReply(QDBusError::InvalidArgs, "not a file:// URI: " + Uri);
        return;
    }
    const QString shown = QString::fromStdString(PrintableText(*path));
    std::error_code error;
    // The error_code overload reports a failed lookup through the status instead of throwing. Both
    // tests below use this one result.
    const auto status = std::filesystem::status(*path, error);
    if (!std::filesystem::exists(status)) {
        call_.sendErrorReply(QDBusError::InvalidArgs, "no such file: " + shown);
        return;
    }
    if (std::filesystem::is_directory(status)) {
        call_.sendErrorReply(QDBusError::InvalidArgs, "a folder, not a disc image: " + shown);
        return;
    }
    // Answered once the disc has been read, or has failed to: the window goes on meanwhile.
    call_.setDelayedReply(true);
    // The context describes the call only while it is being handled, so the callback takes its own
    // copies of message and connection to answer the right caller later.
    const QDBusMessage asked = call_.message();
    QDBusConnection bus = call_.connection();
    remote_.openDisc(*path, [asked, bus, shown](const std::string& problem) mutable {
        if (problem.empty()) {
            bus.send(asked.createReply());
            return;
        }
        bus.send(asked.createErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("cannot play %1: %2").arg(shown, QString::fromStdString(problem))));
    });
}

}  // namespace vantor
