// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/PulseAudioOutput.h"

#include <pulse/pulseaudio.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <utility>

namespace vantor {

namespace {

constexpr std::chrono::milliseconds kWorkersEndWait{500};
constexpr pa_sample_spec kSpec{PA_SAMPLE_S16LE, 44100, 2};

// Both channels at `volume` (0 to 1) of the server's normal volume.
pa_cvolume VolumeOf(double volume) {
    pa_cvolume channels;
    pa_cvolume_set(&channels, kSpec.channels,
                   static_cast<pa_volume_t>(std::lround(volume * PA_VOLUME_NORM)));
    return channels;
}
// The server holds up to two seconds and asks for one at a time: one request a second.
constexpr pa_usec_t kHeldUsec = 2'000'000;
constexpr pa_usec_t kAskedUsec = 1'000'000;
// The server is asked for the stream's playing time with every write (once a second), once
// more just after the first, and when the position is read and the last answer is older than
// this; libpulse interpolates between its answers. (Its automatic updates are more often.)
constexpr std::int64_t kTimingEveryMs = 1000;
constexpr pa_usec_t kFirstTimingUsec = 200'000;
// Playing starts once this much is there (or at the run's last frame, whichever comes first).
constexpr pa_usec_t kStartUsec = 100'000;

std::string& ClientName() {
    static std::string name = "cd-vantor";
    return name;
}

// Tries again to sound, while the sound is lost, at least this often.
constexpr pa_usec_t kRetryUsec = 500'000;
constexpr const char* kWaiting = "; waiting for it";
// A connection not made by then is made again.
constexpr std::int64_t kConnectingMs = 2000;

// The socket of the server the environment names, when it is a file of this machine:
// PULSE_SERVER's first entry ("unix:/path", "/path", either after "{machine}"), or else
// $XDG_RUNTIME_DIR/pulse/native. Empty for a server over the network.
std::string ServerSocket() {
    const char* named = std::getenv("PULSE_SERVER");
    if (named != nullptr && *named != '\0') {
        std::string first(named);
        first = first.substr(0, first.find_first_of(" \t"));
        if (!first.empty() && first.front() == '{') {
            const std::size_t close = first.find('}');
            first = close == std::string::npos ? "" : first.substr(close + 1);
        }
        if (first.rfind("unix:", 0) == 0) {
            first = first.substr(5);
        }
        return !first.empty() && first.front() == '/' ? first : std::string();
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime != '\0' ? std::string(runtime) + "/pulse/native"
                                                  : std::string();
}

pa_context* NewContext(pa_threaded_mainloop* loop, const std::string& name) {
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, name.c_str());
    pa_context* context =
        pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), name.c_str(), properties);
    pa_proplist_free(properties);
    return context;
}

// Signals the loop's waiters when the connection's wait has run out.
void TimedOut(pa_mainloop_api*, pa_time_event*, const timeval*, void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

}  // namespace

// The current run's way from its read-ahead worker to the output: cleared by stop(), so a
// worker that tells of frames later (or after the output is gone) finds nobody.
struct PulseAudioOutput::Link {
    std::mutex mutex;
    PulseAudioOutput* output;
};

void PulseAudioOutput::NameClient(const char* name) {
    ClientName() = name;
}

PulseAudioOutput::PulseAudioOutput(const Clock& clock)
    : clock_(clock), readAhead_(ReadAhead::kOutputRingFrames, ReadAhead::kOutputReadFrames) {}

