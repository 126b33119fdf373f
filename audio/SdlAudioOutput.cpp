#include "audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace vantor {

namespace {

constexpr std::chrono::milliseconds kWorkersEndWait{500};

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    // SDL would otherwise catch SIGINT and SIGTERM for an event loop we do not run, and the
    // program could no longer be interrupted or terminated.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // From here the object owns the subsystem: its destructor ends it.
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(0));
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(kBufferFrames * kBytesPerFrame / 4);
    wanted.callback = &SdlAudioOutput::Fill;
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts and re-buffers for the hardware, and calls back with
    // exactly this format and buffer size. The device starts paused.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (output->device_ == 0) {
        error = SDL_GetError();
        return nullptr;
    }
    return output;
}

void SdlAudioOutput::NameClient(const char* name) {
    SDL_SetHint(SDL_HINT_APP_NAME, name);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, name);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    readAhead_.stop();
    // A worker that was just told to stop ends within a sector; one stuck in the drive is left
    // behind, holding the disc, rather than holding up the end of the program.
    readAhead_.awaitWorkersEnded(kWorkersEndWait);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    auto* out = reinterpret_cast<std::byte*>(stream);
    const std::size_t room = static_cast<std::size_t>(bytes) / kBytesPerFrame;
    const std::size_t frames = output.readAhead_.take(out, room);
    output.handed_.fetch_add(static_cast<std::int64_t>(frames));
    std::memset(out + frames * kBytesPerFrame, 0,
                static_cast<std::size_t>(bytes) - frames * kBytesPerFrame);
}

void SdlAudioOutput::play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
                          std::int64_t endFrame) {
    SDL_PauseAudioDevice(device_, 1);
    readAhead_.start(std::move(disc), firstFrame, std::max(firstFrame, endFrame));
    handed_ = 0;
    runLength_ = std::max<std::int64_t>(0, endFrame - firstFrame);
    sounding_ = true;
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioOutput::stop() {
    // Pausing takes SDL's mixer lock, so no callback is running once it returns.
    SDL_PauseAudioDevice(device_, 1);
    readAhead_.stop();
    sounding_ = false;
}

std::int64_t SdlAudioOutput::framesHeard() {
    const std::int64_t handed = handed_.load();
    // The run's last buffer counts as soon as it is handed, so the drive sees the run end.
    if (!sounding_ || handed >= runLength_)
        return handed;
    return std::max<std::int64_t>(0, handed - kBufferFrames);
}

}  // namespace vantor
