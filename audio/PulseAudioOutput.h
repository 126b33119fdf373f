// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "audio/AudioOutput.h"
#include "audio/Clock.h"
#include "audio/ReadAhead.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_mainloop_api;
struct pa_time_event;
struct pa_io_event;
struct timeval;

namespace vantor {

// Sound through a PulseAudio server (PipeWire's pulse server too), with libpulse's threaded main
// loop: 44.1 kHz, 16-bit, stereo, fed out of a read-ahead ring, so the server's requests never
// wait on the disc.
//
// One stream per run, made by play() and ended by stop(): while stopped or paused the program
// has no stream, and the loop's thread sleeps. The stream keeps two seconds of sound at the
// server and is asked for one at a time, so the loop wakes a few times a second while playing;
// nothing is written until the ring has frames, so the server never plays silence of ours. stop()
// drops what the server still holds (what the server has already mixed is heard out, which is the
// sink's own latency).
//
// Frames heard: the server's own playing time of the stream, which it reports and libpulse
// interpolates between reports, in whole frames; at a stop, that time then. A later play() from
// there repeats only what the sink had mixed ahead and loses nothing.
//
// When the sound is lost (the server goes away, or ends the stream) the frames heard hold where
// the server last had the stream, and the output waits: while the run sounds it tries again
// whenever something appears in the folder of the server's socket (inotify; the socket PULSE_SERVER
// names, or $XDG_RUNTIME_DIR/pulse/native) and otherwise every half second, and goes on from the
// held frame on a new stream. Stopped, it tries nothing; a play() tries at once. sounding() says
// why it waits, and the standard error stream says so once for each time the sound is lost.
class PulseAudioOutput : public AudioOutput {
public:
    // Connects to the server the environment names (PULSE_SERVER, or the user's), at most
    // `timeoutMs` of waiting. nullptr when there is none; `error` then says why. Control
    // (user-interface) thread. `clock` must outlive the output.
    static std::unique_ptr<PulseAudioOutput> Open(const Clock& clock, std::string& error,
                                                  int timeoutMs = 2000);
    // The application name the server shows for our streams. Call it before Open.
    static void NameClient(const char* name);
    ~PulseAudioOutput() override;
    PulseAudioOutput(const PulseAudioOutput&) = delete;
    PulseAudioOutput& operator=(const PulseAudioOutput&) = delete;

    // Control thread. Silences any earlier run, then sounds [firstFrame, endFrame) of `disc`.
    void play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
              std::int64_t endFrame) override;
    // Control thread. Ends the run's stream at once, dropping what the server holds of it.
    void stop() override;
    // Control thread.
    std::int64_t framesHeard() override;
    // Control thread.
    Status sounding() override;
    // Control thread. The volume of the program's stream on the server, as its own volume
    // controls show it (0.5: 50%), kept for the streams after; 0 to 1.
    void setVolume(double volume) override;
    double volume() override;
    // Any thread. Tries made to reach the server again since the output was made.
    int tries() const { return tries_.load(); }
    // Any thread. Frames of the current stream written to the server so far, and whether a stream
    // is there.
    std::int64_t framesHanded() const { return written_.load(); }
    bool streamOpen() const { return streamOpen_.load(); }
    // The read-ahead's workers not yet ended, abandoned ones included (see ReadAhead).
    const ReadAhead& readAhead() const { return readAhead_; }

private:
    struct Link;
    explicit PulseAudioOutput(const Clock& clock);
    // All below with the loop locked.
    void openStream();
    void closeStream();
    void write();
    std::int64_t heardLocked();
    std::int64_t streamHeardLocked();
    void startReading();
    void askTiming();
    static void TimingDue(pa_mainloop_api* api, pa_time_event* event, const timeval* when,
                          void* self);
    // The sound is lost: the frames heard hold, and tries again are due (see above).
    void hold(const char* why);
    // Starts a stream for the run from its held frame, on a connected context.
    void resume();
    // A try to sound again: a new stream, or first a new connection.
    void tryAgain();
    void connect();
    void watchSocket();
    void stopWaiting();
    static void RetryDue(pa_mainloop_api* api, pa_time_event* event, const timeval* when,
                         void* self);
    // Something appeared in the socket's folder (its inotify `fd` is readable).
    void socketFolderChanged(int fd);
    static void ContextChanged(pa_context* context, void* self);
    static void StreamChanged(pa_stream* stream, void* self);
    static void WriteAsked(pa_stream* stream, std::size_t bytes, void* self);
    static void Started(pa_stream* stream, void* self);
    static void RanDry(pa_stream* stream, void* self);

    const Clock& clock_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    ReadAhead readAhead_;
    std::shared_ptr<Link> link_;  // the current run's, for its read-ahead worker
    std::atomic<std::int64_t> written_ = 0;
    std::atomic<bool> streamOpen_ = false;
    // With the loop locked.
    bool sounding_ = false;  // between play() and stop()
    double volume_ = 1.0;
    bool volumeSet_ = false;  // by setVolume: the streams are given volume_
    bool starved_ = false;    // the server asked for more than the ring had
    bool drained_ = false;    // the stream has played out the run's last frame
    bool started_ = false;    // the stream has begun to play
    bool held_ = false;       // the sound is lost; heldFrames_ is all that is heard
    std::string reason_;      // why, while held_
    std::shared_ptr<DiscSource> disc_;
    std::int64_t runFirst_ = 0;
    std::int64_t heldFrames_ = 0;  // of the run, heard before the current stream
    std::int64_t runLength_ = 0;
    std::int64_t heardAtStop_ = 0;
    std::int64_t lastHeard_ = 0;  // the last the server's time said, and when
    std::int64_t lastHeardAtMs_ = 0;
    std::optional<std::int64_t> timingAskedAtMs_;
    pa_time_event* soonTiming_ = nullptr;
    pa_time_event* retry_ = nullptr;
    int watch_ = -1;  // inotify, on the socket's folder while waiting
    pa_io_event* watchEvent_ = nullptr;
    std::string socketName_;         // the socket's file name in that folder
    std::shared_ptr<Link> runLink_;  // link_, for the loop's thread
    std::atomic<int> tries_ = 0;
    std::int64_t connectedAtMs_ = 0;  // when the context was last asked to connect
};

}  // namespace vantor