std::unique_ptr<PulseAudioOutput> PulseAudioOutput::Open(const Clock& clock, std::string& error,
                                                         int timeoutMs) {
    std::unique_ptr<PulseAudioOutput> output(new PulseAudioOutput(clock));
    output->loop_ = pa_threaded_mainloop_new();
    if (!output->loop_) {
        error = "no PulseAudio main loop";
        return nullptr;
    }
    output->context_ = NewContext(output->loop_, ClientName());
    if (!output->context_) {
        error = "no PulseAudio context";
        return nullptr;
    }
    pa_context_set_state_callback(output->context_, &PulseAudioOutput::ContextChanged,
                                  output.get());
    if (pa_context_connect(output->context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        error = pa_strerror(pa_context_errno(output->context_));
        return nullptr;
    }
    pa_threaded_mainloop_lock(output->loop_);
    if (pa_threaded_mainloop_start(output->loop_) < 0) {
        pa_threaded_mainloop_unlock(output->loop_);
        error = "the PulseAudio main loop does not start";
        return nullptr;
    }
    pa_time_event* timeout = pa_context_rttime_new(
        output->context_, pa_rtclock_now() + static_cast<pa_usec_t>(timeoutMs) * 1000, &TimedOut,
        output->loop_);
    const pa_usec_t deadline = pa_rtclock_now() + static_cast<pa_usec_t>(timeoutMs) * 1000;
    pa_context_state_t state = pa_context_get_state(output->context_);
    while (PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY && pa_rtclock_now() < deadline) {
        pa_threaded_mainloop_wait(output->loop_);
        state = pa_context_get_state(output->context_);
    }
    pa_threaded_mainloop_get_api(output->loop_)->time_free(timeout);
    if (state != PA_CONTEXT_READY) {
        error = PA_CONTEXT_IS_GOOD(state) ? "the PulseAudio server does not answer"
                                          : pa_strerror(pa_context_errno(output->context_));
        pa_threaded_mainloop_unlock(output->loop_);
        return nullptr;
    }
    pa_threaded_mainloop_unlock(output->loop_);
    return output;
}

PulseAudioOutput::~PulseAudioOutput() {
    stop();
    if (loop_) {
        pa_threaded_mainloop_stop(loop_);
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    if (loop_) {
        pa_threaded_mainloop_free(loop_);
    }
    // A worker that was just told to stop ends within a sector; one stuck in the drive is left
    // behind, holding the disc, rather than holding up the end of the program.
    readAhead_.awaitWorkersEnded(kWorkersEndWait);
}

void PulseAudioOutput::ContextChanged(pa_context* context, void* self) {
    auto& output = *static_cast<PulseAudioOutput*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY && output.sounding_ && !output.stream_) {
        output.resume();
    } else if (!PA_CONTEXT_IS_GOOD(state) && output.sounding_) {
        output.hold("The sound server went away");
    }
    pa_threaded_mainloop_signal(output.loop_, 0);
}

void PulseAudioOutput::StreamChanged(pa_stream* stream, void* self) {
    auto& output = *static_cast<PulseAudioOutput*>(self);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)) && output.sounding_) {
        output.hold("The sound server ended the stream");
    }
}

void PulseAudioOutput::Started(pa_stream*, void* self) {
    // The time the server last reported was from before it played: ask again now. Until it
    // answers, the stream is heard from now.
    auto& output = *static_cast<PulseAudioOutput*>(self);
    output.started_ = true;
    if (output.lastHeard_ == 0) {
        output.lastHeardAtMs_ = output.clock_.nowMs();
    }
    output.askTiming();
}

void PulseAudioOutput::RanDry(pa_stream*, void* self) {
    // Every frame of the run written and played: the server's time can fall a frame short of
    // it, and the run would never end.
    auto& output = *static_cast<PulseAudioOutput*>(self);
    if (output.written_ > 0 && output.heldFrames_ + output.written_ == output.runLength_) {
        output.drained_ = true;
    }
}

void PulseAudioOutput::WriteAsked(pa_stream*, std::size_t, void* self) {
    static_cast<PulseAudioOutput*>(self)->write();
}

void PulseAudioOutput::openStream() {
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
    stream_ = pa_stream_new_with_proplist(context_, "Audio CD", &kSpec, nullptr, properties);
    pa_proplist_free(properties);
    if (!stream_) {
        hold("The sound server refused a stream");
        return;
    }
    pa_stream_set_state_callback(stream_, &PulseAudioOutput::StreamChanged, this);
    pa_stream_set_write_callback(stream_, &PulseAudioOutput::WriteAsked, this);
    pa_stream_set_started_callback(stream_, &PulseAudioOutput::Started, this);
    pa_stream_set_underflow_callback(stream_, &PulseAudioOutput::RanDry, this);
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kHeldUsec, &kSpec));
    attributes.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(kAskedUsec, &kSpec));
    attributes.prebuf = static_cast<std::uint32_t>(pa_usec_to_bytes(kStartUsec, &kSpec));
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    // Timing: the server reports the stream's playing time when asked (heardLocked), libpulse
    // interpolates it in between and keeps it from going back.
    const auto flags = PA_STREAM_INTERPOLATE_TIMING;
    const pa_cvolume volume = VolumeOf(volume_);
    if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags,
                                   volumeSet_ ? &volume : nullptr, nullptr) < 0) {
        closeStream();
        hold("The sound server refused a stream");
        return;
    }
    streamOpen_ = true;
    timingAskedAtMs_.reset();
}

