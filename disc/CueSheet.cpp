// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/CueSheet.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "disc/DiscSource.h"
#include "disc/MsfText.h"
#include "disc/TextEncoding.h"

namespace vantor {

namespace {

// How much of a skipped line a warning quotes.
constexpr std::size_t kQuotedLine = 60;

// Track types, file types and keywords are matched against upper-case text, so every word of a
// sheet that is compared passes through here first.
std::string Upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        // toupper is defined only for EOF and values an unsigned char can hold; where char is
        // signed, a byte above 0x7F would be negative without the cast.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

// Line ends are not listed because NextLine has already taken them off; file() looks for the same
// four characters when it splits off a type word.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits a line into words; a double-quoted text is one word without its quotes, and a quote
// that is not closed runs to the end of the line.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            // Without a closing quote, find gives npos and min turns it into the line's length:
            // for "ab with no end (3 characters) close is 3, the word is ab, and i becomes 4,
            // which ends the loop.
            const std::size_t close = std::min(line.find('"', i + 1), line.size());
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        // Only a space ends an unquoted word, so a quote in the middle of one stays part of it.
        std::size_t end = i;
        while (end < line.size() && !IsSpace(line[end])) {
            ++end;
        }
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// The value of a line that takes the rest of it (TITLE "A "quoted" word", TITLE Unquoted words):
// from a leading quote to the last quote on the line, or to the end when there is none after it.
std::string RestValue(std::string_view rest) {
    rest = Trimmed(rest);
    if (rest.empty() || rest.front() != '"') {
        return std::string(rest);
    }
    rest.remove_prefix(1);
    // The leading quote is already gone, so the last one left closes the value and what follows it
    // is dropped: "A "quoted" word" x gives A "quoted" word.
    const std::size_t close = rest.rfind('"');
    return std::string(close == std::string_view::npos ? rest : rest.substr(0, close));
}

// Reads a whole field as a number from 0 to max. Leading zeros count towards `digits`, so with a
// limit of 2, "1" and "01" are both 1 while "001" is refused.
std::optional<int> SmallNumber(std::string_view text, int max, std::size_t digits) {
    // Digits only: from_chars would take a sign, and "-0" is no number of a sheet.
    if (text.empty() || text.size() > digits ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > max) {
        return std::nullopt;
    }
    return value;
}

// "mm:ss:ff" as frames; minutes take up to four digits, seconds and frames one or two.
std::optional<std::int64_t> Time(std::string_view text) {
    const std::size_t first = text.find(':');
    // A missing first colon makes the second npos too, so one check covers both. A third colon
    // falls into the frames field, where it is refused as a non-digit.
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const auto minutes = SmallNumber(text.substr(0, first), 9999, 4);
    const auto seconds = SmallNumber(text.substr(first + 1, second - first - 1), 59, 2);
    const auto frames = SmallNumber(text.substr(second + 1), 74, 2);
    if (!minutes || !seconds || !frames) {
        return std::nullopt;
    }
    // For example, 03:25:40 is (3 * 60 + 25) * 75 + 40 = 15415 frames.
    return (static_cast<std::int64_t>(*minutes) * 60 + *seconds) * kFramesPerSecond + *frames;
}

// The names must be in upper case, since track() compares them with an upper-cased word. The
// matching row's values are copied into the CueTrack.
struct TrackType {
    const char* name;
    bool audio;
    int sectorBytes;
};

constexpr TrackType kTrackTypes[] = {
    {"AUDIO", true, 2352},       {"CDG", true, 2448},         {"MODE1/2048", false, 2048},
    {"MODE1/2352", false, 2352}, {"MODE2/2048", false, 2048}, {"MODE2/2324", false, 2324},
    {"MODE2/2336", false, 2336}, {"MODE2/2352", false, 2352}, {"CDI/2336", false, 2336},
    {"CDI/2352", false, 2352},
};

struct FileType {
    const char* name;
    CueFileType type;
};

constexpr FileType kFileTypes[] = {
    {"BINARY", CueFileType::Binary}, {"MOTOROLA", CueFileType::Motorola},
    {"WAVE", CueFileType::Wave},     {"AIFF", CueFileType::Aiff},
    {"FLAC", CueFileType::Flac},     {"MP3", CueFileType::Mp3},
};

// nullopt makes file() refuse the sheet. MP3 is in the table, so the parser accepts it like the
// other types and leaves the refusal to the sheet's reader.
std::optional<CueFileType> FileTypeNamed(std::string_view word) {
    const std::string upper = Upper(word);
    for (const FileType& known : kFileTypes) {
        if (upper == known.name) {
            return known.type;
        }
    }
    return std::nullopt;
}

// The next line of `text` without its line end (LF, CR LF or CR), removed from `text`.
std::string_view NextLine(std::string_view& text) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    const std::string_view line = text.substr(0, end);
    std::size_t skip = end;
    if (skip < text.size()) {
        // CR LF has to count as one line end, or the line numbers in problems and notes would run
        // ahead. compare stops at the end of the text, so a CR as the last byte skips 1. At least
        // one byte goes whenever text is left, which ends the loop in run().
        skip += text.compare(skip, 2, "\r\n") == 0 ? 2u : 1u;
    }
    text.remove_prefix(skip);
    return line;
}

// Holds the state of one pass over one text. run() feeds lines to handleLine(), which hands each
// to the method for its keyword; these add to sheet_, where the last file and the last track are
// the ones in force. A method that refuses a line leaves the reason in error_ and returns false,
// which stops the pass at the first problem. Nothing is reset, so each text needs a new Parser.
class Parser {
public:
    Outcome<CueSheet> run(std::string_view text) {
        // Sheets written as UTF-16 are read as the UTF-8 they say.
        if (auto decoded = Utf16WithBomToUtf8(text)) {
            // `text` is only a view and `decoded` ends with this block, so the decoded text moves
            // to a member that outlives the loop below.
            wide_ = std::move(*decoded);
            text = wide_;
        }
        // Left in place, the mark would become part of the first keyword and make that line
        // unknown.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            text.remove_prefix(3);
        }
        // A sheet is written in one encoding: a text that is not UTF-8 as a whole is Latin-1.
        latin1_ = !IsUtf8(text);
        int lineNumber = 0;
        while (!text.empty()) {
            const std::string_view line = NextLine(text);
            if (!handleLine(line, ++lineNumber)) {
                return failed();
            }
        }
        // A text of blank or skipped lines has no warning to quote; otherwise firstUnknown_ was
        // set along with the first warning, so the message and the line number belong together.
        if (sheet_.files.empty() && sheet_.tracks.empty()) {
            if (warnings_.empty()) {
                return Problem{Failure::Malformed, "not a CUE sheet: it has no FILE and no TRACK"};
            }
            return Problem{Failure::Malformed, "not a CUE sheet " + firstUnknown_,
                           warnings_.front().line};
        }
        // track() checks a track when the next one begins; the last track has no successor, so it
        // is checked here.
        if (!finishTrack()) {
            return failed();
        }
        if (sheet_.tracks.empty()) {
            return Problem{Failure::Malformed, "the sheet has no TRACK"};
        }
        // Notes are attached only to an accepted sheet; a refusal returns its problem without
        // them.
        Outcome<CueSheet> parsed = std::move(sheet_);
        for (Note& warning : warnings_) {
            parsed.note(std::move(warning.text), warning.line);
        }
        return parsed;
    }

private:
    Outcome<CueSheet> failed() { return error_; }

