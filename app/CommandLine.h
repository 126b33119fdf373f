// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// What the command line asks for, judged before any window or display exists.
struct CommandLine {
    enum class Action {
        Run,          // start the player
        ShowHelp,     // print HelpText() and exit 0
        ShowVersion,  // print VersionText() and exit 0
        Refuse,       // print `error` and exit kBadCommandLine
    };
    Action action = Action::Run;
    // The drive or image to take as the disc in the drive, as a local path (a device or a file)
    // in the bytes open() takes, whatever their encoding; none: CDAUDIO_DRIVE, or else the
    // system's default drive.
    std::optional<std::string> disc;
    // Why the command line was refused: one line, without the program's name. It quotes the
    // arguments' bytes as given: print it through PrintableText.
    std::string error;
};

inline constexpr int kBadCommandLine = 2;

// `argv` as main receives it, the program's name first. Qt's own options
// (-platform, -style, ...) are let through for QApplication, which takes them out of argv itself.
CommandLine ParseCommandLine(const std::vector<std::string>& argv);

// The disc argument's `bytes` as a local path: a path as given, byte for byte; a file:// URI's
// file, its percent-encoded bytes decoded; or the device of a cdda:// URI (cdda://sr0 and
// cdda:///dev/sr0 are both /dev/sr0). None for any other scheme.
std::optional<std::string> DiscPathOf(const std::string& bytes);

// What --help and --version print, each ending in a line feed.
std::string HelpText();
std::string VersionText();

}  // namespace vantor
