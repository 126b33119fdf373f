// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-disc/DemoDisc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>

#include "disc/CueSheet.h"
#include "disc/DiscSource.h"
#include "disc/MsfText.h"

namespace vantor {

namespace {

// Synthesises a small audio disc from a table of tunes, with no recorded sound and no randomness.
// Render walks a piece's pattern, has RenderNote build each distinct note as a sum of decaying
// sines, and adds it into a mono buffer with MixAt before fading and levelling the whole.
// DemoTrackSamples pans that buffer into 16-bit stereo, and WriteDemoDisc appends the tracks to
// one image while building the cue sheet that gives their starts. The order of the table is the
// track order, and a piece's whole seconds set both its sample count and its length in frames.
constexpr int kRate = 44100;

struct Partial {
    double ratio;  // of the note's frequency
    double amplitude;
    double decay;  // per second (0: sustained)
};

// The release comes on top of the note's length: a note of 1.6 s with a release of 0.4 s fills 2
// s.
struct Instrument {
    std::vector<Partial> partials;
    double attack;   // seconds
    double release;  // seconds
};

// A tune: a pattern of scale degrees (-1 a rest) played again and again, each time on the next
// step of a progression, optionally as chords of stacked thirds.
struct Piece {
    const char* title;
    int seconds;
    Instrument instrument;
    int root;                // MIDI note of degree 0
    std::vector<int> scale;  // semitones of one octave's degrees
    std::vector<int> pattern;
    std::vector<int> progression;  // degree added on each repetition
    double step;                   // seconds between notes
    double length;                 // seconds a note sounds (may ring past the next one)
    int chord;                     // notes per chord (1: a melody)
    double pan;                    // -1 left .. 1 right
};

// The number of entries is the number of degrees in an octave, so degree 5 is 9 semitones up in
// the major scale but a full octave up in the pentatonic one.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kPentatonic = {0, 2, 4, 7, 9};

// GCC 12 at -O2 warns, wrongly, that the initializer's temporary vectors may be destroyed
// uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
const std::vector<Piece>& Pieces() {
    // Built on first use and kept until the program ends, so references into it stay valid. Scale,
    // pattern and progression must not be empty, since their sizes are used as divisors.
    static const std::vector<Piece> kPieces = {
        {"Morning Bells",
         17,
         {{{1, 1, 1.2}, {2.76, 0.45, 2.2}, {5.4, 0.2, 3.5}, {8.93, 0.08, 5}}, 0.004, 0.4},
         72,
         kPentatonic,
         {0, 2, 4, 3, 1, 4, 2, -1},
         {0, 2, 1, 0},
         0.45,
         1.6,
         1,
         -0.2},
        {"Slow Waltz",
         24,
         {{{1, 1, 0.6}, {2, 0.25, 1.2}, {3, 0.08, 2}}, 0.03, 0.25},
         60,
         kMajor,
         {0, 2, 4, 4, 2, 4},
         {0, 3, 4, 0, 5, 3, 4, 0},
         0.42,
         0.8,
         1,
         0.1},
        {"Tin Whistle",
         15,
         {{{1, 1, 0}, {2, 0.06, 0}}, 0.04, 0.08},
         79,
         kMajor,
         {0, 1, 2, 4, 2, 1, 0, -1, 4, 5, 4, 2, 1, 2, 0, -1},
         {0, 0, 3, 4},
         0.22,
         0.2,
         1,
         0.3},
        {"Organ Chords",
         29,
         {{{1, 1, 0}, {3, 0.3, 0}, {5, 0.12, 0}, {2, 0.2, 0}}, 0.12, 0.4},
         55,
         kMajor,
         {0, -1},
         {0, 5, 3, 4, 0, 3, 4, 4},
         1.4,
         2.6,
         3,
         0},
        {"Pizzicato",
         19,
         {{{1, 1, 6}, {2, 0.4, 9}, {3, 0.2, 12}}, 0.003, 0.05},
         62,
         kMinor,
         {0, 4, 2, 4, 0, 4, 2, 5},
         {0, 3, 4, 0},
         0.18,
         0.3,
         1,
         -0.3},
        {"Deep Drone",
         21,
         {{{1, 1, 0}, {1.003, 0.8, 0}, {2, 0.3, 0}, {1.5, 0.25, 0}}, 1.2, 1.5},
         38,
         kMinor,
         {0},
         {0, 0, 3, 0, 4, 0},
         3.5,
         3.8,
         1,
         0},
        {"Music Box",
         16,
         {{{1, 1, 3.5}, {4, 0.3, 7}, {6.3, 0.1, 9}}, 0.002, 0.3},
         84,
         kMajor,
         {0, 2, 4, 6, 4, 2, 7, 4, -1, 5, 3, 1},
         {0, 3, 4, 0},
         0.25,
         0.9,
         1,
         0.2},
        {"Two Flutes",
         23,
         {{{1, 1, 0.2}, {2, 0.1, 0.4}}, 0.06, 0.12},
         67,
         kMajor,
         {0, 1, 2, 3, 4, 2, 0, -1},
         {0, 4, 5, 3},
         0.36,
         0.34,
         2,
         -0.1},
        {"Evening Hymn",
         125,
         {{{1, 1, 0.3}, {2, 0.35, 0.5}, {3, 0.12, 0.8}}, 0.08, 0.5},
         57,
         kMajor,
         {0, 2, 1, 0, 4, 3, 2, -1},
         {0, 3, 4, 0, 5, 3, 1, 4},
         0.75,
         1.1,
         3,
         0.05},
        {"Lullaby",
         18,
         {{{1, 1, 0.4}, {2, 0.15, 0.8}}, 0.1, 0.6},
         64,
         kMajor,
         {4, 2, 4, 2, 0, 1, 2, -1},
         {0, 3, 0, 4},
         0.6,
         0.9,
         1,
         0},
    };
    return kPieces;
}
#pragma GCC diagnostic pop

// Equal temperament around note 69 at 440 Hz: note 72 is three semitones higher, about 523.25 Hz.
double Frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

int DegreeToMidi(const Piece& piece, int degree) {
    const int size = static_cast<int>(piece.scale.size());
    // Rounds down for negative degrees too, where plain division would round towards zero and
    // leave a negative index. With seven degrees, -1 gives octave -1 and index 6, and 9 gives
    // octave 1 and index 2.
    const int octave = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
    // degree - octave * size lies in 0..size-1 by the choice of octave.
    return piece.root + 12 * octave + piece.scale[static_cast<std::size_t>(degree - octave * size)];
}

// 0 to 1 without a corner at either end.
double Smooth(double x) {
    // The cubic has zero slope at 0 and at 1; a quarter of the way along it has only reached about
    // 0.156.
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// One note of `instrument`: a smooth rise, its partials decaying, then a smooth fall.
std::vector<double> RenderNote(const Instrument& instrument, double length, double frequency,
                               double loudness) {
    const auto total = static_cast<std::size_t>((length + instrument.release) * kRate);
    // At least one sample, so an instrument with no attack does not cause a division by zero
    // below.
    const auto attack =
        std::max<std::size_t>(1, static_cast<std::size_t>(instrument.attack * kRate));
    const auto releaseAt = std::min(total, static_cast<std::size_t>(length * kRate));
    const std::size_t releaseLength =
        std::max<std::size_t>(1, static_cast<std::size_t>(instrument.release * kRate));
    std::vector<double> note(total);
    for (const Partial& partial : instrument.partials) {
        const double w = 2 * std::numbers::pi * frequency * partial.ratio / kRate;
        // At pi or more the partial reaches half the sample rate and would fold back as a wrong
        // pitch: 27600 Hz would be heard as 16500 Hz.
        if (w >= std::numbers::pi) {
            continue;  // above what the disc can carry
        }
        // A rotating phasor instead of a sine per sample.
        const double c = std::cos(w);
        const double s = std::sin(w);
        double x = 1;
        double y = 0;
        double level = loudness * partial.amplitude;
        // The factor for one sample; over a second it multiplies up to exp(-decay), and a decay of
        // 0 gives exactly 1, a steady tone.
        const double fade = std::exp(-partial.decay / kRate);
        double* sample = note.data();
        for (std::size_t i = 0; i < total; ++i) {
            sample[i] += level * y;
            // Turns (x, y) by the angle w. The new x waits in nx because the next line still needs
            // the old one. Starting at (1, 0) makes y a sine that begins at zero.
            const double nx = x * c - y * s;
            y = x * s + y * c;
            x = nx;
            level *= fade;
        }
    }
    // The rise may be longer than the note, hence the bound by total.
    for (std::size_t i = 0; i < std::min(attack, total); ++i) {
        note[i] *= Smooth(static_cast<double>(i) / static_cast<double>(attack));
    }
    for (std::size_t i = releaseAt; i < total; ++i) {
        note[i] *=
            1 - Smooth(static_cast<double>(i - releaseAt) / static_cast<double>(releaseLength));
    }
    return note;
}

// Adds instead of overwriting, so notes longer than the step ring into one another. What would run
// past the end is cut off. The start must not be negative, as it is converted to an unsigned
// index.
void MixAt(std::vector<double>& out, const std::vector<double>& note, double start) {
    const auto first = static_cast<std::size_t>(start * kRate);
    if (first >= out.size()) {
        return;
    }
    const std::size_t count = std::min(note.size(), out.size() - first);
    double* target = out.data() + first;
    const double* source = note.data();
    for (std::size_t i = 0; i < count; ++i) {
        target[i] += source[i];
    }
}

std::vector<double> Render(const Piece& piece) {
    std::vector<double> out(static_cast<std::size_t>(piece.seconds) * kRate);
    // The last note ends its length no later than 1.5 s before the end, where the fade-out begins,
    // leaving its release to the fade. For 17 s and notes of 1.6 s, the last possible start is
    // 13.9 s.
    const double lastStart = piece.seconds - 1.5 - piece.length;
    std::map<std::pair<int, bool>, std::vector<double>> notes;
    std::size_t index = 0;
    // Time and index also advance on a rest, because continue still runs the loop's step; a rest
    // therefore keeps its place in the rhythm.
    for (double t = 0.4; t <= lastStart; t += piece.step, ++index) {
        const int degree = piece.pattern[index % piece.pattern.size()];
        if (degree < 0) {
            continue;
        }
        // In "Morning Bells", with eight steps to a pattern, index 8 opens round 1 and adds 2, so
        // degree 0 sounds as degree 2.
        const std::size_t round = index / piece.pattern.size();
        const int shift = piece.progression[round % piece.progression.size()];
        const double accent = index % piece.pattern.size() == 0 ? 1.0 : 0.8;
        for (int voice = 0; voice < piece.chord; ++voice) {
            // Tunes repeat their notes: each distinct one is rendered once.
            const int midi = DegreeToMidi(piece, degree + shift + 2 * voice);
            // The accent is part of the key because loudness is rendered into the note. A new key
            // arrives with an empty vector, which is the sign to render it.
            auto& note = notes[{midi, accent == 1.0}];
            if (note.empty()) {
                note = RenderNote(piece.instrument, piece.length, Frequency(midi), accent);
            }
            MixAt(out, note, t);
        }
    }
    // Fade in and out so no track starts or ends on a click.
    const std::size_t fadeIn = kRate / 4;
    // 66150 samples, the same 1.5 s that lastStart reserves. A piece must be at least this long,
    // or size - fadeOut below would wrap around.
    const std::size_t fadeOut = kRate * 3 / 2;
    double* sample = out.data();
    const std::size_t size = out.size();
    for (std::size_t i = 0; i < fadeIn; ++i) {
        sample[i] *= Smooth(static_cast<double>(i) / fadeIn);
    }
    for (std::size_t i = size - fadeOut; i < size; ++i) {
        sample[i] *= Smooth(static_cast<double>(size - i) / fadeOut);
    }
    double peak = 0;
    for (std::size_t i = 0; i < size; ++i) {
        peak = std::max(peak, std::abs(sample[i]));
    }
    // Brings each piece to the same peak of 0.45, however many partials and voices add up. Pure
    // silence has no peak to divide by and keeps a gain of 0.
    const double gain = peak > 0 ? 0.45 / peak : 0;
    for (std::size_t i = 0; i < size; ++i) {
        sample[i] *= gain;
    }
    return out;
}

std::int16_t ToSample(double value) {
    const double scaled = (value < -1 ? -1 : value > 1 ? 1 : value) * 32767;
    // The cast drops the fraction, so half a unit is added away from zero first to round to the
    // nearest: 0.45 scales to 14745.15 and becomes 14745.
    return static_cast<std::int16_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

}  // namespace

const std::vector<DemoTrack>& DemoTracks() {
    static const std::vector<DemoTrack> kTracks = [] {
        std::vector<DemoTrack> list;
        for (const Piece& piece : Pieces()) {
            // A piece of 17 s becomes 1275 frames at 75 per second.
            list.push_back(
                {piece.title, static_cast<std::int64_t>(piece.seconds) * kFramesPerSecond});
        }
        return list;
    }();
    return kTracks;
}

std::vector<std::int16_t> DemoTrackSamples(std::size_t index) {
    // at() throws std::out_of_range for an index past the last piece.
    const Piece& piece = Pieces().at(index);
    const std::vector<double> sound = Render(piece);
    // Equal-power panning, scaled so that the centre is unchanged.
    const double left = std::min(1.0, std::sqrt(1 - piece.pan));
    const double right = std::min(1.0, std::sqrt(1 + piece.pan));
    std::vector<std::int16_t> samples(sound.size() * 2);
    std::int16_t* out = samples.data();
    const double* in = sound.data();
    for (std::size_t i = 0; i < sound.size(); ++i) {
        out[2 * i] = ToSample(in[i] * left);
        out[2 * i + 1] = ToSample(in[i] * right);
    }
    return samples;
}

bool WriteDemoDisc(const std::string& folder, std::string& error) {
    // Taking the error code keeps a failure here from throwing; a folder that could not be made
    // shows up as the failed open below.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path root(folder);

    std::ofstream bin(root / "demo.bin", std::ios::binary | std::ios::trunc);
    if (!bin) {
        error = "cannot write " + (root / "demo.bin").string();
        return false;
    }
    std::string sheet =
        "REM A demo disc for CD-Vantor: ten short pieces, each its own sound\n"
        "PERFORMER \"CD-Vantor\"\nTITLE \"CD-Vantor Demo Disc\"\nFILE \"demo.bin\" BINARY\n";
    std::int64_t start = 0;
    int number = 0;
    for (const Piece& piece : Pieces()) {
        const std::vector<std::int16_t> samples =
            DemoTrackSamples(static_cast<std::size_t>(number));
        // Two bytes per sample. As pieces last whole seconds, each track fills whole frames of
        // 2352 bytes: 17 s are 2998800 bytes, or 1275 frames.
        std::vector<char> bytes(samples.size() * 2);
        char* out = bytes.data();
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The unsigned form gives the two's complement bits to split: -2 is 0xFFFE and is
            // written as FE, FF.
            const auto bits = static_cast<std::uint16_t>(samples[i]);
            out[2 * i] = static_cast<char>(bits & 0xFF);  // little-endian, as the image holds it
            out[2 * i + 1] = static_cast<char>(bits >> 8);
        }
        bin.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

        char header[128];
        // The number counts from 0 when the samples are fetched above and is raised here, so the
        // sheet counts from 1.
        std::snprintf(header, sizeof header, "  TRACK %02d AUDIO\n    TITLE \"%s\"\n", ++number,
                      piece.title);
        sheet += header;
        sheet += "    PERFORMER \"CD-Vantor\"\n    INDEX 01 " + MsfText(start) + "\n";
        // Advanced only after the INDEX line is written, so the first track starts at 0 and the
        // second at 1275 frames.
        start += static_cast<std::int64_t>(piece.seconds) * kFramesPerSecond;
    }
    // Closing flushes what is still buffered, so the check after it also catches a disk that
    // filled up late. The cue sheet is written only once the image has succeeded.
    bin.close();
    if (!bin) {
        error = "cannot write " + (root / "demo.bin").string();
        return false;
    }
    std::ofstream cue(root / "demo.cue", std::ios::binary | std::ios::trunc);
    cue << sheet;
    cue.close();
    if (!cue) {
        error = "cannot write " + (root / "demo.cue").string();
        return false;
    }
    return true;
}

}  // namespace vantor
