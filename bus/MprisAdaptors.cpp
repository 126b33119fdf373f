/*
 * Puts the player on the bus through two adaptors. The root one answers with fixed values and
 * passes Raise and Quit to the callbacks it was built with. The player one asks the MediaRemote
 * afresh at each property read, and passes requests on to it once track ids and URIs are
 * converted.
 */
#include "bus/MprisAdaptors.h"

#include <QDBusError>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "bus/MprisNames.h"
#include "bus/MprisValues.h"
#include "ui/MessageBoxes.h"

namespace vantor {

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
    // Must agree with OpenUri, which refuses other schemes.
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

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    remote_.SetPosition(EntryOfTrackId(TrackId), Position);
}

void MprisPlayerAdaptor::OpenUri(const QString& Uri) {
    const QUrl url(Uri);
    if (!url.isLocalFile()) {
        call_.sendErrorReply(QDBusError::InvalidArgs, "not a file:// URI: " + Uri);
        return;
    }
    const QString path = url.toLocalFile();
    const QFileInfo file(path);
    if (!file.exists()) {
        call_.sendErrorReply(QDBusError::InvalidArgs, "no such file: " + path);
        return;
    }
    // exists() is true of folders as well, hence this second test.
    if (file.isDir()) {
        call_.sendErrorReply(QDBusError::InvalidArgs, "a folder, not a disc image: " + path);
        return;
    }
    // Returning without an error reply sends an ordinary one, which HandToRunningPlayer takes as
    // Handed.
    remote_.OpenDisc(QFile::encodeName(path).toStdString());
}

}  // namespace vantor
