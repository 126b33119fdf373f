// SPDX-License-Identifier: GPL-3.0-or-later
// The TOC reader beside cdrdao 1.2.4, the format's own tool: for each TOC of
// tests/fixtures/toc, the track table and the samples cdrdao gave (`cdrdao show-toc` and
// `cdrdao show-data --force`, which printed no ERROR for any of them) are written here, so the
// test needs no cdrdao. The samples are those of the audio disc: the audio tracks, each run of
// them from its first track's start (index 1) to its last one's end, as the image plays them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "disc/DiscToc.h"
#include "disc/ImageDisc.h"
#include "disc/ImageFile.h"
#include "disc/SoundFile.h"
#include "disc/TocLayout.h"
#include "disc/TocSheet.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "toc";

using M = TocTrackMode;

struct Row {
    TocTrackMode mode;
    std::int64_t pregap;
    std::int64_t start;
    std::vector<std::int64_t> indexes;
    std::int64_t end;
    bool copy;
    bool preEmphasis;
    bool fourChannel;
    std::string isrc;
};

struct Stereo {
    int left;
    int right;
    bool operator==(const Stereo&) const = default;
};

struct At {
    std::int64_t sample;
    int left;
    int right;
    bool operator==(const At&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stereo& s) {
    return os << "{" << s.left << ", " << s.right << "}";
}

std::ostream& operator<<(std::ostream& os, const At& s) {
    return os << s.sample << ": {" << s.left << ", " << s.right << "}";
}

struct PeerCase {
    const char* toc;
    std::vector<Row> rows;
    std::int64_t samples;  // of the audio disc
    std::uint64_t hash;    // FNV-1a (64 bits) of its samples, 16-bit little-endian, left first
    std::vector<Stereo> first;
    std::vector<At> lastSound;  // the last three samples that are not silence
};

void PrintTo(const PeerCase& c, std::ostream* os) {
    *os << c.toc;
}

const PeerCase kCases[] = {
    {"pieces.toc",
     {
         {M::Audio, 0, 0, {}, 1, false, false, false, ""},
         {M::Audio, 0, 1, {}, 3, false, false, false, ""},
         {M::Audio, 0, 3, {}, 6, false, false, false, ""},
         {M::Audio, 0, 6, {}, 10, false, false, false, ""},
     },
     5880,
     0x89830e942cbb3de9u,
     {{0, -1}, {1, -2}, {0, 0}},
     {{5299, 1771, -1772}, {5300, 1772, -1773}, {5301, 1773, -1774}}},
    {"datafile.toc",
     {
         {M::Audio, 0, 0, {}, 1, false, false, false, ""},
         {M::Audio, 0, 1, {}, 2, false, false, false, ""},
         {M::Audio, 0, 2, {}, 7, false, false, false, ""},
         {M::Audio, 0, 7, {}, 9, false, false, false, ""},
     },
     5292,
     0x89e5edb004fb5f68u,
     {{50, -51}, {51, -52}, {52, -53}},
     {{4813, 1697, -1697}, {4814, 1698, -1698}, {4815, 1699, -1699}}},
    {"gaps.toc",
     {
         {M::Audio, 0, 0, {1, 2}, 4, true, true, false, "DEXXX9800001"},
         {M::Audio, 2, 6, {}, 8, false, false, true, ""},
         {M::Audio, 1, 9, {}, 11, false, false, false, ""},
         {M::Audio, 3, 14, {}, 15, false, false, false, ""},
     },
     8820,
     0x9df0b60af61eea89u,
     {{0, -1}, {1, -2}, {2, -3}},
     {{8239, 1771, -1772}, {8240, 1772, -1773}, {8241, 1773, -1774}}},
    {"mixed.toc",
     {
         {M::Mode1, 0, 0, {}, 5, false, false, false, ""},
         {M::Audio, 2, 7, {}, 11, false, false, false, ""},
         {M::Audio, 0, 11, {}, 13, false, false, false, ""},
         {M::Mode2Form1, 3, 16, {}, 17, false, false, false, ""},
         {M::Mode2Raw, 0, 17, {}, 19, false, false, false, ""},
     },
     3528,
     0xd171daf081452c72u,
     {{0, -1}, {1, -2}, {2, -3}},
     {{3049, 1697, -1697}, {3050, 1698, -1698}, {3051, 1699, -1699}}},
    {"wave.toc",
     {
         {M::Audio, 0, 0, {}, 2, false, false, false, ""},
         {M::Audio, 0, 2, {}, 3, false, false, false, ""},
         {M::Audio, 0, 3, {}, 4, false, false, false, ""},
     },
     2352,
     0xb988c3c85a6bf2a3u,
     {{1000, -1000}, {1001, -1001}, {1002, -1002}},
     {{1873, 1697, -1697}, {1874, 1698, -1698}, {1875, 1699, -1699}}},
    {"cdtext.toc",
     {
         {M::Audio, 0, 0, {}, 4, false, false, false, ""},
         {M::Audio, 0, 4, {}, 79, false, false, false, ""},
     },
     46452,
     0x0b6e149bafcc237du,
     {{0, -1}, {1, -2}, {2, -3}},
     {{1771, 1771, -1772}, {1772, 1772, -1773}, {1773, 1773, -1774}}},
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files of a TOC opened as the image opens them: raw ones as they are, WAVE ones decoded.
struct OpenFiles {
    std::vector<std::optional<ImageFile>> raw;
    std::vector<std::optional<SoundFile>> sound;
    std::vector<std::int64_t> bytes;
};

OpenFiles Open(const TocSheet& sheet) {
    OpenFiles files;
    for (const TocFile& file : sheet.files) {
        Outcome<ImageFile> opened = ImageFile::Open((kFixtures / file.name).string());
        EXPECT_TRUE(opened.ok()) << file.name << ": " << (opened ? "" : opened.reason());
        files.bytes.push_back(opened ? opened->size() : 0);
        files.sound.emplace_back();
        if (opened && file.wave) {
            Outcome<SoundFile> sound = SoundFile::Open(std::move(opened).value());
            EXPECT_TRUE(sound.ok()) << file.name << ": " << (sound ? "" : sound.reason());
            if (sound)
                files.sound.back() = std::move(sound).value();
            files.bytes.back() = files.sound.back() ? files.sound.back()->frames() * 4 : 0;
            files.raw.emplace_back();
        } else if (opened) {
            files.raw.emplace_back(std::move(opened).value());
        } else {
            files.raw.emplace_back();
        }
    }
    return files;
}

// The audio disc's samples as the segments give them: little-endian, left then right.
std::vector<std::byte> Play(const TocImage& image, OpenFiles& files) {
    std::vector<std::byte> out;
    for (const SampleSegment& segment : image.segments) {
        const auto bytes = static_cast<std::size_t>(segment.samples * 4);
        std::vector<std::byte> part(bytes);
        if (segment.file >= 0) {
            const auto f = static_cast<std::size_t>(segment.file);
            std::int64_t got = 0;
            if (files.sound[f]) {
                got = files.sound[f]->read(segment.byteOffset / 4,
                                           static_cast<std::size_t>(segment.samples), part.data()) *
                      4;
            } else {
                got = files.raw[f]->readAt(segment.byteOffset, bytes, part.data());
            }
            EXPECT_EQ(got, static_cast<std::int64_t>(bytes))
                << "segment at " << segment.firstSample;
            if (segment.bigEndian) {
                for (std::size_t i = 0; i + 1 < bytes; i += 2) {
                    std::swap(part[i], part[i + 1]);
                }
            }
        }
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

Stereo SampleAt(const std::vector<std::byte>& pcm, std::size_t sample) {
    const auto value = [&](std::size_t at) {
        return static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint16_t>(
            std::to_integer<unsigned>(pcm[at]) | (std::to_integer<unsigned>(pcm[at + 1]) << 8u))));
    };
    return {value(sample * 4), value(sample * 4 + 2)};
}

class TocPeer : public ::testing::TestWithParam<PeerCase> {};

// The samples equal cdrdao's: their hash, the first ones and the last three that sound.
void ExpectCdrdaosSamples(const std::vector<std::byte>& pcm, const PeerCase& c);

TEST_P(TocPeer, TableAndSamplesAreCdrdaos) {
    const PeerCase& c = GetParam();
    const auto sheet = ParseTocSheet(ReadAll(kFixtures / c.toc));
    ASSERT_TRUE(sheet.ok()) << sheet.reason();
    OpenFiles files = Open(*sheet);
    const auto image = BuildTocImage(*sheet, files.bytes);
    ASSERT_TRUE(image.ok()) << image.reason();

    ASSERT_EQ(image->table.size(), c.rows.size());
    for (std::size_t t = 0; t < c.rows.size(); ++t) {
        SCOPED_TRACE("track " + std::to_string(t + 1));
        const TocTrackRow& got = image->table[t];
        const Row& want = c.rows[t];
        EXPECT_EQ(got.mode, want.mode);
        EXPECT_EQ(got.pregap, want.pregap);
        EXPECT_EQ(got.start, want.start);
        EXPECT_EQ(got.indexes, want.indexes);
        EXPECT_EQ(got.end, want.end);
        EXPECT_EQ(got.copy, want.copy);
        EXPECT_EQ(got.preEmphasis, want.preEmphasis);
        EXPECT_EQ(got.fourChannel, want.fourChannel);
        EXPECT_EQ(got.isrc, want.isrc);
    }

    // The segments cover the audio disc, one after another.
    std::int64_t next = 0;
    for (const SampleSegment& segment : image->segments) {
        EXPECT_EQ(segment.firstSample, next);
        EXPECT_GT(segment.samples, 0);
        next = segment.firstSample + segment.samples;
    }
    EXPECT_EQ(next, image->layout.endFrame * kSamplesPerFrame);
    ASSERT_EQ(next, c.samples);

    ExpectCdrdaosSamples(Play(*image, files), c);
}

// The image disc, as the player reads it: in chunks of 15 frames, across the tracks' ends and
// the pieces', and a few frames past the disc's end, which are silence.
TEST_P(TocPeer, TheImageDiscPlaysCdrdaosSamples) {
    const PeerCase& c = GetParam();
    std::ostringstream messages;
    ImageDisc disc((kFixtures / c.toc).string(), messages);
    const auto layout = disc.layout();
    ASSERT_TRUE(layout.has_value()) << disc.problem();
    ASSERT_EQ(layout->endFrame * kSamplesPerFrame, c.samples);
    EXPECT_EQ(messages.str(), "");
    std::vector<std::byte> pcm;
    constexpr std::size_t kChunk = 15;
    std::vector<std::byte> chunk(kChunk * kBytesPerFrame);
    for (std::int64_t f = 0; f < layout->endFrame + 2; f += std::int64_t{kChunk}) {
        ASSERT_TRUE(disc.read(f, kChunk, chunk.data())) << "frame " << f;
        pcm.insert(pcm.end(), chunk.begin(), chunk.end());
    }
    const auto end = static_cast<std::size_t>(c.samples) * 4;
    EXPECT_TRUE(std::all_of(pcm.begin() + static_cast<std::ptrdiff_t>(end), pcm.end(),
                            [](std::byte b) { return b == std::byte{0}; }));
    pcm.resize(end);
    ExpectCdrdaosSamples(pcm, c);
}

void ExpectCdrdaosSamples(const std::vector<std::byte>& pcm, const PeerCase& c) {
    ASSERT_EQ(pcm.size(), static_cast<std::size_t>(c.samples) * 4);
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const std::byte b : pcm) {
        hash = (hash ^ std::to_integer<std::uint64_t>(b)) * 0x100000001b3u;
    }
    std::vector<Stereo> first;
    for (std::size_t s = 0; s < c.first.size(); ++s) {
        first.push_back(SampleAt(pcm, s));
    }
    EXPECT_EQ(first, c.first);
    std::vector<At> lastSound;
    for (auto s = static_cast<std::size_t>(c.samples); s-- > 0 && lastSound.size() < 3;) {
        const Stereo sample = SampleAt(pcm, s);
        if (sample != Stereo{0, 0}) {
            lastSound.insert(lastSound.begin(),
                             At{static_cast<std::int64_t>(s), sample.left, sample.right});
        }
    }
    EXPECT_EQ(lastSound, c.lastSound);
    EXPECT_EQ(hash, c.hash);
}

// The table of contents a disc ID is made of comes from the TOC's own table: every track at its
// index 1 after the lead-in, the data tracks marked, the audio session ending with its last audio
// track (before a data track's pregap).
TEST(TocImageDiscToc, IsTheTocsTable) {
    struct Expected {
        const char* toc;
        DiscToc disc;
    };
    for (const Expected& e : {
             Expected{"gaps.toc",
                      {1, 4, 165, {150, 156, 159, 164}, {false, false, false, false}, 165}},
             Expected{
                 "mixed.toc",
                 {1, 5, 169, {150, 157, 161, 166, 167}, {true, false, false, true, true}, 163}},
         }) {
        SCOPED_TRACE(e.toc);
        std::ostringstream messages;
        ImageDisc disc((kFixtures / e.toc).string(), messages);
        ASSERT_TRUE(disc.layout().has_value()) << disc.problem();
        EXPECT_EQ(disc.toc(), e.disc);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TocPeer, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PeerCase>& param) {
                             std::string name = param.param.toc;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace vantor