    // Returns false so that a handler can refuse and leave in one statement. The problem gets the
    // line being handled, so one that belongs to an earlier line must set error_ itself, as
    // finishTrack() does.
    bool fail(std::string message) {
        error_ = {Failure::Malformed, std::move(message), line_};
        return false;
    }

    // False means the sheet is refused. Blank, skipped and unknown lines all return true, so
    // reading goes on after them.
    bool handleLine(std::string_view text, int lineNumber) {
        line_ = lineNumber;
        const std::string_view line = Trimmed(text);
        if (line.empty()) {
            return true;
        }
        // With no space on the line the keyword is all of it and the rest is empty. A keyword
        // needs a space after it: FILE"a.bin" BINARY has the keyword FILE"A.BIN" and counts as
        // unknown.
        const std::size_t split =
            std::min(static_cast<std::size_t>(std::find_if(line.begin(), line.end(), IsSpace) -
                                              line.begin()),
                     line.size());
        const std::string keyword = Upper(line.substr(0, split));
        const std::string_view rest = Trimmed(line.substr(split));
        if (keyword == "REM" || keyword == "CDTEXTFILE" || keyword == "FLAGS" ||
            keyword == "SONGWRITER" || keyword == "ISRC" || keyword == "CATALOG") {
            return true;  // comments, flags that do not change the sound, texts nothing shows
        }
        // FILE, TITLE and PERFORMER get the rest of the line uncut, because Words() would break up
        // unquoted values and values with quotes inside.
        if (keyword == "FILE") {
            return file(rest);
        }
        if (keyword == "TITLE" || keyword == "PERFORMER") {
            textField(keyword, RestValue(rest));
            return true;
        }
        const std::vector<std::string> args = Words(rest);
        if (keyword == "TRACK") {
            return track(args);
        }
        if (keyword == "INDEX") {
            return index(args);
        }
        if (keyword == "PREGAP" || keyword == "POSTGAP") {
            return gap(keyword, args);
        }
        // Built in steps: GCC 12 at -O3 warns, wrongly, of an overlap in "\"" + std::string.
        std::string quoted = "\"";
        quoted += line.substr(0, kQuotedLine);
        quoted += line.size() > kQuotedLine ? "...\"" : "\"";
        if (firstUnknown_.empty()) {
            firstUnknown_ = "(" + quoted + " is no CUE line)";
        }
        warnings_.push_back({"unknown line skipped: " + quoted, line_});
        return true;
    }

