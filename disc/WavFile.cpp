/*
 * Finds the sample bytes of a WAV file by stepping from chunk header to chunk header, without
 * loading the samples. The format chunk must be met and accepted before the data chunk, because
 * only then is it known that the data is CD audio. The walk ends at the first data chunk, at a
 * fault, or when no whole header can be read.
 */
#include "disc/WavFile.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace vantor {

namespace {

// Built from single bytes, so neither the machine's byte order nor the alignment of `p` matters.
std::uint32_t Le32(const std::byte* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const std::byte* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1])
                                                                        << 8);
}

bool IsTag(const std::byte* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Checks a "fmt " chunk's body; empty when it describes CD audio, else what is wrong.
std::string CheckFormat(const std::byte* body, std::uint32_t size) {
    if (size < 16) {
        return "its format chunk is too short";
    }
    std::uint16_t tag = Le16(body);
    const std::uint16_t channels = Le16(body + 2);
    const std::uint32_t rate = Le32(body + 4);
    const std::uint16_t bits = Le16(body + 14);
    // The sub-format lies at bytes 24 to 39, hence the 40 bytes. A shorter extensible chunk keeps
    // its own tag and is refused below.
    if (tag == kFormatExtensible && size >= 40) {
        tag = Le16(body + 24);  // the sub-format GUID starts with the plain format tag
    }
    if (tag != kFormatPcm) {
        return "it is not CD audio (compressed or floating-point samples, format " +
               std::to_string(tag) + "; needs 16-bit PCM)";
    }
    if (channels != 2 || rate != 44100 || bits != 16) {
        return "it is not CD audio (" + std::to_string(rate) + " Hz, " + std::to_string(channels) +
               " channels, " + std::to_string(bits) + " bits; needs 44100 Hz, 2 channels, 16 bits)";
    }
    return {};
}

}  // namespace

std::optional<WavAudio> ReadWavAudio(const ImageFile& file, std::string& error) {
    std::array<std::byte, 12> riff{};
    if (file.readAt(0, riff.size(), riff.data()) != static_cast<std::int64_t>(riff.size()) ||
        !IsTag(riff.data(), "RIFF") || !IsTag(riff.data() + 8, "WAVE")) {
        error = "it is not a WAV file (no RIFF WAVE header)";
        return std::nullopt;
    }
    bool formatSeen = false;
    std::int64_t at = 12;
    for (;;) {
        std::array<std::byte, 8> header{};
        if (file.readAt(at, header.size(), header.data()) !=
            static_cast<std::int64_t>(header.size())) {
            // Every turn moves at least 8 bytes on, so a file without a data chunk ends up here.
            error = formatSeen ? "it has no data chunk" : "it has no format chunk";
            return std::nullopt;
        }
        const std::uint32_t size = Le32(header.data() + 4);
        const std::int64_t body = at + 8;
        if (IsTag(header.data(), "fmt ")) {
            std::array<std::byte, 40> format{};
            // `size` comes from the file and may be huge, so the read is capped at the buffer.
            // CheckFormat still gets the declared size, which decides the fields it may use.
            const std::size_t wanted = size < format.size() ? size : format.size();
            if (file.readAt(body, wanted, format.data()) != static_cast<std::int64_t>(wanted)) {
                error = "its format chunk is cut short";
                return std::nullopt;
            }
            error = CheckFormat(format.data(), size);
            if (!error.empty()) {
                return std::nullopt;
            }
            formatSeen = true;
        } else if (IsTag(header.data(), "data")) {
            if (!formatSeen) {
                error = "its data chunk comes before the format chunk";
                return std::nullopt;
            }
            // `body` has 64 bits, so adding a 32-bit size cannot wrap round and pass the test.
            if (body + size > file.size()) {
                error = "its audio is cut short (the data chunk holds " + std::to_string(size) +
                        " bytes, the file has " + std::to_string(file.size() - body) + ")";
                return std::nullopt;
            }
            return WavAudio{body, size};
        }
        // A format chunk at 12 with 16 bytes has its body at 20 and the next chunk at 36; with 17
        // bytes a pad byte follows, and the next is at 38.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
}

}  // namespace vantor
