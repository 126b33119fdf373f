// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "disc/DiscSource.h"
#include "disc/DiscToc.h"
#include "fakes/TempFolder.h"

namespace vantor::lookupdisc {

// The disc of the title service's answers in tests/fixtures/lookup: six tracks, ID
// 49HHV7Eb8UKF3aQiNmu1GR8vKTY-, as a sheet without titles over a silent (sparse) file.
inline const std::string kDiscId = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";
inline const QByteArray kDiscPath = "/ws/2/discid/49HHV7Eb8UKF3aQiNmu1GR8vKTY-";
inline const QByteArray kDiscQuery =
    kDiscPath +
    "?toc=1+6+95462+150+15363+32314+46592+63414+80489&inc=recordings+artist-credits&fmt=json";
// The default release of disc-three-releases.json; it has a front cover.
inline const char* const kOfficial = "22222222-2222-4222-8222-222222222222";

// Its table of contents, as a drive gives it.
inline DiscToc SixTracks() {
    DiscToc toc;
    toc.first = 1;
    toc.last = 6;
    toc.leadout = toc.audioEnd = 95462;
    toc.offsets = {150, 15363, 32314, 46592, 63414, 80489};
    toc.data.assign(6, false);
    return toc;
}

inline QByteArray Fixture(const char* name) {
    const std::filesystem::path path =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "lookup" / name;
    std::ifstream in(path, std::ios::binary);
    return QByteArray::fromStdString(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Writes disc.cue and disc.bin in `folder`; the sheet's path.
inline std::string WriteSheet(const TempFolder& folder) {
    // Each track's INDEX 01, in frames after the 150 of the lead-in, and the end.
    const std::vector<long> starts = {0, 15213, 32164, 46442, 63264, 80339};
    constexpr long kEnd = 95312;
    std::string sheet = "FILE \"disc.bin\" BINARY\n";
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const long f = starts[i];
        char line[80];
        std::snprintf(line, sizeof line, "  TRACK %02zu AUDIO\n    INDEX 01 %02ld:%02ld:%02ld\n",
                      i + 1, f / 75 / 60, f / 75 % 60, f % 75);
        sheet += line;
    }
    folder.write("disc.cue", sheet);
    folder.write("disc.bin", "");
    std::filesystem::resize_file(folder.path() / "disc.bin", std::uintmax_t(kEnd) * kBytesPerFrame);
    return folder.path("disc.cue");
}

// The settings file of a program whose servers are both `base`, with `more` lines of [online].
inline void WriteSettings(const std::filesystem::path& configHome, const std::string& base,
                          const std::string& more = "") {
    std::filesystem::create_directories(configHome / "cd-vantor");
    std::ofstream(configHome / "cd-vantor" / "cd-vantor.conf", std::ios::trunc)
        << "[online]\nmusicbrainz=" << base << "\ncoverart=" << base << "\n"
        << more;
}

}  // namespace vantor::lookupdisc
