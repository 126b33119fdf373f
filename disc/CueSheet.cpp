#include "disc/CueSheet.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "disc/DiscSource.h"
#include "disc/MsfText.h"

namespace vantor {

namespace {

std::string Upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Splits a line into words; a double-quoted text is one word without its quotes. nullopt when a
// quote is not closed.
std::optional<std::vector<std::string>> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !IsSpace(line[end])) {
            ++end;
        }
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

std::optional<int> SmallNumber(std::string_view text, int max) {
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > max) {
        return std::nullopt;
    }
    return value;
}

// "mm:ss:ff" (minutes may have up to four digits) as frames.
std::optional<std::int64_t> Time(std::string_view text) {
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const auto minutes = SmallNumber(text.substr(0, first), 9999);
    const auto seconds = SmallNumber(text.substr(first + 1, second - first - 1), 59);
    const auto frames = SmallNumber(text.substr(second + 1), 74);
    if (!minutes || !seconds || !frames || second - first - 1 != 2 ||
        text.size() - second - 1 != 2) {
        return std::nullopt;
    }
    return (static_cast<std::int64_t>(*minutes) * 60 + *seconds) * kFramesPerSecond + *frames;
}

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

class Parser {
public:
    CueSheetParse run(std::string_view text) {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            text.remove_prefix(3);
        }
        int lineNumber = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (!handleLine(line, ++lineNumber)) {
                return {std::nullopt, error_};
            }
        }
        if (!finishTrack()) {
            return {std::nullopt, error_};
        }
        if (sheet_.tracks.empty()) {
            return {std::nullopt, {0, "the sheet has no TRACK"}};
        }
        return {std::move(sheet_), {}};
    }

private:
    bool fail(std::string message) {
        error_ = {line_, std::move(message)};
        return false;
    }

    bool handleLine(std::string_view text, int lineNumber) {
        line_ = lineNumber;
        auto words = Words(text);
        if (!words) {
            return fail("a quote is not closed");
        }
        if (words->empty()) {
            return true;
        }
        const std::string keyword = Upper(words->front());
        std::vector<std::string> args(words->begin() + 1, words->end());
        if (keyword == "REM" || keyword == "CDTEXTFILE") {
            return true;
        }
        if (keyword == "FILE") {
            return file(args);
        }
        if (keyword == "TRACK") {
            return track(args);
        }
        if (keyword == "INDEX") {
            return index(args);
        }
        if (keyword == "PREGAP" || keyword == "POSTGAP") {
            return gap(keyword, args);
        }
        if (keyword == "TITLE" || keyword == "PERFORMER" || keyword == "SONGWRITER") {
            return text_(keyword, args);
        }
        if (keyword == "CATALOG") {
            if (args.size() != 1) {
                return fail("CATALOG needs one number");
            }
            sheet_.catalog = args[0];
            return true;
        }
        if (keyword == "ISRC") {
            if (args.size() != 1) {
                return fail("ISRC needs one code");
            }
            if (CueTrack* track = current()) {
                track->isrc = args[0];
            }
            return true;
        }
        if (keyword == "FLAGS") {
            return true;  // copy, emphasis and channel flags do not change the sound we play
        }
        return fail("unknown keyword \"" + words->front() + "\"");
    }

    CueTrack* current() { return sheet_.tracks.empty() ? nullptr : &sheet_.tracks.back(); }

    bool file(const std::vector<std::string>& args) {
        if (args.size() < 2) {
            return fail("FILE needs a name and a type");
        }
        const std::string type = Upper(args.back());
        CueFile file;
        file.line = line_;
        // A name with spaces written without quotes is still one name.
        for (std::size_t i = 0; i + 1 < args.size(); ++i) {
            file.name += (i ? " " : "") + args[i];
        }
        if (type == "BINARY") {
            file.type = CueFileType::Binary;
        } else if (type == "MOTOROLA") {
            file.type = CueFileType::Motorola;
        } else if (type == "WAVE") {
            file.type = CueFileType::Wave;
        } else {
            return fail("file type " + args.back() + " is not supported (BINARY, MOTOROLA, WAVE)");
        }
        if (file.name.empty()) {
            return fail("FILE needs a name");
        }
        sheet_.files.push_back(std::move(file));
        return true;
    }

    bool track(const std::vector<std::string>& args) {
        if (sheet_.files.empty()) {
            return fail("TRACK comes before any FILE");
        }
        if (args.size() != 2) {
            return fail("TRACK needs a number and a type");
        }
        const auto number = SmallNumber(args[0], 99);
        if (!number || *number == 0) {
            return fail("track number \"" + args[0] + "\" is not 1 to 99");
        }
        if (!finishTrack()) {
            return false;
        }
        const int expected = static_cast<int>(sheet_.tracks.size()) + 1;
        if (*number != expected) {
            return fail("track " + std::to_string(*number) + " is out of order (expected track " +
                        std::to_string(expected) + ")");
        }
        const std::string type = Upper(args[1]);
        const auto known = std::find_if(std::begin(kTrackTypes), std::end(kTrackTypes),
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
        if (!track) {
            return true;
        }
        const bool hasStart = std::any_of(track->indexes.begin(), track->indexes.end(),
                                          [](const CueIndex& i) { return i.number == 1; });
        if (!hasStart) {
            error_ = {track->line, "track " + std::to_string(track->number) + " has no INDEX 01"};
            return false;
        }
        return true;
    }

    bool index(const std::vector<std::string>& args) {
        CueTrack* track = current();
        if (!track) {
            return fail("INDEX comes before any TRACK");
        }
        if (args.size() != 2) {
            return fail("INDEX needs a number and a time");
        }
        const auto number = SmallNumber(args[0], 99);
        if (!number) {
            return fail("index number \"" + args[0] + "\" is not 0 to 99");
        }
        const auto frame = Time(args[1]);
        if (!frame) {
            return fail("time \"" + args[1] + "\" is not mm:ss:ff");
        }
        if (track->postgap > 0) {
            return fail("INDEX comes after the track's POSTGAP");
        }
        if (track->indexes.empty() ? *number > 1 : *number != track->indexes.back().number + 1) {
            return fail("INDEX " + args[0] + " is out of order");
        }
        const int file = static_cast<int>(sheet_.files.size()) - 1;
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
        if (args.size() != 1) {
            return fail(keyword + " needs a time");
        }
        const auto frames = Time(args[0]);
        if (!frames) {
            return fail("time \"" + args[0] + "\" is not mm:ss:ff");
        }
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

    bool text_(const std::string& keyword, const std::vector<std::string>& args) {
        std::string value;
        for (std::size_t i = 0; i < args.size(); ++i) {
            value += (i ? " " : "") + args[i];
        }
        CueTrack* track = current();
        std::string& field = keyword == "TITLE" ? (track ? track->title : sheet_.title)
                             : keyword == "PERFORMER"
                                 ? (track ? track->performer : sheet_.performer)
                                 : (track ? track->songwriter : sheet_.songwriter);
        field = std::move(value);
        return true;
    }

    CueSheet sheet_;
    CueSheetError error_;
    int line_ = 0;
    std::optional<CueIndex> lastIndex_;
};

}  // namespace

const CueIndex& CueTrack::start() const {
    return *std::find_if(indexes.begin(), indexes.end(),
                         [](const CueIndex& i) { return i.number == 1; });
}

CueSheetParse ParseCueSheet(std::string_view text) {
    return Parser().run(text);
}

}  // namespace vantor
