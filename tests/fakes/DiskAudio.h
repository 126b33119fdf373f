#pragma once

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vantor::discfiles {

// SDL's disk audio driver writes every buffer it would sound to a file, in real time, and
// silence while nothing plays. Sets it up for the next SDL output opened, writing to `path`.
inline void UseDiskAudio(const std::string& path) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

// The stereo samples (4 bytes each) the driver has written to `path` so far, silent ones left
// out. The test patterns hold no silent sample, so this is exactly the sound that was heard.
inline std::vector<std::byte> SoundWritten(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(file)), {});
    std::vector<std::byte> sound;
    for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
        if (raw[i] != 0 || raw[i + 1] != 0 || raw[i + 2] != 0 || raw[i + 3] != 0) {
            for (std::size_t k = 0; k < 4; ++k) {
                sound.push_back(static_cast<std::byte>(raw[i + k]));
            }
        }
    }
    return sound;
}

}  // namespace vantor::discfiles
