// SPDX-License-Identifier: GPL-3.0-or-later
// The reading of an image: its sheet, the files it names (found by a guess where the sheet's
// name finds nothing), and the audio disc they make.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "disc/CueSheet.h"
#include "disc/ImageDisc.h"
#include "disc/ImageText.h"
#include "disc/PrintableText.h"
#include "disc/SheetFileGuess.h"

namespace vantor {

namespace {

// Far more than any sheet needs; anything bigger is not a sheet.
constexpr std::int64_t kLargestSheet = 1 << 20;
// Skipped lines said one by one, before the rest are only counted.
constexpr std::size_t kWarningsSaid = 10;
// CD audio has two channels of two bytes each, so one second of 44100 sample frames is 176400
// bytes.
constexpr std::int64_t kBytesPerSampleFrame = 4;

// A line of 0 means the problem belongs to no single line: ("a.cue", 7) gives "a.cue:7: " and
// ("a.cue", 0) gives "a.cue: ".
std::string Where(const std::string& sheetPath, int line) {
    return sheetPath + ":" + (line > 0 ? std::to_string(line) + ":" : "") + " ";
}

// Only A to Z are changed, so the result does not depend on the locale and the bytes of a UTF-8
// name pass through untouched.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

// Only ENOENT counts as gone. A link whose target is missing is still there, since lstat() does
// not follow it, and so is a path that cannot be looked at for another reason, such as EACCES.
bool IsThere(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// A guessed file is a sound file when its name says so or its header does (a FLAC file
// renamed .bin); anything else is raw.
bool SoundByWhatItIs(const std::string& path, const ImageFile& file) {
    const std::string extension = Lower(std::filesystem::path(path).extension().string());
    // The extension settles it without a look at the content, so a damaged .wav goes to the
    // decoder and fails there instead of being played as raw samples.
    if (extension == ".wav" || extension == ".flac" || extension == ".aif" ||
        extension == ".aiff") {
        return true;
    }
    std::string magic(4, '\0');
    // A file of fewer than four bytes, or one that cannot be read, has no header to go by and
    // counts as raw.
    if (file.readAt(0, magic.size(), reinterpret_cast<std::byte*>(magic.data())) != 4) {
        return false;
    }
    return magic == "RIFF" || magic == "fLaC" || magic == "FORM";
}

// A TOC's problems name their line as its reader's do ("line 4: ...").
Problem AtTocLine(const Problem& problem, int line) {
    // The line number goes into the reason itself and is not passed on as the problem's own line.
    return {problem.kind, "line " + std::to_string(line) + ": " + problem.reason};
}

}  // namespace

// A file named just ".toc" has no extension by std::filesystem's rules, so it is read as a CUE
// sheet.
bool ImageDisc::isToc() const {
    return Lower(std::filesystem::path(sheetPath_).extension().string()) == ".toc";
}

Outcome<std::string> ImageDisc::readSheet(Loaded& disc) const {
    const std::string kind = isToc() ? "TOC file" : "CUE sheet";
    Outcome<ImageFile> sheetFile = ImageFile::Open(sheetPath_);
    if (!sheetFile) {
        // With no open file to ask, the stamp is taken by path. Each way out of this method leaves
        // the sheet watched, so a sheet that failed is tried again once it changes.
        disc.watched.emplace_back(sheetPath_, StampOf(sheetPath_));
        // This matches the exact wording of the reason ImageFile::Open gives, so the two texts
        // must stay the same.
        if (sheetFile.reason() == "it is a folder") {
            return Problem{sheetFile.failure(), "it is a folder, not a " + kind};
        }
        return Problem{sheetFile.failure(), "cannot open the " + kind + ": " + sheetFile.reason()};
    }
    disc.watched.emplace_back(sheetPath_, sheetFile->stamp());
    // Checked before the buffer is allocated. A sheet of exactly 1048576 bytes still passes.
    if (sheetFile->size() > kLargestSheet) {
        return Problem{Failure::TooLarge, "not a " + kind + ": too large to be one"};
    }
    std::string text(static_cast<std::size_t>(sheetFile->size()), '\0');
    // A short read fails too, so a sheet that shrank after it was opened is not parsed with zero
    // bytes at its end.
    if (sheetFile->readAt(0, text.size(), reinterpret_cast<std::byte*>(text.data())) !=
        sheetFile->size()) {
        return Problem{Failure::Unreadable, "cannot read the " + kind};
    }
    return text;
}

Outcome<std::string> ImageDisc::findFile(const std::string& named, bool oneFile,
                                         Loaded& disc) const {
    // The guess the disc holds stands while its file is there, whatever appears meanwhile.
    if (loaded_) {
        const auto held = loaded_->guesses.find(named);
        if (held != loaded_->guesses.end() && IsThere(held->second.first)) {
            // The guess and its note are copied into the new reading. Without that, the next
            // reload would no longer find the guess here and notes() would lose its line.
            disc.guesses.insert(*held);
            disc.notes.push_back(held->second.second);
            return held->second.first;
        }
    }
    Outcome<std::string> found = FindSheetFile(sheetPath_, named, oneFile);
    if (!found) {
        // The path the name gives directly is watched, so that a file turning up there leads to a
        // new reading.
        const std::string exact = PathNamedBy(sheetPath_, named);
        disc.watched.emplace_back(exact, StampOf(exact));
        return found;
    }
    // An entry in guesses is how the callers tell that the file was guessed, so a name found
    // without a note must leave none.
    for (const Note& note : found.notes()) {
        const std::string said = PrintableText(note.text);
        disc.guesses[named] = {*found, said};
        disc.notes.push_back(said);
    }
    return found;
}

// The caller sets file.name first, since the problems quote it.
Status ImageDisc::OpenFile(const std::string& path, bool sound, bool guessed, Loaded& disc,
                           DiscFile& file) {
    Outcome<ImageFile> opened = ImageFile::Open(path);
    if (!opened) {
        disc.watched.emplace_back(path, StampOf(path));
        return Problem{opened.failure(), "cannot open \"" + file.name + "\": " + opened.reason()};
    }
    // Stamped before any decoding, so a sound file that fails below is still watched. It must also
    // come before `opened` is moved from.
    disc.watched.emplace_back(path, opened->stamp());
    file.path = path;
    if (guessed) {
        sound = SoundByWhatItIs(path, *opened);
    }
    if (!sound) {
        file.dataEnd = opened->size();
        file.raw = std::move(opened).value();
        return Done{};
    }
    Outcome<SoundFile> decoded = SoundFile::Open(std::move(*opened));
    if (!decoded) {
        return Problem{decoded.failure(), "\"" + file.name + "\": " + decoded.reason()};
    }
    file.sound = std::move(decoded).value();
    // Counted in bytes of decoded sound, not the size on disk, so the layout measures sound and
    // raw files alike.
    file.dataEnd = file.sound->frames() * kBytesPerSampleFrame;
    // Held again by the first read of it: a rip of many files keeps one decoder.
    file.sound->rest();
    return Done{};
}

// Files and tags are added in the sheet's order, one of each per FILE line, because both are found
// by that index. The first failure ends the loop.
Status ImageDisc::openFiles(const CueSheet& sheet, Loaded& disc,
                            std::vector<SoundTags>& tags) const {
    for (const CueFile& named : sheet.files) {
        const Outcome<std::string> path = findFile(named.name, sheet.files.size() == 1, disc);
        if (!path) {
            return Problem{path.failure(), "cannot open \"" + named.name + "\": " + path.reason(),
                           named.line};
        }
        // Asked only after findFile(), which is what fills in the guesses.
        const bool guessed = disc.guesses.contains(named.name);
        // An MP3 line is refused only when the file was found as named. A guess may have found
        // another kind of file, which OpenFile() then judges by its extension or header.
        if (named.type == CueFileType::Mp3 && !guessed) {
            return Problem{Failure::Unsupported,
                           "\"" + named.name +
                               "\": MP3 is a lossy format that is not played (WAVE, AIFF or FLAC "
                               "are)",
                           named.line};
        }
        DiscFile file;
        file.name = named.name;
        if (const Status opened = OpenFile(*path, IsSoundFile(named.type), guessed, disc, file);
            !opened) {
            return Problem{opened.failure(), opened.reason(), named.line};
        }
        // Only raw bytes are swapped: a MOTOROLA line whose guess turned out to be a sound file
        // gets decoded samples.
        file.swapBytes = file.raw && named.type == CueFileType::Motorola;
        tags.push_back(file.sound ? file.sound->tags() : SoundTags{});
        disc.files.push_back(std::move(file));
    }
    return Done{};
}

// The sheet is changed here: each file's `wave` is set to what was really opened, so this must run
// before BuildTocImage().
Status ImageDisc::openTocFiles(TocSheet& sheet, Loaded& disc) const {
    for (TocFile& named : sheet.files) {
        const Outcome<std::string> path = findFile(named.name, sheet.files.size() == 1, disc);
        if (!path) {
            return AtTocLine(
                {path.failure(), "cannot open \"" + named.name + "\": " + path.reason()},
                named.line);
        }
        const bool guessed = disc.guesses.contains(named.name);
        DiscFile file;
        file.name = named.name;
        if (const Status opened = OpenFile(*path, named.wave, guessed, disc, file); !opened) {
            return AtTocLine(opened.problem(), named.line);
        }
        // Laid out as what it is: a guessed sound file's samples, a guessed raw file's bytes.
        named.wave = file.sound.has_value();
        disc.files.push_back(std::move(file));
    }
    return Done{};
}

Status ImageDisc::loadCue(const std::string& text, Loaded& disc) const {
    const Outcome<CueSheet> sheet = ParseCueSheet(text);
    if (!sheet) {
        return sheet.problem();
    }
    std::vector<SoundTags> tags;
    if (Status opened = openFiles(*sheet, disc, tags); !opened) {
        return opened;
    }
    // The files must be open by now, as their lengths go into the timeline, in the same order as
    // the sheet's files.
    std::vector<std::int64_t> fileBytes;
    for (const DiscFile& file : disc.files) {
        fileBytes.push_back(file.dataEnd);
    }
    Outcome<ImageTimeline> timeline = BuildImageTimeline(*sheet, fileBytes);
    if (!timeline) {
        return timeline.problem();
    }
    if (timeline->layout.trackStarts.empty()) {
        return Problem{Failure::Unsupported, "a data-only disc (the sheet has no audio track)"};
    }
    disc.layout = std::move(timeline->layout);
    disc.segments = std::move(timeline->segments);
    disc.toc = std::move(timeline->toc);
    disc.text = ImageTextOf(*sheet, tags);
    const Notes& skipped = sheet.notes();
    // With 13 skipped lines, ten are said one by one and the last message counts the other 3.
    for (std::size_t i = 0; i < skipped.size() && i < kWarningsSaid; ++i) {
        disc.messages.push_back(
            PrintableText(Where(sheetPath_, skipped[i].line) + skipped[i].text));
    }
    if (skipped.size() > kWarningsSaid) {
        disc.messages.push_back(PrintableText(Where(sheetPath_, 0) +
                                              std::to_string(skipped.size() - kWarningsSaid) +
                                              " more unknown lines skipped"));
    }
    return Done{};
}

Status ImageDisc::loadToc(const std::string& text, Loaded& disc) const {
    Outcome<TocSheet> parsed = ParseTocSheet(text);
    if (!parsed) {
        return parsed.problem();
    }
    // The notes are taken before `parsed` is moved from below.
    for (const Note& note : parsed.notes()) {
        disc.messages.push_back(PrintableText(Where(sheetPath_, note.line) + note.text));
    }
    TocSheet sheet = std::move(parsed).value();
    if (Status opened = openTocFiles(sheet, disc); !opened) {
        return opened;
    }
    std::vector<std::int64_t> fileBytes;
    for (const DiscFile& file : disc.files) {
        fileBytes.push_back(file.dataEnd);
    }
    Outcome<TocImage> image = BuildTocImage(sheet, fileBytes);
    if (!image) {
        return image.problem();
    }
    if (image->layout.trackStarts.empty()) {
        return Problem{Failure::Unsupported, "a data-only disc (the TOC has no audio track)"};
    }
    disc.toc = DiscTocOf(image->table, sheet.firstTrack);
    disc.layout = std::move(image->layout);
    disc.samples = std::move(image->segments);
    disc.text = std::move(image->text);
    return Done{};
}

// Never returns null: a failure comes back as a reading with a problem and no layout. Nothing of
// the current disc is changed here.
std::shared_ptr<ImageDisc::Loaded> ImageDisc::load() const {
    auto disc = std::make_shared<Loaded>();
    const Outcome<std::string> text = readSheet(*disc);
    Status loaded =
        text ? (isToc() ? loadToc(*text, *disc) : loadCue(*text, *disc)) : Status(text.problem());
    if (!loaded) {
        disc->problem = PrintableText(Where(sheetPath_, loaded.problem().line) + loaded.reason());
        // The problem replaces any warnings gathered so far, so a failed image says one line.
        disc->messages.assign(1, disc->problem);
        // Whatever was filled in before the failure is cleared, but watched, notes and guesses
        // stay: the watched paths are what lets a later change bring the disc back.
        disc->layout.reset();
        disc->segments.clear();
        disc->samples.clear();
        disc->text = {};
        disc->toc.reset();
    }
    return disc;
}

}  // namespace vantor