void PulseAudioOutput::closeStream() {
    if (!stream_) {
        return;
    }
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_started_callback(stream_, nullptr, nullptr);
    pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
    if (soonTiming_) {
        pa_threaded_mainloop_get_api(loop_)->time_free(soonTiming_);
        soonTiming_ = nullptr;
    }
    if (pa_stream_get_state(stream_) == PA_STREAM_READY) {
        // Drops what the server holds of the stream; the disconnect then ends it.
        pa_operation* flushed = pa_stream_flush(stream_, nullptr, nullptr);
        if (flushed) {
            pa_operation_unref(flushed);
        }
        pa_stream_disconnect(stream_);
    }
    pa_stream_unref(stream_);
    stream_ = nullptr;
    streamOpen_ = false;
}

void PulseAudioOutput::write() {
    if (!stream_ || !sounding_ || pa_stream_get_state(stream_) != PA_STREAM_READY) {
        return;
    }
    const std::size_t asked = pa_stream_writable_size(stream_);
    if (asked == static_cast<std::size_t>(-1)) {
        return;
    }
    std::size_t wanted = (asked + kBytesPerFrame - 1) / kBytesPerFrame;
    if (wanted > 0) {
        // Memory of our own, which libpulse frees once sent, goes over the socket: blocks of its
        // shared pool would each come back with a message that wakes the loop (5 a second).
        auto* block = static_cast<std::byte*>(pa_xmalloc(wanted * kBytesPerFrame));
        const std::size_t frames = readAhead_.take(block, wanted);
        if (frames == 0) {
            pa_xfree(block);
        } else if (pa_stream_write(stream_, block, frames * kBytesPerFrame, pa_xfree, 0,
                                   PA_SEEK_RELATIVE) < 0) {
            hold("The sound server took no more sound");
            return;
        } else {
            if (written_ == 0) {
                // Once it plays: the server's first report comes before it does.
                soonTiming_ = pa_context_rttime_new(context_, pa_rtclock_now() + kFirstTimingUsec,
                                                    &PulseAudioOutput::TimingDue, this);
            }
            written_ += static_cast<std::int64_t>(frames);
            wanted -= frames;
            askTiming();
        }
    }
    starved_ = wanted > 0 && written_ < runLength_;
    if (written_ == runLength_ && runLength_ > 0 && asked > 0) {
        // The run's end: play it even if it is shorter than what playing waits for.
        pa_operation* triggered = pa_stream_trigger(stream_, nullptr, nullptr);
        if (triggered) {
            pa_operation_unref(triggered);
        }
    }
}

void PulseAudioOutput::askTiming() {
    // Each answer is read at once, so that a server gone before anyone asks the position still
    // leaves a recent one behind (hold()).
    pa_operation* asked = pa_stream_update_timing_info(
        stream_,
        [](pa_stream* stream, int success, void* self) {
            auto& output = *static_cast<PulseAudioOutput*>(self);
            if (success != 0 && stream == output.stream_) {
                output.streamHeardLocked();
            }
        },
        this);
    if (asked) {
        pa_operation_unref(asked);
    }
    timingAskedAtMs_ = clock_.nowMs();
}

void PulseAudioOutput::TimingDue(pa_mainloop_api* api, pa_time_event* event, const timeval*,
                                 void* self) {
    auto& output = *static_cast<PulseAudioOutput*>(self);
    api->time_free(event);
    output.soonTiming_ = nullptr;
    if (output.stream_ && pa_stream_get_state(output.stream_) == PA_STREAM_READY) {
        output.askTiming();
    }
}

std::int64_t PulseAudioOutput::heardLocked() {
    return held_ ? heldFrames_ : heldFrames_ + streamHeardLocked();
}

