// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "player/remote/MediaRemote.h"

namespace vantor {

// The two interfaces of the media player object, carried over to the remote and the window. The
// remote keeps the rules; these only convert. Calls arrive on the user-interface thread, between
// events, from the connection's dispatch.

// org.mpris.MediaPlayer2: who the player is, and raising and closing its window.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    MprisRootAdaptor(QObject* object, std::function<void()> raise, std::function<void()> quit);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const;

public slots:
    void Raise();
    void Quit();

private:
    std::function<void()> raise_;
    std::function<void()> quit_;
};

// org.mpris.MediaPlayer2.Player: the transport, the position, the current track and the
// program's own volume. The rate is fixed: the player has no control of it.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    // `call` is the exported object's context (QtDBus keeps it there, not on the adaptor): what
    // OpenUri answers an error through.
    MprisPlayerAdaptor(QObject* object, MediaRemote& remote, const QDBusContext& call);

    QString playbackStatus() const;
    double rate() const { return 1.0; }
    double volume() const { return remote_.view().volume; }
    void setVolume(double volume) { remote_.setVolume(volume); }
    QVariantMap metadata() const;
    qlonglong position() const;
    bool canGoNext() const { return remote_.view().canGoNext; }
    bool canGoPrevious() const { return remote_.view().canGoPrevious; }
    bool canPlay() const { return remote_.view().canPlay; }
    bool canPause() const { return remote_.view().canPause; }
    bool canSeek() const { return remote_.view().canSeek; }
    bool canControl() const { return true; }

public slots:
    void Next() { remote_.Next(); }
    void Previous() { remote_.Previous(); }
    void Pause() { remote_.Pause(); }
    void PlayPause() { remote_.PlayPause(); }
    void Stop() { remote_.Stop(); }
    void Play() { remote_.Play(); }
    void Seek(qlonglong Offset) { remote_.Seek(Offset); }
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    // A file:// URI of a CUE sheet, an image or a drive; anything else (another scheme, a file
    // that is not there, a folder, a file or drive that does not read as an audio disc) is
    // refused with an error, and the disc in the drive stays and plays on. The reply comes once
    // the new disc has been read.
    void OpenUri(const QString& Uri);

signals:
    void Seeked(qlonglong Position);

private:
    MediaRemote& remote_;
    const QDBusContext& call_;
};

}  // namespace vantor
