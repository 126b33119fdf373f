#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/AudioOutput.h"
#include "audio/ReadAhead.h"

namespace vantor {

// Sound through SDL2's audio subsystem: 44.1 kHz, 16-bit, stereo, fed from SDL's callback out of
// a read-ahead ring, so the callback never waits on the disc. SDL is asked for buffers of exactly
// kBufferFrames whole frames, so a pause always falls between frames.
//
// Frames heard: while sounding, the frames handed to SDL less the one buffer SDL is still playing
// (so within a buffer, 26.7 ms, of the ear); once stopped, every frame handed, since SDL plays out
// the buffer it holds. A later play() from there repeats nothing and loses nothing. The run's
// last buffer counts as soon as it is handed, so the end of a run is seen without waiting.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr int kBufferFrames = 2;

    // Opens the default audio device. nullptr when there is none or SDL cannot be started;
    // `error` then holds SDL's reason. Control (user-interface) thread.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    // The application name the sound system shows for our stream (a mixer's list of programs).
    // Read when SDL's audio starts (in Open, unless an output is open already): call it first.
    static void NameClient(const char* name);
    ~SdlAudioOutput() override;

    // Control thread. Silences any earlier run, then sounds [firstFrame, endFrame) of `disc`,
    // which is read on the read-ahead worker until the next play() or stop().
    void play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
              std::int64_t endFrame) override;
    // Control thread. Silences at once: SDL's callback does not run again after this returns,
    // and the read-ahead worker is told to stop; never waits for the disc.
    void stop() override;
    // Control thread (reads the count the callback keeps).
    std::int64_t framesHeard() override;
    // Any thread. Frames of the current run handed to SDL so far.
    std::int64_t framesHanded() const { return handed_.load(); }
    // The read-ahead's workers not yet ended, abandoned ones included (see ReadAhead).
    const ReadAhead& readAhead() const { return readAhead_; }

private:
    explicit SdlAudioOutput(std::uint32_t device) : device_(device) {}
    // SDL's audio thread.
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_;
    ReadAhead readAhead_;
    std::atomic<std::int64_t> handed_ = 0;  // written by the callback while playing
    // Control thread only: between play() and stop(), and the frames that play() asked for.
    bool sounding_ = false;
    std::int64_t runLength_ = 0;
};

}  // namespace vantor
