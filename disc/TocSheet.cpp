// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/TocSheet.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "disc/TextEncoding.h"

namespace vantor {

namespace {

// Far past any disc, and small enough that no sum of them overflows.
constexpr std::size_t kLongestNumber = 12;
// The longest time, 999999:59:74, is 4499999999 blocks: more than 32 bits hold, and far within
// Token::number.
constexpr std::size_t kLongestMinutes = 6;
// How much of an unknown word a refusal quotes.
constexpr std::size_t kQuotedWord = 40;

// Keywords are not told apart here: each is a Word whose text the parser compares. Number and Time
// differ since a bare count and a time have different units later on. End closes the list.
enum class TokenKind { Word, Number, Time, String, Hash, Open, Close, Colon, Comma, End };

// Which of text and number is filled depends on the kind; the marks and End use neither. The line
// is kept for refusals made long after the text was split.
struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;         // a word, or a string's bytes with its escapes undone
    std::int64_t number = 0;  // a number, or a time in blocks
    int line = 0;
};

// A plain range test, so neither the locale nor a negative char matters.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits count, as in MODE1, but a word cannot begin with one: Lexer::run() tests for a digit
// first.
bool IsWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_';
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text.substr(0, kQuotedWord);
    quoted += text.size() > kQuotedWord ? "...\"" : "\"";
    return quoted;
}

