#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "device/AudioOutput.h"
#include "device/ReadAhead.h"

namespace vantor {

// Sound through SDL2's audio subsystem: 44.1 kHz, 16-bit, stereo, fed from SDL's callback out of
// a read-ahead ring, so the callback never waits on the disc. SDL is asked for buffers of exactly
// kBufferFrames whole frames, so a pause always falls between frames.
//
// Frames heard are the frames handed to SDL: SDL sounds each buffer within one buffer's time
// (26.7 ms), so the count is at most that far ahead of the ear. Counting them as heard at once
// keeps a pause exact: the buffer SDL already holds plays out, stop() leaves the count as it
// was, and a later play() from there repeats nothing and loses nothing.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr int kBufferFrames = 2;

    // Opens the default audio device. nullptr when there is none or SDL cannot be started;
    // `error` then holds SDL's reason. Control (user-interface) thread.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;

    // Control thread. Silences any earlier run, then sounds [firstFrame, endFrame) of `disc`,
    // which is read on the read-ahead worker until the next play() or stop().
    void play(DiscSource& disc, std::int64_t firstFrame, std::int64_t endFrame) override;
    // Control thread. Silences at once: SDL's callback does not run again after this returns,
    // and the read-ahead worker has ended.
    void stop() override;
    // Any thread (reads the count the callback keeps).
    std::int64_t framesHeard() override { return handed_.load(); }

private:
    explicit SdlAudioOutput(std::uint32_t device) : device_(device) {}
    // SDL's audio thread.
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_;
    ReadAhead readAhead_;
    std::atomic<std::int64_t> handed_ = 0;  // written by the callback while playing
};

}  // namespace vantor
