// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "disc/DiscSource.h"
#include "disc/FileWatch.h"
#include "disc/ImageFile.h"
#include "disc/ImageTimeline.h"
#include "disc/SoundFile.h"
#include "disc/TocLayout.h"

namespace vantor {

// A disc image: a CUE sheet or a cdrdao TOC file (by its extension, .toc in any case) and the files
// it names (relative to its folder): raw sectors (BINARY, MOTOROLA; a TOC's raw samples,
// big-endian unless SWAP) or sound files of CD audio (WAVE, AIFF, FLAC, read through libsndfile).
// A file that is not there as named may be found by a guess (FindSheetFile), said once as a note;
// a guessed file is read as what it is (a sound file by its extension or its header, else raw),
// and the guess holds for as long as the file it found is there.
//
// The image is the disc in the drive, and a disc change is a change of what would be heard: the
// layout the sheet gives, or a named file that is gone, of another size, or another file (another
// device or inode). A touch, a sheet saved unchanged, or the same bytes copied over a file in
// place is no change, and the disc plays on. New bytes of the same size written over a raw file in
// place are not seen. Whenever a stamp moves, layout() reads the sheet and the files' headers
// again (never the audio) to tell; on a change generation() grows once and that layout() gives
// the other disc, or none. (The drive makes sure the window sees the change even when both discs
// are as long.) The stamps are looked at only when the files' watch says something may have
// changed there (FileWatch), so a look at an image whose files did not change costs the same for
// one file or ninety-nine.
//
// A read that fails on the file (an I/O error, sound that cannot be decoded, a file that ends
// before the image says: cut short since it was opened) takes the disc away: from the next
// layout() on it is no disc, saying why, until one of its files changes after that.
//
// What is wrong with the image goes once to `messages`, as "<sheet>:<line>: <problem>", and so do
// the lines of the sheet that were skipped; every byte that is not printable is escaped.
class ImageDisc : public DiscSource {
public:
    // Reads the sheet now. `messages` must outlive the disc. The files are watched by `watch`
    // (InotifyWatch unless given).
    ImageDisc(std::string sheetPath, std::ostream& messages, std::unique_ptr<FileWatch> watch);
    explicit ImageDisc(std::string sheetPath, std::ostream& messages);
    explicit ImageDisc(std::string sheetPath);  // messages to the standard error stream

    // User-interface thread. When the watch tells of nothing, one look at it and no stat().
    std::optional<DiscLayout> layout() override;
    // When the watch tells of nothing and no read failed: one look at the watch, no stat(). A
    // change it tells is still owed to the next layout().
    bool unchangedSinceLook() override;
    // User-interface thread.
    std::string problem() const override { return loaded_->problem; }
    // User-interface thread.
    DiscText text() const override { return loaded_->text; }
    // User-interface thread: the guesses made for the files named, one line each.
    std::vector<std::string> notes() const override { return loaded_->notes; }
    // User-interface thread.
    std::optional<DiscToc> toc() const override { return loaded_->toc; }
    // Any thread.
    std::uint64_t generation() const override;
    // Any one thread at a time; may run while layout() reloads on the user-interface thread.
    // Where a file ends early (it shrank under the disc, or is being copied over in place) the
    // frames read as silence and the read is false; the files' stamps tell at the next look
    // whether that is another disc.
    bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
              std::stop_token stop = {}) override;

private:
    // One file the sheet names, open for reading.
    struct DiscFile {
        std::optional<ImageFile> raw;    // BINARY, MOTOROLA
        std::optional<SoundFile> sound;  // WAVE, AIFF, FLAC
        bool swapBytes = false;          // MOTOROLA files hold big-endian samples
        std::int64_t dataEnd = 0;        // byte after the last sample
        std::string name;                // as the sheet writes it
        std::string path;                // what was opened
    };