    // The track that INDEX, gap and text lines belong to, or null before the first TRACK. The
    // pointer is into a vector and must not be used after another track is added.
    CueTrack* current() { return sheet_.tracks.empty() ? nullptr : &sheet_.tracks.back(); }

    bool file(std::string_view rest) {
        CueFile file;
        file.line = line_;
        std::string_view name;
        std::string_view typeWord;
        if (!rest.empty() && rest.front() == '"') {
            // Searching from the end keeps quotes inside the name; a result of 0 is the opening
            // quote itself, so there is no closing one.
            const std::size_t close = rest.rfind('"');
            if (close > 0) {
                name = rest.substr(1, close - 1);
                typeWord = Trimmed(rest.substr(close + 1));
            } else {
                // The quote is not closed: the name runs to the end of the line, less a type word
                // at its end.
                name = rest.substr(1);
            }
        } else {
            name = rest;
        }
        // No type followed a closing quote, so the last word of the name is taken for it: My
        // Disc.bin BINARY gives the name My Disc.bin and the type BINARY. A single word leaves the
        // type empty and is refused below.
        if (typeWord.empty()) {
            const std::size_t space = name.find_last_of(" \t\v\f");
            if (space != std::string_view::npos) {
                typeWord = name.substr(space + 1);
                name = Trimmed(name.substr(0, space));
            }
        }
        if (typeWord.empty() || name.empty()) {
            return fail("FILE needs a name and a type");
        }
        const auto type = FileTypeNamed(typeWord);
        if (!type) {
            return fail("file type " + std::string(typeWord) +
                        " is not known (BINARY, MOTOROLA, WAVE, AIFF, FLAC)");
        }
        file.name = name;
        file.type = *type;
        sheet_.files.push_back(std::move(file));
        return true;
    }

    bool track(const std::vector<std::string>& args) {
        if (sheet_.files.empty()) {
            return fail("TRACK comes before any FILE");
        }
        if (args.size() < 2) {
            return fail("TRACK needs a number and a type");
        }
        const auto number = SmallNumber(args[0], 99, 2);
        if (!number || *number == 0) {
            return fail("track number \"" + args[0] + "\" is not 1 to 99");
        }
        // Must come before the new track is added, while current() is still the one that has
        // ended.
        if (!finishTrack()) {
            return false;
        }
        // The first track may have any number from 1 to 99, but each later one must be one higher:
        // after 5 comes 6.
        if (const CueTrack* previous = current(); previous && *number != previous->number + 1) {
            return fail("track " + std::to_string(*number) + " is out of order (expected track " +
                        std::to_string(previous->number + 1) + ")");
        }
        const std::string type = Upper(args[1]);
        const auto* const known = std::find_if(std::begin(kTrackTypes), std::end(kTrackTypes),
                                               [&](const TrackType& t) { return type == t.name; });
        if (known == std::end(kTrackTypes)) {
            return fail("track type " + args[1] + " is not known");
        }
        CueTrack track;
        track.number = *number;
        track.line = line_;
        track.type = known->name;
        track.audio = known->audio;
        track.sectorBytes = known->sectorBytes;
        sheet_.tracks.push_back(std::move(track));
        return true;
    }

    // Checks the track that has just ended.
    bool finishTrack() {
        const CueTrack* track = current();
        if (track && track->indexes.empty()) {
            // Set directly rather than through fail(), because line_ has moved on to the next
            // TRACK or the end of the sheet while the problem belongs to this track's own line.
            error_ = {Failure::Malformed,
                      "track " + std::to_string(track->number) +
                          " has no start (no INDEX 01 or INDEX 00)",
                      track->line};
            return false;
        }
        return true;
    }