std::int64_t PulseAudioOutput::streamHeardLocked() {
    if (drained_) {
        return written_;
    }
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY) {
        return lastHeard_;  // not yet playing, or the server has just gone
    }
    if (!timingAskedAtMs_ || clock_.nowMs() - *timingAskedAtMs_ >= kTimingEveryMs) {
        askTiming();
    }
    pa_usec_t usec = 0;
    if (pa_stream_get_time(stream_, &usec) < 0) {
        return lastHeard_;  // no report yet
    }
    const auto frames = static_cast<std::int64_t>(usec * kFramesPerSecond / 1'000'000);
    lastHeard_ = std::min(frames, written_.load());
    lastHeardAtMs_ = clock_.nowMs();
    return lastHeard_;
}

void PulseAudioOutput::hold(const char* why) {
    if (!sounding_) {
        return;
    }
    if (!held_) {
        // Heard: up to where the server last had the stream, and from then on at its pace until
        // now (a server gone between two reads of the position took that time with it, but the
        // sink played it), never more than was written.
        std::int64_t heard = streamHeardLocked();
        if ((heard > 0 || started_) &&
            (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY)) {
            const std::int64_t since = std::max<std::int64_t>(0, clock_.nowMs() - lastHeardAtMs_);
            heard = std::min(written_.load(), heard + since * kFramesPerSecond / 1000);
        }
        heldFrames_ = std::min(runLength_, heldFrames_ + heard);
        held_ = true;
        reason_ = why;
        closeStream();
        readAhead_.stop();
        std::string said = reason_;
        said.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(said.front())));
        std::cerr << "cd-vantor: " << said << kWaiting << std::endl;
    }
    watchSocket();
    if (!retry_) {
        timeval when{};
        pa_timeval_add(pa_gettimeofday(&when), kRetryUsec);
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
        retry_ = api->time_new(api, &when, &PulseAudioOutput::RetryDue, this);
    }
}

void PulseAudioOutput::startReading() {
    std::shared_ptr<Link> link = runLink_;
    readAhead_.start(disc_, runFirst_ + heldFrames_, runFirst_ + runLength_, [link] {
        std::lock_guard lock(link->mutex);
        if (PulseAudioOutput* output = link->output) {
            pa_threaded_mainloop_lock(output->loop_);
            if (output->starved_) {
                output->write();
            }
            pa_threaded_mainloop_unlock(output->loop_);
        }
    });
}

void PulseAudioOutput::resume() {
    stopWaiting();
    held_ = false;
    reason_.clear();
    written_ = 0;
    lastHeard_ = 0;
    lastHeardAtMs_ = clock_.nowMs();
    starved_ = false;
    drained_ = false;
    started_ = false;
    startReading();
    openStream();
}

void PulseAudioOutput::connect() {
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    context_ = NewContext(loop_, ClientName());
    connectedAtMs_ = clock_.nowMs();
    if (!context_) {
        hold("The sound server went away");
        return;
    }
    pa_context_set_state_callback(context_, &PulseAudioOutput::ContextChanged, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        hold("The sound server went away");
    }
}

void PulseAudioOutput::tryAgain() {
    if (!sounding_ || !held_) {
        return;
    }
    ++tries_;
    const pa_context_state_t state = pa_context_get_state(context_);
    if (state == PA_CONTEXT_READY) {
        if (!stream_) {
            resume();
        }
    } else if (!PA_CONTEXT_IS_GOOD(state) || clock_.nowMs() - connectedAtMs_ >= kConnectingMs) {
        connect();  // gone, or a server that takes the connection and never answers
    }
    // Connecting: its end says.
}

void PulseAudioOutput::RetryDue(pa_mainloop_api* api, pa_time_event* event, const timeval*,
                                void* self) {
    auto& output = *static_cast<PulseAudioOutput*>(self);
    api->time_free(event);
    output.retry_ = nullptr;
    output.tryAgain();
    if (output.sounding_ && output.held_ && !output.retry_) {
        timeval when{};
        pa_timeval_add(pa_gettimeofday(&when), kRetryUsec);
        output.retry_ = api->time_new(api, &when, &PulseAudioOutput::RetryDue, self);
    }
}

