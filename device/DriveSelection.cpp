/*
 * Turns a drive path and the machine's sound hardware into the disc source and audio output to
 * play with. Both functions hand back an object whatever they find: a named drive that is missing
 * still yields a CdioDisc, and a sound device that cannot be opened yields a silent output, with
 * the reason on standard error.
 */
#include "device/DriveSelection.h"

#include <atomic>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "device/CdioDisc.h"
#include "device/CountingAudioOutput.h"
#include "device/ImageDisc.h"
#include "device/SdlAudioOutput.h"

namespace vantor {

namespace {

bool EndsWithCue(std::string_view path) {
    if (path.size() < 4) {
        return false;
    }
    std::string suffix(path.substr(path.size() - 4));
    for (char& c : suffix) {
        // std::tolower is undefined for negative values, which bytes above 127 become where plain
        // char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return suffix == ".cue";
}

}  // namespace

std::unique_ptr<DiscSource> openDiscSource(const char* drive) {
    InstallCdioLogHandler();
    const std::string path = drive ? drive : "";
    if (path.empty()) {
        return std::make_unique<CdioDisc>("");
    }
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // The suffix is tested as well as the file, so a .cue path that does not exist yet becomes an
    // ImageDisc and not a drive.
    if (EndsWithCue(path) || std::filesystem::is_regular_file(status)) {
        return std::make_unique<ImageDisc>(path);
    }
    if (!std::filesystem::exists(status)) {
        std::cerr << "cd-vantor: the drive \"" << path << "\" does not exist; no disc until it does"
                  << std::endl;
    }
    return std::make_unique<CdioDisc>(path);
}

std::unique_ptr<AudioOutput> openAudioOutput(const Clock& clock) {
    std::string error;
    if (auto sound = SdlAudioOutput::Open(error)) {
        return sound;
    }
    static std::atomic<bool> said = false;
    if (!said.exchange(true)) {
        std::cerr << "cd-vantor: no sound device could be opened (" << error
                  << "); playing silently" << std::endl;
    }
    return std::make_unique<CountingAudioOutput>(clock);
}

}  // namespace vantor