std::string AtLine(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// For refusals of a faulty TOC; statements that are understood but not read are reported as
// Failure::Unsupported instead.
Problem Malformed(int line, const std::string& what) {
    return Problem{Failure::Malformed, AtLine(line, what)};
}

// Splits the text into tokens; a problem when a character or a number cannot start one.
class Lexer {
public:
    // The text is only viewed and must outlive the lexer. The tokens own their strings, so they
    // may outlive both.
    explicit Lexer(std::string_view text) : text_(text) {}

    // Returns nullopt when the whole text was split; after a problem, `tokens` holds what came
    // before it. The first character picks the kind of token, and each branch moves at_ past what
    // it takes, so the loop ends.
    std::optional<Problem> run(std::vector<Token>& tokens) {
        while (true) {
            skipBlanks();
            if (at_ >= text_.size()) {
                // Parser::peek() needs this last token: it stops there rather than running past
                // the list, and a refusal at the end of the text still has a line to name.
                tokens.push_back({TokenKind::End, {}, 0, line_});
                return std::nullopt;
            }
            Token token;
            token.line = line_;
            const char c = text_[at_];
            if (c == '"') {
                if (auto problem = string(token)) {
                    return problem;
                }
            } else if (IsDigit(c)) {
                if (auto problem = number(token)) {
                    return problem;
                }
            } else if (IsWordCharacter(c)) {
                const std::size_t from = at_;
                while (at_ < text_.size() && IsWordCharacter(text_[at_])) {
                    ++at_;
                }
                token.kind = TokenKind::Word;
                token.text = text_.substr(from, at_ - from);
            } else {
                static constexpr std::pair<char, TokenKind> kMarks[] = {
                    {'#', TokenKind::Hash},  {'{', TokenKind::Open},  {'}', TokenKind::Close},
                    {':', TokenKind::Colon}, {',', TokenKind::Comma},
                };
                const auto* mark = std::find_if(std::begin(kMarks), std::end(kMarks),
                                                [&](const auto& m) { return m.first == c; });
                if (mark == std::end(kMarks)) {
                    return Malformed(line_, "unexpected character " + Quoted(text_.substr(at_, 1)));
                }
                token.kind = mark->second;
                ++at_;
            }
            tokens.push_back(std::move(token));
        }
    }

private:
    // The one place that counts lines. No other token may contain a line end, strings included, so
    // line_ holds for the whole of the token that follows.
    void skipBlanks() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                ++line_;
                ++at_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
                ++at_;
            } else if (text_.compare(at_, 2, "//") == 0) {
                // Stops at the line end, not behind it, so that the next turn counts the line. A
                // comment on the last line finds none, and the minimum turns npos into the text's
                // size.
                at_ = std::min(text_.find('\n', at_), text_.size());
            } else {
                return;
            }
        }
    }

    std::optional<Problem> string(Token& token) {
        token.kind = TokenKind::String;
        ++at_;
        while (true) {
            // A line end closes nothing, so a forgotten quote is reported on its own line instead
            // of swallowing the statements below it.
            if (at_ >= text_.size() || text_[at_] == '\n') {
                return Malformed(token.line, "a string is not closed");
            }
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return std::nullopt;
            }
            // Two escapes are undone: a quote, and three octal digits. A backslash before anything
            // else stays in the text as it is.
            if (c == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                token.text += '"';
                at_ += 2;
            } else if (c == '\\' && at_ + 3 < text_.size() && isOctal(at_ + 1) &&
                       isOctal(at_ + 2) && isOctal(at_ + 3)) {
                // \351 is 3 * 64 + 5 * 8 + 1 = 233, the byte E9. Three octal digits reach 511, so
                // the mask keeps the low eight bits: \401 gives 1.
                const int value = (text_[at_ + 1] - '0') * 64 + (text_[at_ + 2] - '0') * 8 +
                                  (text_[at_ + 3] - '0');
                token.text += static_cast<char>(value & 0xFF);
                at_ += 4;
            } else {
                token.text += c;
                ++at_;
            }
        }
    }

    // Reads without a bounds check; string() makes sure of at_ + 3 first.
    bool isOctal(std::size_t i) const { return text_[i] >= '0' && text_[i] <= '7'; }

    // A run of digits, or three of them joined by colons: a time.
    std::optional<Problem> number(Token& token) {
        std::vector<std::string_view> fields;
        while (true) {
            const std::size_t from = at_;
            while (at_ < text_.size() && IsDigit(text_[at_])) {
                ++at_;
            }
            fields.push_back(text_.substr(from, at_ - from));
            // A colon joins two fields only when a digit follows at once, and at most twice. In a
            // LANGUAGE_MAP, "0 : 9" therefore comes out as a number, a colon and a number.
            if (fields.size() < 3 && at_ + 1 < text_.size() && text_[at_] == ':' &&
                IsDigit(text_[at_ + 1])) {
                ++at_;
                continue;
            }
            break;
        }
        // Without this, "12abc" would split into a number and a word.
        if (at_ < text_.size() && IsWordCharacter(text_[at_])) {
            return Malformed(
                line_, "unexpected character " + Quoted(text_.substr(at_, 1)) + " after a number");
        }
        // Does not look for overflow: the callers below check the number of digits first. That
        // count includes leading zeros.
        const auto value = [](std::string_view digits) {
            std::int64_t v = 0;
            for (const char d : digits) {
                v = v * 10 + (d - '0');
            }
            return v;
        };
        if (fields.size() == 1) {
            if (fields[0].size() > kLongestNumber) {
                return Malformed(line_, "number " + Quoted(fields[0]) + " is too large");
            }
            token.kind = TokenKind::Number;
            token.number = value(fields[0]);
            return std::nullopt;
        }
        // Two fields are neither a number nor a time. More than three cannot occur, as the loop
        // above stops joining there.
        if (fields.size() != 3) {
            return Malformed(line_, "a time needs minutes, seconds and frames (mm:ss:ff)");
        }
        const std::string time =
            std::string(fields[0]) + ":" + std::string(fields[1]) + ":" + std::string(fields[2]);
        if (fields[0].size() > kLongestMinutes || fields[1].size() > kLongestNumber ||
            fields[2].size() > kLongestNumber) {
            return Malformed(line_, "time " + Quoted(time) + " is too large");
        }
        const std::int64_t seconds = value(fields[1]);
        const std::int64_t frames = value(fields[2]);
        if (seconds >= 60) {
            return Malformed(line_, "time " + Quoted(time) + " has 60 seconds or more");
        }
        if (frames >= 75) {
            return Malformed(line_, "time " + Quoted(time) + " has 75 frames or more");
        }
        token.kind = TokenKind::Time;
        // At 75 frames a second, 02:30:10 is (2 * 60 + 30) * 75 + 10 = 11260 blocks.
        token.number = (value(fields[0]) * 60 + seconds) * 75 + frames;
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// Ties a mode's keyword to its value and to the bytes that one block takes in a file, sub-channel
// data not counted.
struct ModeName {
    const char* name;
    TocTrackMode mode;
    int blockBytes;
};

// TocBlockBytes() and TocModeName() use the row they find without a check, so a mode added to
// TocTrackMode needs a row here. The order of the rows does not matter, because names are compared
// whole.
constexpr ModeName kModes[] = {
    {"AUDIO", TocTrackMode::Audio, 2352},
    {"MODE1", TocTrackMode::Mode1, 2048},
    {"MODE1_RAW", TocTrackMode::Mode1Raw, 2352},
    {"MODE2", TocTrackMode::Mode2, 2336},
    {"MODE2_RAW", TocTrackMode::Mode2Raw, 2352},
    {"MODE2_FORM1", TocTrackMode::Mode2Form1, 2048},
    {"MODE2_FORM2", TocTrackMode::Mode2Form2, 2324},
    {"MODE2_FORM_MIX", TocTrackMode::Mode2FormMix, 2336},
};

// The items language() accepts. It keeps the values of TITLE and PERFORMER and looks at the first
// byte of SIZE_INFO; the others are checked for form and passed over.
constexpr std::string_view kCdTextItems[] = {
    "TITLE", "PERFORMER", "SONGWRITER", "COMPOSER", "ARRANGER", "MESSAGE",   "DISC_ID",
    "GENRE", "TOC_INFO1", "TOC_INFO2",  "UPC_EAN",  "ISRC",     "SIZE_INFO",
};

// What one CD_TEXT block says of the first language's texts, before they are decoded.
struct CdTextEntry {
    std::string title;
    std::string performer;
};

bool IsUpperOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || IsDigit(c);
}