void PulseAudioOutput::watchSocket() {
    if (watch_ >= 0) {
        return;
    }
    const std::filesystem::path socket = ServerSocket();
    if (socket.empty()) {
        return;
    }
    watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_ < 0) {
        return;
    }
    if (inotify_add_watch(watch_, socket.parent_path().c_str(),
                          IN_CREATE | IN_MOVED_TO | IN_ATTRIB) < 0) {
        ::close(watch_);
        watch_ = -1;
        return;  // no folder yet: the half-second tries find the server
    }
    socketName_ = socket.filename().string();
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    watchEvent_ = api->io_new(
        api, watch_, PA_IO_EVENT_INPUT,
        [](pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* self) {
            static_cast<PulseAudioOutput*>(self)->socketFolderChanged(fd);
        },
        this);
}

void PulseAudioOutput::socketFolderChanged(int fd) {
    alignas(inotify_event) std::array<char, 4096> events{};
    bool socketChanged = false;
    ssize_t got = 0;
    while ((got = ::read(fd, events.data(), events.size())) > 0) {
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
            if (event->len > 0 && socketName_ == event->name) {
                socketChanged = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (socketChanged) {
        tryAgain();
    }
}

void PulseAudioOutput::stopWaiting() {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    if (retry_) {
        api->time_free(retry_);
        retry_ = nullptr;
    }
    if (watchEvent_) {
        api->io_free(watchEvent_);
        watchEvent_ = nullptr;
    }
    if (watch_ >= 0) {
        ::close(watch_);
        watch_ = -1;
    }
}

void PulseAudioOutput::play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
                            std::int64_t endFrame) {
    stop();
    link_ = std::make_shared<Link>();
    link_->output = this;
    pa_threaded_mainloop_lock(loop_);
    runLink_ = link_;
    disc_ = std::move(disc);
    runFirst_ = firstFrame;
    runLength_ = std::max<std::int64_t>(0, endFrame - firstFrame);
    heldFrames_ = 0;
    held_ = false;
    reason_.clear();
    written_ = 0;
    lastHeard_ = 0;
    lastHeardAtMs_ = clock_.nowMs();
    sounding_ = true;
    const pa_context_state_t state = pa_context_get_state(context_);
    if (state == PA_CONTEXT_READY) {
        resume();
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        connect();  // the server went away since: the stream follows once it is back
    }
    pa_threaded_mainloop_unlock(loop_);
}

void PulseAudioOutput::stop() {
    if (!loop_) {
        return;
    }
    if (link_) {
        std::lock_guard lock(link_->mutex);
        link_->output = nullptr;
    }
    link_.reset();
    pa_threaded_mainloop_lock(loop_);
    if (sounding_) {
        heardAtStop_ = std::min(runLength_, heardLocked());
        sounding_ = false;
    }
    held_ = false;
    reason_.clear();
    stopWaiting();
    closeStream();
    readAhead_.stop();
    runLink_.reset();
    disc_.reset();
    pa_threaded_mainloop_unlock(loop_);
}

void PulseAudioOutput::setVolume(double volume) {
    pa_threaded_mainloop_lock(loop_);
    volume_ = std::clamp(volume, 0.0, 1.0);
    volumeSet_ = true;
    // A stream not yet ready is given it as it connects (openStream).
    if (stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY) {
        const pa_cvolume channels = VolumeOf(volume_);
        pa_operation* set = pa_context_set_sink_input_volume(context_, pa_stream_get_index(stream_),
                                                             &channels, nullptr, nullptr);
        if (set) {
            pa_operation_unref(set);
        }
    }
    pa_threaded_mainloop_unlock(loop_);
}

double PulseAudioOutput::volume() {
    pa_threaded_mainloop_lock(loop_);
    const double volume = volume_;
    pa_threaded_mainloop_unlock(loop_);
    return volume;
}

std::int64_t PulseAudioOutput::framesHeard() {
    pa_threaded_mainloop_lock(loop_);
    const std::int64_t heard = sounding_ ? std::min(runLength_, heardLocked()) : heardAtStop_;
    pa_threaded_mainloop_unlock(loop_);
    return heard;
}

Status PulseAudioOutput::sounding() {
    pa_threaded_mainloop_lock(loop_);
    Status status = Done{};
    if (sounding_ && held_) {
        status = Problem{Failure::NotFound, reason_ + kWaiting + "."};
    }
    pa_threaded_mainloop_unlock(loop_);
    return status;
}

}  // namespace vantor
