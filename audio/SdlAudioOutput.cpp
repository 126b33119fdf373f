// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/SdlAudioOutput.h"

#include <SDL.h>
#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iostream>
#include <utility>

namespace vantor {

namespace {

constexpr std::chrono::milliseconds kWorkersEndWait{500};
// Longer than a buffer: a device that never calls back again is closed all the same.
constexpr std::chrono::milliseconds kTailWait{500};
// While no device can be opened, tries again this often.
constexpr std::chrono::milliseconds kRetryWait{500};
constexpr const char* kRemoved = "The sound device was removed; waiting for it.";
constexpr const char* kNoDevice = "No sound device can be opened; waiting for one.";

void Say(const std::string& reason) {
    std::string said = reason.substr(0, reason.size() - 1);  // without its full stop
    said.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(said.front())));
    std::cerr << "cd-vantor: " << said << std::endl;
}
constexpr std::size_t kBytesPerSample = 4;
constexpr std::int64_t kSamplesPerFrame = kBytesPerFrame / kBytesPerSample;

// Frames begun by `samples` samples of a run: a frame begun is a frame heard, since its rest is
// sounded before the device closes.
std::int64_t FramesBegun(std::int64_t samples) {
    return (samples + kSamplesPerFrame - 1) / kSamplesPerFrame;
}

}  // namespace

// What the control thread, the device thread and the read-ahead workers share about the device.
// Held by shared pointer: a worker abandoned in a read may tell of frames after the output is
// gone.
struct SdlAudioOutput::Device {
    mutable std::mutex mutex;
    mutable std::condition_variable_any changed;
    std::uint64_t wanted = 0;  // the run that should sound; 0: none
    std::uint64_t ready = 0;   // the latest run with frames in the ring
    std::uint64_t open = 0;    // the run the device is open for; 0: closed
    std::uint64_t failed = 0;  // the latest run whose device could not be opened
    std::uint64_t lost = 0;    // the run whose device SDL removed
    SDL_AudioDeviceID id = 0;  // of the device open
    int opened = 0;            // devices opened, ever
    bool replacing = false;    // a removed device is to close before the next opens
    // Devices the closer is to close, oldest first, with what their callbacks are given.
    std::deque<std::pair<std::uint32_t, std::unique_ptr<Opened>>> toClose;
    int devices = 0;  // opened and not closed yet
};

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(const Clock& clock, std::string& error) {
    // SDL would otherwise catch SIGINT and SIGTERM for an event loop we do not run, and the
    // program could no longer be interrupted or terminated.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Events too: SDL tells of a removed device by one (it calls Watch as it queues it).
    if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // From here the object owns the subsystem: its destructor ends it.
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(clock, std::make_shared<Device>()));
}

SdlAudioOutput::SdlAudioOutput(const Clock& clock, std::shared_ptr<Device> device)
    : clock_(clock),
      device_(std::move(device)),
      readAhead_(ReadAhead::kOutputRingFrames, ReadAhead::kOutputReadFrames),
      closerThread_([this](const std::stop_token& stop) { closeDevices(stop); }),
      deviceThread_([this](const std::stop_token& stop) { keepDevice(stop); }) {
    SDL_AddEventWatch(&SdlAudioOutput::Watch, this);
}

int SdlAudioOutput::Watch(void* self, SDL_Event* event) {
    if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0) {
        Device& device = *static_cast<SdlAudioOutput*>(self)->device_;
        std::lock_guard lock(device.mutex);
        if (device.open != 0 && event->adevice.which == device.id) {
            device.lost = device.open;
            device.changed.notify_all();
        }
    }
    return 0;
}

