// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/SoundFile.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "disc/DiscSource.h"
#include "disc/TextEncoding.h"

namespace vantor {

namespace {

constexpr int kCdRate = 44100;
constexpr int kCdChannels = 2;

std::string SamplesText(int subtype) {
    switch (subtype) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
            return "8 bits";
        case SF_FORMAT_PCM_16:
            return "16 bits";
        case SF_FORMAT_PCM_24:
            return "24 bits";
        case SF_FORMAT_PCM_32:
            return "32 bits";
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE:
            return "floating-point samples";
        default:
            break;
    }
    char text[48];
    std::snprintf(text, sizeof text, "compressed samples (format 0x%04X)",
                  static_cast<unsigned>(subtype));
    return text;
}

SoundTags TagsOf(sf_private_tag* sound) {
    const auto tag = [sound](int which) {
        const char* value = sf_get_string(sound, which);
        return value ? Utf8OrLatin1(value) : std::string();
    };
    return {tag(SF_STR_TITLE), tag(SF_STR_ARTIST), tag(SF_STR_ALBUM)};
}

}  // namespace

void SoundFile::Close::operator()(sf_private_tag* sound) const {
    sf_close(sound);
}

SoundFile::SoundFile(ImageFile file, sf_private_tag* sound, std::int64_t frames)
    : file_(std::move(file)), sound_(sound), frames_(frames), tags_(TagsOf(sound)) {}

SoundFile::SoundFile(SoundFile&&) noexcept = default;
SoundFile& SoundFile::operator=(SoundFile&&) noexcept = default;
SoundFile::~SoundFile() = default;

Outcome<SoundFile> SoundFile::Open(ImageFile file) {
    SF_INFO info{};
    // The descriptor stays ours: libsndfile reads through it and leaves it open.
    SNDFILE* sound = sf_open_fd(file.descriptor(), SFM_READ, &info, SF_FALSE);
    if (!sound) {
        return Problem{Failure::Malformed,
                       std::string("it is not a sound file we can read (WAVE, AIFF or FLAC): ") +
                           sf_strerror(nullptr)};
    }
    std::unique_ptr<sf_private_tag, Close> owned(sound);
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    if (major == SF_FORMAT_MPEG) {
        return Problem{Failure::Unsupported,
                       "it is MP3, a lossy format that is not played (WAVE, AIFF or FLAC are)"};
    }
    if (info.samplerate != kCdRate || info.channels != kCdChannels || subtype != SF_FORMAT_PCM_16) {
        return Problem{Failure::Unsupported,
                       "it is not CD audio (" + std::to_string(info.samplerate) + " Hz, " +
                           std::to_string(info.channels) + " channels, " + SamplesText(subtype) +
                           "; needs 44100 Hz, 2 channels, 16 bits)"};
    }
    // libsndfile gives SF_COUNT_MAX for a stream that does not say how long it is (a FLAC whose
    // header leaves its length out); a length whose bytes cannot be counted is none either.
    if (info.frames < 0 || info.frames > std::numeric_limits<std::int64_t>::max() /
                                             static_cast<std::int64_t>(kBytesPerFrame)) {
        return Problem{Failure::Malformed, "its length is not known"};
    }
    return SoundFile(std::move(file), owned.release(), info.frames);
}

std::int64_t SoundFile::read(std::int64_t first, std::size_t count, std::byte* out) {
    if (first < 0 || first > frames_) {
        return -1;
    }
    if (!sound_) {
        // libsndfile takes a descriptor's offset for where the sound file starts.
        if (::lseek(file_.descriptor(), 0, SEEK_SET) != 0) {
            holdError_ = std::strerror(errno);
            return -1;
        }
        SF_INFO info{};
        sound_.reset(sf_open_fd(file_.descriptor(), SFM_READ, &info, SF_FALSE));
        if (!sound_) {
            holdError_ = sf_strerror(nullptr);
            return -1;
        }
        position_ = 0;
    }
    if (first != position_) {
        if (sf_seek(sound_.get(), first, SEEK_SET) != first) {
            position_ = -1;  // unknown: seek again next time
            return -1;
        }
        position_ = first;
    }
    // Decoded a piece at a time through a small buffer on the stack: a buffer the size of the
    // read, kept by every open file, would cost each track of a rip a second of sound in memory.
    constexpr std::size_t kPieceFrames = 1024;
    std::array<short, kPieceFrames * kCdChannels> samples{};
    const std::size_t wanted = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(count), frames_ - first));
    std::size_t done = 0;
    while (done < wanted) {
        const std::size_t piece = std::min(kPieceFrames, wanted - done);
        const sf_count_t got =
            sf_readf_short(sound_.get(), samples.data(), static_cast<sf_count_t>(piece));
        if (got < static_cast<sf_count_t>(piece) && sf_error(sound_.get()) != SF_ERR_NO_ERROR) {
            position_ = -1;
            return -1;
        }
        const auto gotFrames = static_cast<std::size_t>(std::max<sf_count_t>(got, 0));
        std::byte* into = out + done * kCdChannels * sizeof(short);
        for (std::size_t i = 0; i < gotFrames * kCdChannels; ++i) {
            const auto value = static_cast<std::uint16_t>(samples[i]);
            into[2 * i] = std::byte(value & 0xFF);
            into[2 * i + 1] = std::byte(value >> 8);
        }
        position_ += static_cast<std::int64_t>(gotFrames);
        done += gotFrames;
        if (gotFrames < piece) {
            break;  // the file ends sooner than its header said
        }
    }
    return static_cast<std::int64_t>(done);
}

std::string SoundFile::errorText() const {
    return sound_ ? sf_strerror(sound_.get()) : holdError_;
}

void SoundFile::rest() {
    sound_.reset();
    position_ = -1;
}

}  // namespace vantor
