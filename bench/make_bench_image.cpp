// SPDX-License-Identifier: GPL-3.0-or-later
// make-bench-image FOLDER [TRACKS [SECONDS]]
//
// Writes FOLDER/rip.cue and one FLAC file per track (track01.flac, ...), as a lossless rip is
// laid out: TRACKS tracks (3 unless given) of SECONDS seconds each (60 unless given). Every
// sample says where it comes from (PatternFrames), so a recording can be matched against it.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "fakes/DiscImageFiles.h"
#include "fakes/SoundFiles.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fputs("usage: make-bench-image FOLDER [TRACKS [SECONDS]]\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const int tracks = argc > 2 ? std::atoi(argv[2]) : 3;
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 60;
    if (tracks < 1 || tracks > 99 || seconds < 1) {
        std::fputs("make-bench-image: 1 to 99 tracks of at least a second\n", stderr);
        return 2;
    }
    try {
        std::string sheet;
        for (int t = 1; t <= tracks; ++t) {
            // Built by append: a "0" + std::to_string(t) trips a false -Wrestrict in GCC 12.
            const std::string number = std::string(t < 10 ? "0" : "").append(std::to_string(t));
            const std::string name = "track" + number + ".flac";
            vantor::discfiles::WriteSoundFile(
                folder + "/" + name, vantor::discfiles::PatternFrames(
                                         t, std::int64_t{seconds} * vantor::kFramesPerSecond));
            sheet +=
                "FILE \"" + name + "\" WAVE\n  TRACK " + number + " AUDIO\n    INDEX 01 00:00:00\n";
        }
        std::ofstream(folder + "/rip.cue") << sheet;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-bench-image: %s\n", error.what());
        return 1;
    }
    return 0;
}