// Five capitals or digits, then seven digits, as in XXABC0012345. Small letters and hyphens are
// refused.
bool IsIsrc(std::string_view code) {
    if (code.size() != 12) {
        return false;
    }
    for (std::size_t i = 0; i < 12; ++i) {
        if (i < 5 ? !IsUpperOrDigit(code[i]) : !IsDigit(code[i])) {
            return false;
        }
    }
    return true;
}

// Reads the tokens from front to back, looking one token ahead, with a method for each part of the
// grammar. The methods that return an optional Problem give nullopt on success, and the first
// problem ends the parse. CD_TEXT is kept apart from sheet_, in disc_ and trackTexts_, since a
// later block can still void it; finish() puts it into the tracks.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    Outcome<TocSheet> run(bool textIsUtf8) {
        if (auto problem = header()) {
            return *problem;
        }
        // A TOC needs at least one track. Unknown words were refused in header(), so what fails
        // here is the end of the text or a token that is no word.
        if (!isWord("TRACK")) {
            return expected("TRACK");
        }
        while (isWord("TRACK")) {
            if (auto problem = track()) {
                return *problem;
            }
        }
        // track() stops at the first token it has no use for. Anything but the end is refused
        // here, such as a FILE behind an INDEX.
        if (peek().kind != TokenKind::End) {
            return expected("TRACK, INDEX or a track's contents");
        }
        Outcome<TocSheet> result = finish(textIsUtf8);
        // finish() makes the result, so the notes gathered during the parse can be attached only
        // afterwards.
        for (const Note& note : notes_) {
            result.note(note.text, note.line);
        }
        return result;
    }

