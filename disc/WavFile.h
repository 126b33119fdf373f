#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "disc/ImageFile.h"

namespace vantor {

// Where a WAV file keeps its samples.
struct WavAudio {
    std::int64_t dataOffset = 0;  // byte offset of the first sample in the file
    std::int64_t dataBytes = 0;   // bytes of samples
};

// Finds the samples of a WAV file that holds CD audio: uncompressed PCM, 2 channels, 44100 Hz,
// 16 bits (plain or extensible format). Its chunks are walked as RIFF lays them out, so extra
// chunks anywhere (LIST, fact, cue) are skipped. nullopt, with `error` saying what is wrong, for
// anything else or for a file cut short.
std::optional<WavAudio> ReadWavAudio(const ImageFile& file, std::string& error);

}  // namespace vantor