    // One reading of the image. Shared with read(), which may still hold an older one.
    struct Loaded {
        std::optional<DiscLayout> layout;
        std::vector<ImageSegment> segments;  // a CUE sheet's
        std::vector<SampleSegment> samples;  // a TOC's
        std::vector<DiscFile> files;         // by CueSheet::files or TocSheet::files index
        // The one sound file whose decoder is held: the last one read; none before a first read.
        // read()'s alone (reads of a source never overlap).
        std::size_t soundHeld = static_cast<std::size_t>(-1);
        // Every path the image depends on, with its stamp when it was read.
        std::vector<std::pair<std::string, FileStamp>> watched;
        std::string problem;                // printable; empty when there is a disc
        DiscText text;                      // empty when there is no disc
        std::optional<DiscToc> toc;         // nullopt when there is no disc
        std::vector<std::string> messages;  // what to say when this reading becomes the disc
        std::vector<std::string> notes;     // the guesses, printable
        // By the name as written: the file a guess found, and the line that says it.
        std::map<std::string, std::pair<std::string, std::string>> guesses;
    };

    std::shared_ptr<Loaded> load() const;
    bool isToc() const;
    // The sheet's text, its stamp added to `disc`'s watched.
    Outcome<std::string> readSheet(Loaded& disc) const;
    // Loads a CUE sheet's or a TOC's `text` into `disc`.
    Status loadCue(const std::string& text, Loaded& disc) const;
    Status loadToc(const std::string& text, Loaded& disc) const;
    // The path of the file the sheet names `named`: the guess the disc now holds while its file
    // is there, else FindSheetFile's, noted in `disc`. Watched in `disc` when nothing is found.
    Outcome<std::string> findFile(const std::string& named, bool oneFile, Loaded& disc) const;
    // Opens `path` into `file`: a sound file when `sound` (or, for a guess, when its extension or
    // its first bytes say it is one), else raw. Adds its stamp to `disc`'s watched.
    static Status OpenFile(const std::string& path, bool sound, bool guessed, Loaded& disc,
                           DiscFile& file);
    // Opens the files `sheet` names into `disc`'s files, each watched, and adds each one's tags
    // to `tags` (none for a raw file). The problem names the FILE line.
    Status openFiles(const CueSheet& sheet, Loaded& disc, std::vector<SoundTags>& tags) const;
    // Opens the files `sheet` names into `disc`'s files; marks a guessed sound file as WAVE.
    Status openTocFiles(TocSheet& sheet, Loaded& disc) const;
    std::vector<std::string> watchedPaths() const;
    // Watches the paths of watched_ from now on. Their stamps were taken before: the next look
    // compares them whatever the watch says.
    void watchAfterStamps();
    std::shared_ptr<Loaded> lost(const std::string& why) const;
    bool stampsMoved() const;
    static bool SameDisc(const Loaded& a, const Loaded& b);
    void adopt(std::shared_ptr<Loaded> fresh);
    static bool ReadSegment(DiscFile& file, const ImageSegment& segment, std::int64_t frame,
                            std::size_t count, std::byte* out, std::string& failure);
    static bool ReadSampleRun(DiscFile& file, const SampleSegment& segment, std::int64_t sample,
                              std::int64_t count, std::byte* out, std::string& failure);
    // The frames of a CUE sheet's disc, or of a TOC's, as read() gives them.
    static bool ReadFrames(Loaded& disc, std::int64_t firstFrame, std::size_t frameCount,
                           std::byte* out, const std::stop_token& stop, std::string& failure);
    static bool ReadSamples(Loaded& disc, std::int64_t sample, std::int64_t left, std::byte* out,
                            const std::stop_token& stop, std::string& failure);
    static void Hold(Loaded& disc, std::size_t index);
    static void SayFailure(DiscFile& file, std::int64_t got, std::string& failure);

    void say(const Loaded& disc);

    // The guesses said on the standard error stream so far (each once): name, then path.
    std::map<std::string, std::string> guessesSaid_;

    std::string sheetPath_;
    std::ostream& messages_;
    mutable std::mutex mutex_;        // guards loaded_ being replaced while read() takes it,
                                      // and the failure below
    std::shared_ptr<Loaded> loaded_;  // replaced only on the user-interface thread
    std::vector<std::pair<std::string, FileStamp>> watched_;  // user-interface thread
    std::unique_ptr<FileWatch> watch_;                        // of watched_'s paths
    bool recheck_ = false;  // the stamps are compared at the next look, whatever the watch says
    std::atomic<std::uint64_t> generation_ = 0;

    // Set by read() when a file failed under the disc it read from; taken by layout().
    std::atomic<bool> readFailed_ = false;
    const Loaded* failedDisc_ = nullptr;
    std::string failure_;
};

}  // namespace vantor
