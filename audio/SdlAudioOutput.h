// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioOutput.h"
#include "audio/Clock.h"
#include "audio/Playout.h"
#include "audio/ReadAhead.h"

union SDL_Event;

namespace vantor {

// Sound through SDL2's audio subsystem: 44.1 kHz, 16-bit, stereo, fed from SDL's callback out of
// a read-ahead ring, so the callback never waits on the disc. SDL is asked for buffers of
// kBufferSamples (93 ms; a power of two, so no driver re-buffers them), so SDL wakes about 11
// times a second while playing. A buffer ends inside a frame: at a stop, the rest of that frame
// is sounded first by the next buffer (of the same device, or of the next run's).
//
// The device is open only while a run sounds: it is opened once the ring holds the run's first
// frames, so the first buffer is sound, and closed after stop(), so nothing of SDL runs while
// stopped or paused. Opening and closing happen on threads of the output's own, since SDL takes
// two buffers' time over a close; no call here waits for them, and a new run's device does not
// wait for the last one's close.
//
// Frames heard: while sounding, the buffers SDL has played out and the part of the one playing
// that the clock's time since it was handed covers (see Playout); once stopped, every frame
// begun, since SDL plays out the buffer it holds (the disk driver has written it) and the rest
// of the last frame follows. A later play() from there repeats nothing and loses nothing.
//
// A device SDL reports removed (SDL_AUDIODEVICEREMOVED: unplugged, or its sound server gone)
// leaves the frames heard where its sound was, and the default device is opened in its place,
// going on from there. While no device can be opened the frames heard hold and the output tries
// again every half second (starting SDL's audio afresh, whose driver may have lost its server),
// sounding() saying why and the standard error stream saying so once each time.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr int kBufferSamples = 4096;

    // Starts SDL's audio subsystem; the device is opened on play(). nullptr when SDL has no
    // audio driver that starts; `error` then holds SDL's reason. Control (user-interface)
    // thread. `clock` is read on SDL's thread too and must outlive the output.
    static std::unique_ptr<SdlAudioOutput> Open(const Clock& clock, std::string& error);
    // The application name the sound system shows for our stream (a mixer's list of programs).
    // Read when SDL's audio starts (in Open, unless an output is open already): call it first.
    static void NameClient(const char* name);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Control thread. Silences any earlier run, then sounds [firstFrame, endFrame) of `disc`,
    // which is read on the read-ahead worker until the next play() or stop().
    void play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
              std::int64_t endFrame) override;
    // Control thread. Silences at once: from its return SDL's callback hands nothing more of the
    // run, the read-ahead worker is told to stop and the device is closed soon after; never
    // waits for the disc or for SDL.
    void stop() override;
    // Control thread.
    std::int64_t framesHeard() override;
    // Any thread. Frames of the current run handed to SDL so far, the one begun included.
    std::int64_t framesHanded() const { return handed_.load(); }
    // Any thread. Whether a device of SDL's is open (or still closing), and a wait (at most
    // `timeout`) until one is open or all are closed as `open` says; true when it is.
    bool deviceOpen() const;
    bool awaitDevice(bool open, std::chrono::milliseconds timeout) const;
    // The read-ahead's workers not yet ended, abandoned ones included (see ReadAhead).
    const ReadAhead& readAhead() const { return readAhead_; }
    // Control thread.
    Status sounding() override;
    // Any thread. SDL's id of the device open now (0: none), and how many have been opened.
    std::uint32_t deviceId() const;
    int devicesOpened() const;
    // Control thread. A gain applied to the samples as SDL's callback hands them (SDL's devices
    // have no volume of their own): the volume cubed, as PulseAudio's scale has it.
    void setVolume(double volume) override;
    double volume() override { return volume_; }
    // Multiplies each of the native 16-bit samples in `bytes` by `gain`, rounded.
    static void ScaleSamples(std::byte* samples, std::size_t bytes, float gain);

private:
    struct Device;
    // What an open device's callback is given: the output, and the run it was opened for.
    struct Opened {
        SdlAudioOutput* output;
        std::uint64_t run;
    };
    SdlAudioOutput(const Clock& clock, std::shared_ptr<Device> device);
    // SDL's audio thread; `device` is the device's Opened.
    static void Fill(void* device, std::uint8_t* stream, int bytes);
    // The output's device thread: opens and closes SDL's device as the runs ask.
    void keepDevice(const std::stop_token& stop);
    // The closer thread: closes the devices the device thread is done with, in order.
    void closeDevices(const std::stop_token& stop);
    // Under feed_: the frames heard now, or at a stop (every frame handed).
    std::int64_t framesHeardLocked(bool stopping);
    // Under feed_: sounds the run on from its frame heardFrames_ on a new device of SDL's.
    void startRun();
    // Device thread, the device's lock not held: opens SDL's default device for `run`, which
    // `opened` is then given to; 0 when it cannot, said once while the run waits.
    // `sayFailure`: a device that does not open is why nothing is heard, said once; without it
    // the caller tries again soon.
    std::uint32_t openDevice(std::uint64_t run, std::unique_ptr<Opened>& opened, bool sayFailure);
    // Device thread, with no device of ours open: SDL's audio subsystem started again.
    void restartAudio();
    // Device thread, with its device lost: the run goes on from what it heard.
    void replaceLostDevice(std::uint64_t run);
    // SDL's thread that tells of events: a removed device of ours.
    static int Watch(void* self, SDL_Event* event);

    const Clock& clock_;
    const std::shared_ptr<Device> device_;
    ReadAhead readAhead_;
    std::atomic<std::int64_t> handed_ = 0;
    double volume_ = 1.0;             // control thread
    std::atomic<float> gain_ = 1.0F;  // read by the callback

    // Guards the run the callback feeds from; the callback holds it only for a copy.
    std::mutex feed_;
    std::uint64_t feedRun_ = 0;  // 0: nothing to sound
    Playout playout_{kBufferSamples};
    std::vector<std::byte> frame_ = std::vector<std::byte>(kBytesPerFrame);  // being handed
    std::size_t frameLeft_ = 0;  // bytes at the end of frame_ not handed yet
    // The rest of a stopped run's last frame, and the run whose device is to sound it.
    std::vector<std::byte> tail_;
    std::uint64_t tailRun_ = 0;
    std::condition_variable_any tailHanded_;
    // Control thread, under feed_ too: between play() and stop().
    bool sounding_ = false;
    std::int64_t runLength_ = 0;
    std::int64_t heardAtStop_ = 0;
    std::uint64_t lastRun_ = 0;
    // The run as play() gave it, and what of it earlier devices sounded; under feed_.
    std::shared_ptr<DiscSource> disc_;
    std::int64_t runFirst_ = 0;
    std::int64_t heardFrames_ = 0;
    std::string reason_;  // why nothing is heard, while it is not

    bool audioUp_ = true;  // SDL's audio subsystem is started; device thread

    // Last: they use everything above.
    std::jthread closerThread_;
    std::jthread deviceThread_;
};

}  // namespace vantor