void SdlAudioOutput::NameClient(const char* name) {
    SDL_SetHint(SDL_HINT_APP_NAME, name);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, name);
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_DelEventWatch(&SdlAudioOutput::Watch, this);
    stop();
    deviceThread_.request_stop();
    deviceThread_.join();  // hands the device to the closer
    closerThread_.request_stop();
    closerThread_.join();  // once every device is closed
    readAhead_.stop();
    // A worker that was just told to stop ends within a sector; one stuck in the drive is left
    // behind, holding the disc, rather than holding up the end of the program.
    readAhead_.awaitWorkersEnded(kWorkersEndWait);
    if (audioUp_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlAudioOutput::keepDevice(const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), "vantor-device");
    Device& device = *device_;
    SDL_AudioDeviceID id = 0;
    std::unique_ptr<Opened> opened;
    std::unique_lock lock(device.mutex);
    while (true) {
        const auto due = [&] {
            return (device.open != 0 &&
                    (device.wanted != device.open || device.lost == device.open)) ||
                   (device.open == 0 && device.wanted != 0 && device.ready == device.wanted &&
                    device.failed != device.wanted && (!device.replacing || device.devices == 0));
        };
        if (device.wanted != 0 && device.failed == device.wanted && device.open == 0) {
            // No device could be opened for the run: again in a while, SDL's audio started
            // afresh once no device of ours is left (its driver may have lost its server).
            if (!device.changed.wait_for(lock, stop, kRetryWait, due) && !stop.stop_requested()) {
                if (device.devices == 0) {
                    lock.unlock();
                    restartAudio();
                    lock.lock();
                }
                device.failed = 0;
                continue;
            }
        } else {
            device.changed.wait(lock, stop, due);
        }
        if (stop.stop_requested()) {
            break;
        }
        if (device.open != 0) {
            // The closer takes it: SDL waits two buffers' time before a device closes, and the
            // next run's device need not wait for that.
            const std::uint64_t run = device.open;
            const bool lost = device.lost == run;
            device.toClose.emplace_back(id, std::move(opened));
            id = 0;
            device.id = 0;
            device.open = 0;
            device.lost = 0;
            device.changed.notify_all();
            if (lost) {
                // Drivers of one device refuse another until it is closed.
                device.replacing = true;
                lock.unlock();
                replaceLostDevice(run);
                lock.lock();
            }
            continue;
        }
        const std::uint64_t run = device.wanted;
        device.replacing = false;
        const bool othersOpen = device.devices > 0;
        lock.unlock();
        id = openDevice(run, opened, !othersOpen);
        lock.lock();
        if (id != 0) {
            device.open = run;
            device.id = id;
            ++device.devices;
            ++device.opened;
        } else if (othersOpen) {
            // Drivers of one device refuse another while the last run's is still closing: again
            // as soon as it has closed, not a retry's wait later.
            device.replacing = true;
        } else {
            device.failed = run;
        }
        device.changed.notify_all();
    }
    if (id != 0) {
        device.toClose.emplace_back(id, std::move(opened));
        device.open = 0;
        device.id = 0;
        device.changed.notify_all();
    }
}

SDL_AudioDeviceID SdlAudioOutput::openDevice(std::uint64_t run, std::unique_ptr<Opened>& opened,
                                             bool sayFailure) {
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(kBufferSamples);
    opened = std::make_unique<Opened>(Opened{this, run});
    wanted.callback = &SdlAudioOutput::Fill;
    wanted.userdata = opened.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts and re-buffers for the hardware, and calls back with
    // exactly this format and buffer size. The device starts paused.
    const SDL_AudioDeviceID id =
        audioUp_ ? SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0) : 0;
    // Unpaused before feed_ is taken: SDL holds the device's lock around Fill, which takes feed_.
    if (id != 0) {
        SDL_PauseAudioDevice(id, 0);
    }
    {
        std::lock_guard feed(feed_);
        if (id != 0) {
            if (feedRun_ == run) {
                reason_.clear();
            }
        } else {
            opened.reset();
            if (sayFailure && feedRun_ == run && reason_ != kNoDevice) {
                reason_ = kNoDevice;
                std::cerr << "cd-vantor: no sound device can be opened ("
                          << (audioUp_ ? SDL_GetError() : "no audio driver starts")
                          << "); waiting for one" << std::endl;
            }
        }
    }
    return id;
}