private:
    // Stays on the last token, End, however often it is taken; the list must therefore not be
    // empty.
    const Token& peek() const { return tokens_[std::min(at_, tokens_.size() - 1)]; }
    // The reference points into tokens_, which does not change during the parse, so it stays good
    // after the position has moved on.
    const Token& take() {
        const Token& token = peek();
        at_ = std::min(at_ + 1, tokens_.size() - 1);
        return token;
    }
    // The kind counts as well as the text: a quoted "TRACK" is a string and no keyword.
    bool isWord(std::string_view word) const {
        return peek().kind == TokenKind::Word && peek().text == word;
    }
    // Takes nothing unless the word matches, so a chain of these can try one keyword after
    // another.
    bool takeWord(std::string_view word) {
        if (isWord(word)) {
            take();
            return true;
        }
        return false;
    }

    // A refusal at the next token, naming what it is and what would have fitted.
    Problem expected(const std::string& what) const {
        const Token& token = peek();
        std::string found;
        switch (token.kind) {
            case TokenKind::End:
                return Malformed(token.line, "the TOC ends where " + what + " should follow");
            case TokenKind::Word:
                found = Quoted(token.text);
                break;
            case TokenKind::Number:
                found = "the number " + std::to_string(token.number);
                break;
            case TokenKind::Time:
                found = "a time";
                break;
            case TokenKind::String:
                found = "the string " + Quoted(token.text);
                break;
            // The marks: #, braces, colon and comma.
            default:
                found = "a mark";
                break;
        }
        return Malformed(token.line, found + " where " + what + " should be");
    }

    // Takes the disc's statements in any order; one that is repeated replaces the earlier value.
    // It ends at TRACK or at a token that is no word, and leaves the latter for run() to refuse.
    std::optional<Problem> header() {
        while (true) {
            if (takeWord("CD_DA")) {
                sheet_.type = TocDiscType::CdDa;
            } else if (takeWord("CD_ROM")) {
                sheet_.type = TocDiscType::CdRom;
            } else if (takeWord("CD_ROM_XA")) {
                sheet_.type = TocDiscType::CdRomXa;
            } else if (isWord("CATALOG")) {
                // Remembered before the position moves on, so that a bad number is reported on the
                // line of its CATALOG.
                const int line = take().line;
                if (peek().kind != TokenKind::String) {
                    return expected("CATALOG's number in quotes");
                }
                const std::string& number = take().text;
                // Length and digits are all that is checked.
                if (number.size() != 13 || !std::all_of(number.begin(), number.end(), IsDigit)) {
                    return Malformed(line, "CATALOG " + Quoted(number) + " is not 13 digits");
                }
                sheet_.catalog = number;
            } else if (takeWord("FIRST_TRACK_NO")) {
                if (peek().kind != TokenKind::Number || peek().number < 1 || peek().number > 99) {
                    return expected("a track number from 1 to 99");
                }
                sheet_.firstTrack = static_cast<int>(take().number);
            } else if (isWord("CD_TEXT")) {
                // The disc's block is read ahead of the tracks, so a character code it declares is
                // known by the time their texts come.
                if (auto problem = cdText(disc_)) {
                    return problem;
                }
            } else {
                if (peek().kind == TokenKind::Word && !isWord("TRACK")) {
                    return unknown();
                }
                return std::nullopt;
            }
        }
    }

    // To be called only at a word, whose text it quotes.
    Problem unknown() const {
        return Problem{Failure::Malformed,
                       AtLine(peek().line, Quoted(peek().text) + " is not a TOC keyword here")};
    }

    // The order is fixed: mode, sub-channel, flags, CD_TEXT, PREGAP, contents, INDEX. A part out
    // of its place is not recognised there and leads to a refusal further on. The track joins
    // sheet_ only once all of it has been read.
    std::optional<Problem> track() {
        TocTrack track;
        track.line = take().line;
        const auto* mode =
            peek().kind == TokenKind::Word
                ? std::find_if(std::begin(kModes), std::end(kModes),
                               [&](const ModeName& m) { return peek().text == m.name; })
                : std::end(kModes);
        if (mode == std::end(kModes)) {
            return expected(
                "a track mode (AUDIO, MODE1, MODE1_RAW, MODE2, MODE2_RAW, "
                "MODE2_FORM1, MODE2_FORM2, MODE2_FORM_MIX)");
        }
        take();
        track.mode = mode->mode;
        if (isWord("RW") || isWord("RW_RAW")) {
            const int line = take().line;
            if (track.audio()) {
                return Problem{Failure::Unsupported,
                               AtLine(line, "sub-channel data in an audio track is not read")};
            }
            // RW and RW_RAW come to the same here: either adds 96 bytes to each block in
            // TocBlockBytes().
            track.subChannel = true;
        }
        if (auto problem = flags(track)) {
            return problem;
        }
        CdTextEntry text;
        if (isWord("CD_TEXT")) {
            if (auto problem = cdText(text)) {
                return problem;
            }
        }
        // Added even when the track has no CD_TEXT, as finish() finds a track's texts by its
        // position. It is added after cdText(), so the clearing in language() reaches the earlier
        // tracks' entries and not this one.
        trackTexts_.push_back(std::move(text));
        if (isWord("PREGAP")) {
            const int line = take().line;
            if (peek().kind != TokenKind::Time) {
                return expected("PREGAP's time (mm:ss:ff)");
            }
            const std::int64_t blocks = take().number;
            if (blocks == 0) {
                return Malformed(line, "PREGAP has no length");
            }
            TocPiece gap;
            // A pregap becomes the track's first piece. Its kind has to suit the track: Fits()
            // treats SILENCE as samples, so an audio track with a PREGAP takes no DATAFILE after
            // it, while in a data track ZERO and DATAFILE go together.
            gap.kind = track.audio() ? TocPieceKind::Silence : TocPieceKind::Zero;
            gap.length = TocAmount{blocks, true};
            gap.line = line;
            track.pieces.push_back(gap);
            // The track starts behind this one piece. Having a value here also makes start()
            // refuse a START further down.
            track.startAfter = 1;
            track.startLine = line;
        }
        if (auto problem = contents(track)) {
            return problem;
        }
        while (isWord("INDEX")) {
            const int line = take().line;
            if (peek().kind != TokenKind::Time) {
                return expected("INDEX's time (mm:ss:ff)");
            }
            const std::int64_t blocks = take().number;
            // Times count from the track's start, where index 1 already lies. Whether an index
            // falls past the end is known only once the files' sizes are, so BuildTocImage()
            // checks that.
            if (blocks == 0) {
                return Malformed(line, "INDEX at the start of the track");
            }
            track.indexes.push_back(blocks);
            // Kept in step with indexes, so that a later refusal can name the line of the index it
            // concerns.
            track.indexLines.push_back(line);
        }
        sheet_.tracks.push_back(std::move(track));
        return std::nullopt;
    }

    // Flags come in any order, and of contradictory ones the last counts: COPY followed by NO COPY
    // leaves copy false. The first word that is no flag ends the list and is left in place.
    std::optional<Problem> flags(TocTrack& track) {
        while (true) {
            if (isWord("NO")) {
                take();
                if (takeWord("COPY")) {
                    track.copy = false;
                } else if (takeWord("PRE_EMPHASIS")) {
                    track.preEmphasis = false;
                } else {
                    return expected("COPY or PRE_EMPHASIS");
                }
            } else if (takeWord("COPY")) {
                track.copy = true;
            } else if (takeWord("PRE_EMPHASIS")) {
                track.preEmphasis = true;
            } else if (takeWord("TWO_CHANNEL_AUDIO")) {
                track.fourChannel = false;
            } else if (takeWord("FOUR_CHANNEL_AUDIO")) {
                track.fourChannel = true;
            } else if (isWord("ISRC")) {
                const int line = take().line;
                if (peek().kind != TokenKind::String) {
                    return expected("ISRC's code in quotes");
                }
                const std::string& code = take().text;
                if (!IsIsrc(code)) {
                    return Malformed(line, "ISRC " + Quoted(code) +
                                               " is not of the form CCOOOYYSSSSS (country and "
                                               "owner in capitals or digits, year and serial in "
                                               "digits)");
                }
                track.isrc = code;
            } else {
                return std::nullopt;
            }
        }
    }

    // The track's FILE, DATAFILE, SILENCE, ZERO and START statements, in order.
    std::optional<Problem> contents(TocTrack& track) {
        // Set by data statements alone: neither a PREGAP nor a START makes a track.
        bool any = false;
        while (true) {
            if (isWord("START")) {
                if (auto problem = start(track)) {
                    return problem;
                }
                continue;
            }
            if (isWord("END")) {
                return Problem{Failure::Unsupported,
                               AtLine(peek().line,
                                      "END is not read (a TOC marks a track's end "
                                      "by the next TRACK)")};
            }
            if (isWord("FIFO")) {
                return Problem{Failure::Unsupported,
                               AtLine(peek().line, "FIFO is not read (no pipe is read)")};
            }
            TocPiece piece;
            bool found = false;
            // `found` tells the two quiet outcomes apart: a piece was read, or the next token
            // starts none and the contents are over.
            if (auto problem = dataStatement(piece, found)) {
                return problem;
            }
            if (!found) {
                break;
            }
            // Asked before the piece is added, since it is compared with those already in the
            // track.
            if (auto problem = Fits(track, piece)) {
                return problem;
            }
            track.pieces.push_back(piece);
            any = true;
        }
        if (!any) {
            return expected("FILE, DATAFILE, SILENCE or ZERO");
        }
        // Words are refused here, with the word quoted. Other tokens pass through, and run()
        // refuses them.
        if (peek().kind == TokenKind::Word && !isWord("TRACK") && !isWord("INDEX")) {
            return unknown();
        }
        return std::nullopt;
    }

    // One FILE, AUDIOFILE, DATAFILE, SILENCE or ZERO statement; `found` false when the next
    // token starts none.
    std::optional<Problem> dataStatement(TocPiece& piece, bool& found) {
        piece.line = peek().line;
        // Both keywords give the same kind of piece.
        if (takeWord("FILE") || takeWord("AUDIOFILE")) {
            piece.kind = TocPieceKind::File;
            if (auto problem = fileName(piece)) {
                return problem;
            }
            if (takeWord("SWAP")) {
                piece.swap = true;
            }
            if (auto problem = offset(piece)) {
                return problem;
            }
            // The first amount is the start and must be there; the second is the length and may be
            // missing. FILE "a.wav" 0 00:10:00 starts at sample 0 and takes 750 blocks.
            const auto first = amount();
            if (!first) {
                return expected("the start in the file (samples or mm:ss:ff)");
            }
            piece.start = *first;
            piece.length = amount();
        } else if (takeWord("DATAFILE")) {
            piece.kind = TocPieceKind::DataFile;
            if (auto problem = fileName(piece)) {
                return problem;
            }
            if (auto problem = offset(piece)) {
                return problem;
            }
            // A DATAFILE has no start, so its one amount is the length: DATAFILE "a.bin" #2048
            // 4096 takes 4096 bytes from byte 2048 on.
            piece.length = amount();
        } else if (takeWord("SILENCE") || takeWord("ZERO")) {
            // The keyword has been taken by now, so it is the token just behind the position.
            const bool silence = tokens_[at_ - 1].text == "SILENCE";
            piece.kind = silence ? TocPieceKind::Silence : TocPieceKind::Zero;
            piece.length = amount();
            if (!piece.length) {
                return expected(std::string(silence ? "SILENCE" : "ZERO") +
                                "'s length (a number or mm:ss:ff)");
            }
            // For a file, a length of 0 means all the rest. Silence has no rest to take, so 0 is
            // refused.
            if (piece.length->count == 0) {
                return Malformed(piece.line,
                                 std::string(silence ? "SILENCE" : "ZERO") + " has no length");
            }
        } else {
            return std::nullopt;
        }
        found = true;
        return std::nullopt;
    }

    std::optional<Problem> start(TocTrack& track) {
        const int line = take().line;
        // Tests whether a value is present, not what it is: a START ahead of the first piece
        // stores 0 and still counts as given. A PREGAP counts too.
        if (track.startAfter || track.startAt) {
            return Malformed(line, "the track's start (the end of its pregap) is given twice");
        }
        track.startLine = line;
        // With a time, the start is fixed in blocks from the track's beginning. Without one it
        // lies behind the pieces read so far, and its block is worked out when the track is laid
        // out.
        if (peek().kind == TokenKind::Time) {
            track.startAt = take().number;
        } else {
            track.startAfter = track.pieces.size();
        }
        return std::nullopt;
    }

    // Whether a piece may go in the track, by the rules cdrdao keeps: sound in audio tracks
    // only, and an audio track made of samples or of bytes, not both.
    static std::optional<Problem> Fits(const TocTrack& track, const TocPiece& piece) {
        // These two count in samples, DATAFILE and ZERO in bytes.
        const bool samples =
            piece.kind == TocPieceKind::File || piece.kind == TocPieceKind::Silence;
        if (!track.audio() && samples) {
            return Malformed(piece.line,
                             std::string(piece.kind == TocPieceKind::File ? "FILE" : "SILENCE") +
                                 " in a data track (DATAFILE and ZERO are for data)");
        }
        if (track.audio()) {
            // The piece made from a PREGAP is among these, though it was added without passing
            // through here.
            for (const TocPiece& earlier : track.pieces) {
                const bool earlierSamples =
                    earlier.kind == TocPieceKind::File || earlier.kind == TocPieceKind::Silence;
                if (earlierSamples != samples) {
                    return Malformed(piece.line,
                                     "FILE, SILENCE or PREGAP mixed with DATAFILE or ZERO in one "
                                     "track");
                }
            }
        }
        return std::nullopt;
    }

    std::optional<Problem> fileName(TocPiece& piece) {
        if (peek().kind != TokenKind::String) {
            return expected("a file name in quotes");
        }
        const Token& name = take();
        if (name.text == "-") {
            return Problem{
                Failure::Unsupported,
                AtLine(name.line, "\"-\" (standard input) is not read (no pipe is read)")};
        }
        if (name.text.empty()) {
            return Malformed(name.line, "a file with no name");
        }
        // A file named again shares the first entry, so sheet_.files lists it once and its size is
        // needed once. Names are compared byte for byte.
        const auto known = std::find_if(sheet_.files.begin(), sheet_.files.end(),
                                        [&](const TocFile& f) { return f.name == name.text; });
        if (known != sheet_.files.end()) {
            piece.file = static_cast<int>(known - sheet_.files.begin());
            return std::nullopt;
        }
        TocFile file;
        file.name = name.text;
        // The last four characters, or all of a shorter name, so substr() never starts past the
        // end. In small letters, "take.WAV" counts as a WAVE file; any other ending means raw
        // samples.
        std::string ending = name.text.substr(name.text.size() >= 4 ? name.text.size() - 4 : 0);
        std::transform(ending.begin(), ending.end(), ending.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        file.wave = ending == ".wav";
        file.line = name.line;
        piece.file = static_cast<int>(sheet_.files.size());
        sheet_.files.push_back(std::move(file));
        return std::nullopt;
    }

    // The offset is optional: without a # nothing is taken and piece.offset stays as it was.
    std::optional<Problem> offset(TocPiece& piece) {
        if (peek().kind != TokenKind::Hash) {
            return std::nullopt;
        }
        take();
        if (peek().kind != TokenKind::Number) {
            return expected("a byte offset after #");
        }
        piece.offset = take().number;
        return std::nullopt;
    }

    // The flag says whether the count is in blocks. What a bare number counts, samples or bytes,
    // depends on the piece, and the layout decides it. With neither a number nor a time next,
    // nothing is taken.
    std::optional<TocAmount> amount() {
        if (peek().kind == TokenKind::Number) {
            return TocAmount{take().number, false};
        }
        if (peek().kind == TokenKind::Time) {
            return TocAmount{take().number, true};
        }
        return std::nullopt;
    }

    // CD_TEXT { LANGUAGE_MAP { n : code ... } LANGUAGE n { ITEM value ... } ... }
    std::optional<Problem> cdText(CdTextEntry& entry) {
        // Takes the word CD_TEXT itself, so callers test for it with isWord() and leave it in
        // place.
        take();
        if (peek().kind != TokenKind::Open) {
            return expected("{ after CD_TEXT");
        }
        take();
        // The end of the text cannot keep this going: End is neither of the two words, and is
        // refused.
        while (peek().kind != TokenKind::Close) {
            if (takeWord("LANGUAGE_MAP")) {
                if (auto problem = languageMap()) {
                    return problem;
                }
            } else if (takeWord("LANGUAGE")) {
                if (auto problem = language(entry)) {
                    return problem;
                }
            } else {
                return expected("LANGUAGE_MAP, LANGUAGE or }");
            }
        }
        take();
        return std::nullopt;
    }

    // The map is checked for form and then dropped: languages are told apart by their number, and
    // no code is stored.
    std::optional<Problem> languageMap() {
        if (peek().kind != TokenKind::Open) {
            return expected("{ after LANGUAGE_MAP");
        }
        take();
        while (peek().kind == TokenKind::Number) {
            take();
            if (peek().kind != TokenKind::Colon) {
                return expected(": in LANGUAGE_MAP");
            }
            take();
            if (!(peek().kind == TokenKind::Number && peek().number <= 255) && !isWord("EN")) {
                return expected("a language code (0 to 255, or EN)");
            }
            take();
        }
        if (peek().kind != TokenKind::Close) {
            return expected("} after LANGUAGE_MAP's entries");
        }
        take();
        return std::nullopt;
    }

    // Reads one language's block into `texts` and hands it to `entry` only if it proves to be the
    // lowest language read so far. A higher one is still checked in full, so a mistake in it is
    // refused all the same.
    std::optional<Problem> language(CdTextEntry& entry) {
        if (peek().kind != TokenKind::Number || peek().number > 7) {
            return expected("a language number from 0 to 7");
        }
        const int number = static_cast<int>(take().number);
        if (peek().kind != TokenKind::Open) {
            return expected("{ after LANGUAGE's number");
        }
        take();
        CdTextEntry texts;
        std::optional<int> characterCode;
        while (peek().kind == TokenKind::Word) {
            const std::string item = take().text;
            if (std::find(std::begin(kCdTextItems), std::end(kCdTextItems), item) ==
                std::end(kCdTextItems)) {
                return Problem{Failure::Malformed, AtLine(tokens_[at_ - 1].line,
                                                          Quoted(item) + " is not a CD_TEXT item")};
            }
            std::string value;
            if (peek().kind == TokenKind::String) {
                value = take().text;
            } else if (peek().kind == TokenKind::Open) {
                // An item may be given as bytes instead of a string. In SIZE_INFO the first byte
                // is the character code that decides below whether the language is read.
                std::vector<int> bytes;
                if (auto problem = binary(bytes)) {
                    return problem;
                }
                if (item == "SIZE_INFO" && !bytes.empty()) {
                    characterCode = bytes.front();
                }
                // The text ends at the first zero byte: { 84, 0, 85 } gives "T".
                for (const int b : bytes) {
                    if (b == 0) {
                        break;
                    }
                    value += static_cast<char>(b);
                }
            } else {
                return expected("a string or { bytes } for " + item);
            }
            if (item == "TITLE") {
                texts.title = value;
            } else if (item == "PERFORMER") {
                texts.performer = value;
            }
        }
        if (peek().kind != TokenKind::Close) {
            return expected("a CD_TEXT item or }");
        }
        take();
        // A character code the program does not decode: the language's texts are left out, the
        // tracks' too (the disc's block alone says the code).
        if (characterCode && *characterCode != 0x00 && *characterCode != 0x01) {
            notes_.push_back({"CD_TEXT of language " + std::to_string(number) +
                                  " is not in Latin-1 or ASCII, and is not read",
                              tokens_[at_ - 1].line});
            // Remembered for the tracks, whose blocks of this language are then skipped below
            // without another note.
            unread_.push_back(number);
        }
        // Must come before firstLanguage_ is touched: with language 0 left out, language 1 can
        // still become the first.
        if (std::find(unread_.begin(), unread_.end(), number) != unread_.end()) {
            return std::nullopt;
        }
        if (!firstLanguage_ || number < *firstLanguage_) {
            // A lower language seen later: what came before was not the first language's.
            firstLanguage_ = number;
            // If the disc has texts in language 1 alone and a track then brings language 0, the
            // disc's title and the earlier tracks' texts go. Languages are thus not mixed within
            // one sheet.
            disc_ = {};
            for (CdTextEntry& track : trackTexts_) {
                track = {};
            }
        }
        // The first language's texts go into `entry`, which is disc_ or the entry of the track
        // being read; that one is not yet in trackTexts_ and so was not cleared above.
        if (number == *firstLanguage_) {
            entry = std::move(texts);
        }
        return std::nullopt;
    }

    // Takes the opening brace that language() has only looked at. The list may be empty, and may
    // end in a comma, because the loop asks for a number again after each one.
    std::optional<Problem> binary(std::vector<int>& bytes) {
        take();
        while (peek().kind == TokenKind::Number) {
            if (peek().number > 255) {
                return expected("a byte (0 to 255)");
            }
            bytes.push_back(static_cast<int>(take().number));
            if (peek().kind != TokenKind::Comma) {
                break;
            }
            take();
        }
        if (peek().kind != TokenKind::Close) {
            return expected("} after the bytes");
        }
        take();
        return std::nullopt;
    }

    Outcome<TocSheet> finish(bool textIsUtf8) {
        // Applies to titles and performers only; file names keep the bytes they have in the TOC.
        const auto decoded = [&](const std::string& text) {
            return textIsUtf8 ? text : Latin1ToUtf8(text);
        };
        sheet_.title = decoded(disc_.title);
        sheet_.performer = decoded(disc_.performer);
        for (std::size_t t = 0; t < sheet_.tracks.size(); ++t) {
            // The texts of a track read before a lower language turned up are cleared, so the
            // entry that stays is always the first language's.
            sheet_.tracks[t].title = decoded(trackTexts_[t].title);
            sheet_.tracks[t].performer = decoded(trackTexts_[t].performer);
        }
        // A member is not moved on return by itself, so without std::move the sheet would be
        // copied.
        return std::move(sheet_);
    }

    // Ends with the lexer's End token, on which peek() and take() rely.
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    TocSheet sheet_;
    CdTextEntry disc_;
    std::vector<CdTextEntry> trackTexts_;  // by track
    // The lowest language read so far, over the disc and its tracks; empty until one is read.
    std::optional<int> firstLanguage_;
    std::vector<int> unread_;  // languages in a character code not read
    Notes notes_;
};

}  // namespace