    bool index(const std::vector<std::string>& args) {
        CueTrack* track = current();
        if (!track) {
            return fail("INDEX comes before any TRACK");
        }
        if (args.size() < 2) {
            return fail("INDEX needs a number and a time");
        }
        const auto number = SmallNumber(args[0], 99, 2);
        if (!number) {
            return fail("index number \"" + args[0] + "\" is not 0 to 99");
        }
        const auto frame = Time(args[1]);
        if (!frame) {
            return fail("time \"" + args[1] +
                        "\" is not mm:ss:ff (seconds below 60, frames below 75)");
        }
        if (track->postgap > 0) {
            return fail("INDEX comes after the track's POSTGAP");
        }
        // The first index must be 0 or 1, and later ones need only rise, so 1 then 3 is accepted.
        // start() relies on this when it falls back to the first index.
        const bool inOrder =
            track->indexes.empty() ? *number <= 1 : *number > track->indexes.back().number;
        if (!inOrder) {
            return fail("INDEX " + args[0] + " is out of order");
        }
        // Never -1: a track exists only if a FILE came before it.
        const int file = static_cast<int>(sheet_.files.size()) - 1;
        // The check runs across tracks but only within one file, as positions start over with each
        // FILE. After an index at 00:10:00 (frame 750), one at 00:09:74 (749) is refused, while
        // one at 750 again passes.
        if (lastIndex_ && lastIndex_->file == file && *frame < lastIndex_->frame) {
            return fail("INDEX " + args[0] + " at " + args[1] + " goes back in the file (before " +
                        MsfText(lastIndex_->frame) + ")");
        }
        track->indexes.push_back({*number, file, *frame, line_});
        lastIndex_ = track->indexes.back();
        return true;
    }

    bool gap(const std::string& keyword, const std::vector<std::string>& args) {
        CueTrack* track = current();
        if (!track) {
            return fail(keyword + " comes before any TRACK");
        }
        if (args.empty()) {
            return fail(keyword + " needs a time");
        }
        const auto frames = Time(args[0]);
        if (!frames) {
            return fail("time \"" + args[0] +
                        "\" is not mm:ss:ff (seconds below 60, frames below 75)");
        }
        // PREGAP must stand before the track's first INDEX and POSTGAP after at least one. A
        // repeated PREGAP in the right place replaces the earlier value.
        if (keyword == "PREGAP") {
            if (!track->indexes.empty()) {
                return fail("PREGAP comes after the track's INDEX");
            }
            track->pregap = *frames;
        } else {
            if (track->indexes.empty()) {
                return fail("POSTGAP comes before the track's INDEX");
            }
            track->postgap = *frames;
        }
        return true;
    }

    void textField(const std::string& keyword, std::string value) {
        CueTrack* track = current();
        // Before the first TRACK the text describes the whole sheet, afterwards the latest track.
        // A repeated line overwrites the earlier text.
        std::string& field = keyword == "TITLE" ? (track ? track->title : sheet_.title)
                                                : (track ? track->performer : sheet_.performer);
        field = latin1_ ? Latin1ToUtf8(value) : std::move(value);
    }

    CueSheet sheet_;
    Problem error_{Failure::Malformed, ""};
    Notes warnings_;
    std::string firstUnknown_;  // what the first unknown line says, for a text that is no sheet
    int line_ = 0;
    // The latest INDEX of any track, kept as a copy because a pointer into a track's indexes could
    // dangle when the vectors grow.
    std::optional<CueIndex> lastIndex_;
    bool latin1_ = false;  // the sheet's texts are Latin-1, to be given in UTF-8
    std::string wide_;     // a UTF-16 sheet's text, in UTF-8
};

}  // namespace

const CueIndex& CueTrack::start() const {
    // `indexes` must not be empty, or front() is undefined; finishTrack() ensures this for parsed
    // tracks. With indexes 0 and 1 the result is 1, with 0 and 2 it is 0.
    const auto one = std::find_if(indexes.begin(), indexes.end(),
                                  [](const CueIndex& i) { return i.number == 1; });
    return one != indexes.end() ? *one : indexes.front();
}

Outcome<CueSheet> ParseCueSheet(std::string_view text) {
    return Parser().run(text);
}

}  // namespace vantor