void SdlAudioOutput::restartAudio() {
    if (audioUp_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    audioUp_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void SdlAudioOutput::replaceLostDevice(std::uint64_t run) {
    std::lock_guard lock(feed_);
    if (!sounding_ || feedRun_ != run) {
        return;
    }
    // What it sounded is heard; what SDL still held of it is not, and is sounded again.
    heardFrames_ = std::min(
        runLength_, heardFrames_ + playout_.heardSamples(clock_.nowMs()) / kSamplesPerFrame);
    tail_.clear();
    tailRun_ = 0;
    frameLeft_ = 0;
    readAhead_.stop();
    reason_ = kRemoved;
    Say(reason_);
    startRun();
}

void SdlAudioOutput::closeDevices(const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), "vantor-close");
    Device& device = *device_;
    std::unique_lock lock(device.mutex);
    while (true) {
        device.changed.wait(lock, stop, [&] { return !device.toClose.empty(); });
        if (device.toClose.empty()) {
            break;  // asked to stop, with nothing left to close
        }
        const std::uint32_t id = device.toClose.front().first;
        std::unique_ptr<Opened> opened = std::move(device.toClose.front().second);
        device.toClose.pop_front();
        lock.unlock();
        {
            // A device that is to sound the rest of its run's last frame does so first: its
            // callback hands it, and SDL's thread plays what the callback handed before it ends.
            std::unique_lock feed(feed_);
            tailHanded_.wait_for(feed, kTailWait, [&] { return tailRun_ != opened->run; });
        }
        SDL_CloseAudioDevice(id);
        opened.reset();  // its callback has run for the last time
        lock.lock();
        --device.devices;
        device.changed.notify_all();
    }
}

void SdlAudioOutput::Fill(void* device, std::uint8_t* stream, int bytes) {
    const Opened& opened = *static_cast<const Opened*>(device);
    SdlAudioOutput& output = *opened.output;
    auto* out = reinterpret_cast<std::byte*>(stream);
    const auto size = static_cast<std::size_t>(bytes);
    std::size_t at = 0;
    bool tailHanded = false;
    {
        std::lock_guard lock(output.feed_);
        std::size_t leading = 0;
        if (output.tailRun_ == opened.run && !output.tail_.empty()) {
            leading = std::min(size, output.tail_.size());
            std::memcpy(out, output.tail_.data(), leading);
            output.tail_.clear();
            output.tailRun_ = 0;
            at = leading;
            tailHanded = true;
        }
        // A device still closing, or one whose run was stopped, sounds silence.
        if (output.feedRun_ != 0 && output.feedRun_ == opened.run) {
            while (at < size) {
                if (output.frameLeft_ == 0) {
                    if (output.readAhead_.take(output.frame_.data(), 1) == 0) {
                        break;
                    }
                    output.frameLeft_ = kBytesPerFrame;
                }
                const std::size_t part = std::min(size - at, output.frameLeft_);
                std::memcpy(out + at, output.frame_.data() + (kBytesPerFrame - output.frameLeft_),
                            part);
                output.frameLeft_ -= part;
                at += part;
            }
            output.playout_.handed(static_cast<std::int64_t>((at - leading) / kBytesPerSample),
                                   output.clock_.nowMs(),
                                   static_cast<std::int64_t>(leading / kBytesPerSample));
            output.handed_ = FramesBegun(output.playout_.handedSamples());
        }
    }
    if (tailHanded) {
        output.tailHanded_.notify_all();
    }
    ScaleSamples(out, at, output.gain_.load(std::memory_order_relaxed));
    std::memset(out + at, 0, size - at);
}

