// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/Outcome.h"
#include "disc/ImageFile.h"

struct sf_private_tag;

namespace vantor {

// What a sound file's tags say it is (FLAC's Vorbis comments, WAVE's INFO list, AIFF's name),
// UTF-8; empty where the file says nothing.
struct SoundTags {
    std::string title;
    std::string artist;
    std::string album;

    bool operator==(const SoundTags&) const = default;
};

// A sound file of CD audio (44100 Hz, 2 channels, 16-bit samples) read through libsndfile, which
// knows WAVE, AIFF and FLAC (and more) by what the file holds, whatever its name says. Positions
// are sample frames (one left and one right sample; 588 to a disc frame). Seeking is exact to the
// sample frame. Not for use by two threads at once.
class SoundFile {
public:
    // Reads the header of `file`, which the sound file keeps open. Why not for a file libsndfile
    // cannot read (Malformed), MP3 (lossy: not ours to play) or sound that is not CD audio
    // (nothing is resampled; both Unsupported), or one whose length is not known (Malformed).
    static Outcome<SoundFile> Open(ImageFile file);

    SoundFile(SoundFile&&) noexcept;
    SoundFile& operator=(SoundFile&&) noexcept;
    ~SoundFile();

    std::int64_t frames() const { return frames_; }
    const FileStamp& stamp() const { return file_.stamp(); }
    // As read when the file was opened.
    const SoundTags& tags() const { return tags_; }

    // Reads up to `count` sample frames from `first` into `out` as 16-bit little-endian samples,
    // left then right; returns how many were read (fewer at the end), or -1 when the file cannot
    // be read or decoded there.
    std::int64_t read(std::int64_t first, std::size_t count, std::byte* out);
    // What went wrong in the last read that failed.
    std::string errorText() const;
    // Lets go of libsndfile's hold on the file, and with it the decoder and its buffers; the
    // descriptor stays open, and the next read takes hold again. For an image of many files, of
    // which one is read at a time.
    void rest();

private:
    struct Close {
        void operator()(sf_private_tag* sound) const;
    };

    SoundFile(ImageFile file, sf_private_tag* sound, std::int64_t frames);

    ImageFile file_;
    std::unique_ptr<sf_private_tag, Close> sound_;
    std::int64_t frames_ = 0;
    std::int64_t position_ = 0;  // where libsndfile will read next; -1 when not known
    SoundTags tags_;
    std::string holdError_;  // why libsndfile could not take hold again, after a rest
};

}  // namespace vantor
