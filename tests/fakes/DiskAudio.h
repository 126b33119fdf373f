// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vantor::discfiles {

// Sets SDL's disk audio driver up for the next SDL device opened, writing to `path`: it writes
// every buffer it would sound to that file, in real time, and truncates it each time the device
// opens. The benchmarks write to /dev/null.
inline void UseDiskAudio(const std::string& path) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

// The stereo samples (4 bytes each) of `raw`, silent ones left out. The test patterns hold no
// silent sample, so this is exactly the sound that was heard.
inline std::vector<std::byte> WithoutSilence(const std::vector<std::byte>& raw) {
    std::vector<std::byte> sound;
    for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
        if (raw[i] != std::byte{0} || raw[i + 1] != std::byte{0} || raw[i + 2] != std::byte{0} ||
            raw[i + 3] != std::byte{0}) {
            sound.insert(sound.end(), raw.begin() + static_cast<std::ptrdiff_t>(i),
                         raw.begin() + static_cast<std::ptrdiff_t>(i + 4));
        }
    }
    return sound;
}

// Everything SDL's disk driver writes, over every opening of the device: `path` is made a FIFO
// that this keeps open for reading and writing (so the driver's opening never waits and its
// closing is no end) and drains on a thread of its own. Sets the driver up (UseDiskAudio). Must
// outlive every device that writes to it.
class DiskAudioRecorder {
public:
    explicit DiskAudioRecorder(const std::string& path) {
        if (::mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo " + path);
        fifo_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        stop_ = ::eventfd(0, EFD_CLOEXEC);
        if (fifo_ < 0 || stop_ < 0)
            throw std::runtime_error("cannot open " + path);
        UseDiskAudio(path);
        drainer_ = std::thread([this] {
            pollfd fds[2] = {{fifo_, POLLIN, 0}, {stop_, POLLIN, 0}};
            while (::poll(fds, 2, -1) >= 0 && (fds[1].revents & POLLIN) == 0) drain();
        });
    }
    ~DiskAudioRecorder() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stop_, &one, sizeof one);
        drainer_.join();
        ::close(fifo_);
        ::close(stop_);
    }
    DiskAudioRecorder(const DiskAudioRecorder&) = delete;
    DiskAudioRecorder& operator=(const DiskAudioRecorder&) = delete;

    // Every byte written so far, silence included.
    std::vector<std::byte> raw() {
        drain();
        std::lock_guard lock(mutex_);
        return bytes_;
    }
    // The sound written so far, without the silence (WithoutSilence).
    std::vector<std::byte> sound() { return WithoutSilence(raw()); }

private:
    void drain() {
        std::lock_guard lock(mutex_);
        std::byte block[65536];
        ssize_t got = 0;
        while ((got = ::read(fifo_, block, sizeof block)) > 0)
            bytes_.insert(bytes_.end(), block, block + got);
    }

    int fifo_ = -1;
    int stop_ = -1;
    std::mutex mutex_;
    std::vector<std::byte> bytes_;
    std::thread drainer_;
};

}  // namespace vantor::discfiles
