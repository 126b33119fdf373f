// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vantor::discfiles {

// How a test sound file is written through libsndfile; the defaults make a FLAC of CD audio.
struct SoundShape {
    int format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    int rate = 44100;
    int channels = 2;
    // Tags written into the file; none where empty.
    std::string title = {};
    std::string artist = {};
    std::string album = {};
};

inline constexpr int kFlac = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
inline constexpr int kAiff = SF_FORMAT_AIFF | SF_FORMAT_PCM_16;
inline constexpr int kWave = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

// Writes `samples` (16-bit little-endian stereo, as PatternFrames gives them) to `path` in
// `shape`; a file of one channel takes the left samples, one of more repeats the right one.
inline void WriteSoundFile(const std::string& path, const std::vector<std::byte>& samples,
                           SoundShape shape = {}) {
    SF_INFO info{};
    info.samplerate = shape.rate;
    info.channels = shape.channels;
    info.format = shape.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    }
    // Before the samples: FLAC writes its tags ahead of them.
    for (const auto& [which, value] :
         {std::pair{SF_STR_TITLE, &shape.title}, std::pair{SF_STR_ARTIST, &shape.artist},
          std::pair{SF_STR_ALBUM, &shape.album}}) {
        if (!value->empty() && sf_set_string(file, which, value->c_str()) != 0) {
            sf_close(file);
            throw std::runtime_error("cannot tag " + path);
        }
    }
    const std::size_t frames = samples.size() / 4;
    const auto channels = static_cast<std::size_t>(shape.channels);
    std::vector<short> out(frames * channels);
    for (std::size_t f = 0; f < frames; ++f) {
        const auto sample = [&](std::size_t k) {
            const auto low = static_cast<unsigned>(samples[4 * f + 2 * k]);
            const auto high = static_cast<unsigned>(samples[4 * f + 2 * k + 1]);
            return static_cast<short>(static_cast<std::uint16_t>(low | high << 8));
        };
        for (std::size_t c = 0; c < channels; ++c) {
            out[f * channels + c] = sample(c == 0 ? 0 : 1);
        }
    }
    const auto written = sf_writef_short(file, out.data(), static_cast<sf_count_t>(frames));
    sf_close(file);
    if (written != static_cast<sf_count_t>(frames)) {
        throw std::runtime_error("cannot write all of " + path);
    }
}

}  // namespace vantor::discfiles