// MODE1 gives 2048, or 2144 with the sub-channel's 96 bytes. The row is used without a check, so
// the mode must be in kModes.
int TocBlockBytes(TocTrackMode mode, bool subChannel) {
    const auto* known = std::find_if(std::begin(kModes), std::end(kModes),
                                     [&](const ModeName& m) { return m.mode == mode; });
    return known->blockBytes + (subChannel ? 96 : 0);
}

// The pointer leads to a literal in kModes, so it stays good for the whole run of the program.
const char* TocModeName(TocTrackMode mode) {
    return std::find_if(std::begin(kModes), std::end(kModes),
                        [&](const ModeName& m) { return m.mode == mode; })
        ->name;
}

Outcome<TocSheet> ParseTocSheet(std::string_view text) {
    // A TOC read from UTF-16 comes here as UTF-8, and its texts are taken as they are.
    std::string decoded;
    bool utf8 = false;
    // Without a byte-order mark, `text` stays as it came and finish() takes its titles and
    // performers for Latin-1.
    if (auto wide = Utf16WithBomToUtf8(text)) {
        decoded = std::move(*wide);
        // `text` now views `decoded`, which therefore has to be declared outside this block and
        // live until the lexer is done.
        text = decoded;
        utf8 = true;
    }
    std::vector<Token> tokens;
    if (auto problem = Lexer(text).run(tokens)) {
        return *problem;
    }
    return Parser(std::move(tokens)).run(utf8);
}

}  // namespace vantor
