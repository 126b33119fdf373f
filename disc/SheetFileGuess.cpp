// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/SheetFileGuess.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "disc/ImageFile.h"

namespace vantor {

namespace {

// Compared with an extension already put through Lower(), so each entry must be lower case and
// keep its dot.
constexpr const char* kKnownExtensions[] = {".bin", ".wav", ".flac", ".aif", ".aiff"};

// Changes only A to Z, whatever the locale; the bytes of a UTF-8 character pass through, so "É"
// and "é" stay different.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

// Only ENOENT counts as absence. A dangling link is something there, since lstat() does not follow
// it, and so is a path that fails for another reason, such as permissions: no guess then hides the
// real trouble.
bool NothingThere(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// The names of the entries of `folder` that are not folders, in order.
std::vector<std::string> EntriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code forms, a folder that cannot be read ends the loop instead of throwing,
    // and the names gathered so far, perhaps none, are returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read gives false here, and so is listed.
        if (!it->is_directory(typeError)) {
            names.push_back(it->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

Outcome<std::string> Guessed(const std::filesystem::path& folder, const std::string& named,
                             const std::string& found, const std::string& shownFound) {
    Outcome<std::string> result((folder / found).string());
    result.note("\"" + named + "\" read as \"" + shownFound + "\"");
    return result;
}

}  // namespace

Outcome<std::string> FindSheetFile(const std::string& sheetPath, const std::string& named,
                                   bool oneFile) {
    const std::string exact = PathNamedBy(sheetPath, named);
    if (!NothingThere(exact)) {
        return exact;
    }
    const std::filesystem::path path(exact);
    const std::filesystem::path folder = path.parent_path();
    const std::string last = path.filename().string();
    // The name as written with its last component replaced, to say the guess in the sheet's terms.
    const std::string writtenFolder = std::filesystem::path(named).parent_path().string();
    // For "Audio/CDDA.BIN" and a found "cdda.bin" this gives "Audio/cdda.bin".
    const auto shown = [&](const std::string& name) {
        return writtenFolder.empty() ? name
                                     : (std::filesystem::path(writtenFolder) / name).string();
    };

    if (!NothingThere(folder.string())) {
        std::vector<std::string> sameLetters;
        for (const std::string& entry : EntriesOf(folder)) {
            if (Lower(entry) == Lower(last)) {
                sameLetters.push_back(entry);
            }
        }
        // With both "cdda.bin" and "Cdda.bin" there for "CDDA.BIN", neither is picked, and the
        // search goes on to the sheet's own name.
        if (sameLetters.size() == 1) {
            return Guessed(folder, named, sameLetters.front(), shown(sameLetters.front()));
        }
    }

    if (oneFile) {
        // The "x" is dropped again by parent_path(); it only serves to get the sheet's folder from
        // PathNamedBy().
        const std::filesystem::path own =
            std::filesystem::path(PathNamedBy(sheetPath, "x")).parent_path();
        const std::string base = Lower(std::filesystem::path(sheetPath).stem().string());
        std::vector<std::string> sameBase;
        for (const std::string& entry : EntriesOf(own)) {
            const std::filesystem::path candidate(entry);
            const std::string extension = Lower(candidate.extension().string());
            // For "Album.cue", "ALBUM.Flac" fits, while "album.txt" and "album 2.wav" do not.
            if (Lower(candidate.stem().string()) == base &&
                std::find(std::begin(kKnownExtensions), std::end(kKnownExtensions), extension) !=
                    std::end(kKnownExtensions)) {
                sameBase.push_back(entry);
            }
        }
        // "album.wav" beside "album.flac" is a tie, which ends in NotFound.
        if (sameBase.size() == 1) {
            return Guessed(own, named, sameBase.front(), sameBase.front());
        }
    }
    return Problem{Failure::NotFound, "no such file"};
}

}  // namespace vantor