void SdlAudioOutput::ScaleSamples(std::byte* samples, std::size_t bytes, float gain) {
    if (gain == 1.0F) {
        return;
    }
    for (std::size_t at = 0; at + sizeof(std::int16_t) <= bytes; at += sizeof(std::int16_t)) {
        std::int16_t sample = 0;
        std::memcpy(&sample, samples + at, sizeof sample);
        sample = static_cast<std::int16_t>(std::lround(static_cast<float>(sample) * gain));
        std::memcpy(samples + at, &sample, sizeof sample);
    }
}

void SdlAudioOutput::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    gain_.store(static_cast<float>(volume_ * volume_ * volume_), std::memory_order_relaxed);
}

void SdlAudioOutput::play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
                          std::int64_t endFrame) {
    stop();
    std::lock_guard lock(feed_);
    if (!tail_.empty()) {
        // The last run's device has not sounded the rest of its last frame: this run's device
        // does, first, so it is heard before this run and not over it.
        tailRun_ = lastRun_ + 1;
    }
    frameLeft_ = 0;
    disc_ = std::move(disc);
    runFirst_ = firstFrame;
    runLength_ = std::max<std::int64_t>(0, endFrame - firstFrame);
    heardFrames_ = 0;
    reason_.clear();
    sounding_ = true;
    startRun();
}

void SdlAudioOutput::startRun() {
    const std::uint64_t run = ++lastRun_;
    std::weak_ptr<Device> device = device_;
    readAhead_.start(disc_, runFirst_ + heardFrames_, runFirst_ + runLength_, [device, run] {
        if (auto shared = device.lock()) {
            std::lock_guard deviceLock(shared->mutex);
            if (shared->ready != run) {
                shared->ready = run;
                shared->changed.notify_all();
            }
        }
    });
    feedRun_ = run;
    playout_.restart();
    handed_ = 0;
    std::lock_guard lock(device_->mutex);
    device_->wanted = run;
    device_->changed.notify_all();
}

void SdlAudioOutput::stop() {
    {
        std::lock_guard lock(feed_);
        if (!sounding_) {
            return;
        }
        heardAtStop_ = std::min(runLength_, framesHeardLocked(true));
        if (frameLeft_ > 0) {
            // A frame begun counts as heard: its device sounds the rest before it closes.
            tail_.assign(frame_.end() - static_cast<std::ptrdiff_t>(frameLeft_), frame_.end());
            tailRun_ = feedRun_;
            frameLeft_ = 0;
        }
        sounding_ = false;
        feedRun_ = 0;
        reason_.clear();
        disc_.reset();
        readAhead_.stop();
    }
    std::lock_guard lock(device_->mutex);
    device_->wanted = 0;
    device_->changed.notify_all();
}

std::int64_t SdlAudioOutput::framesHeard() {
    std::lock_guard lock(feed_);
    if (!sounding_) {
        return heardAtStop_;
    }
    return std::min(runLength_, framesHeardLocked(false));
}

std::int64_t SdlAudioOutput::framesHeardLocked(bool stopping) {
    return heardFrames_ + (stopping ? FramesBegun(playout_.handedSamples())
                                    : playout_.heardSamples(clock_.nowMs()) / kSamplesPerFrame);
}

Status SdlAudioOutput::sounding() {
    std::lock_guard lock(feed_);
    if (sounding_ && !reason_.empty()) {
        return Problem{Failure::NotFound, reason_};
    }
    return Done{};
}

std::uint32_t SdlAudioOutput::deviceId() const {
    std::lock_guard lock(device_->mutex);
    return device_->id;
}

int SdlAudioOutput::devicesOpened() const {
    std::lock_guard lock(device_->mutex);
    return device_->opened;
}

bool SdlAudioOutput::deviceOpen() const {
    std::lock_guard lock(device_->mutex);
    return device_->devices > 0;
}

bool SdlAudioOutput::awaitDevice(bool open, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(device_->mutex);
    return device_->changed.wait_for(lock, timeout, [&] { return (device_->devices > 0) == open; });
}

}  // namespace vantor
