// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/remote/DiscChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <utility>

#include "player/remote/RemoteView.h"

namespace vantor {

namespace {

const std::vector<FileFilter> kImageFilters{
    {"CD images and sheets", {"*.cue", "*.toc", "*.nrg", "*.CUE", "*.TOC", "*.NRG"}}};

// Each char goes through unsigned char first: std::tolower is undefined for negative values, which
// bytes of non-ASCII names can be where char is signed.
std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The value of one hex digit in either case, so 'b' and 'B' both give 11; -1 for any other
// character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

// The local path of a file:// URI; nullopt for another scheme, another host or a bad escape.
std::optional<std::string> LocalPathOf(std::string uri) {
    // Lines of a dropped URI list end in CR LF, and a leftover CR would become part of the file
    // name.
    while (!uri.empty() && (uri.back() == '\r' || uri.back() == '\n' || uri.back() == ' ')) {
        uri.pop_back();
    }
    const std::string scheme = "file://";
    if (Lower(uri.substr(0, scheme.size())) != scheme) {
        return std::nullopt;
    }
    std::string rest = uri.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    const std::string host = Lower(rest.substr(0, slash));
    if (!host.empty() && host != "localhost") {
        return std::nullopt;
    }
    std::string path;
    for (std::size_t i = slash; i < rest.size(); ++i) {
        // A bare '?' or '#' starts the query or fragment; one that belongs to the file name
        // arrives escaped, as %3F or %23.
        if (rest[i] == '?' || rest[i] == '#') {
            break;
        }
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        if (i + 2 >= rest.size() || HexDigit(rest[i + 1]) < 0 || HexDigit(rest[i + 2]) < 0) {
            return std::nullopt;
        }
        // For "%20" this is 2 * 16 + 0 = 32, a space. The index then skips both digits, and the
        // loop's own step passes to the next character.
        path += static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
        i += 2;
    }
    // An escaped %00 decodes to a NUL, which would cut the path short wherever it is used as a C
    // string.
    if (path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return path;
}

// Menu captions take a single '&' as the mark of a shortcut key, so each one is doubled: "R&B.cue"
// becomes "R&&B.cue".
std::string MenuText(const std::string& text) {
    std::string caption;
    for (const char c : text) {
        caption += c;
        if (c == '&') {
            caption += '&';
        }
    }
    return caption;
}

// An image name is enough even if the file is gone. Other paths are looked up, following links, so
// a link to a device node counts as a drive, and a path that can't be read is no image.
bool IsImage(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // As the disc is chosen: a regular file or a folder is read as a sheet.
    return IsDiscImageName(path) || std::filesystem::is_regular_file(status) ||
           std::filesystem::is_directory(status);
}

}  // namespace

bool IsDiscImageName(const std::string& path) {
    const std::string extension = Lower(std::filesystem::path(path).extension().string());
    return extension == ".cue" || extension == ".toc" || extension == ".nrg";
}

std::optional<std::string> DroppedImage(const std::vector<std::string>& uris) {
    for (const std::string& uri : uris) {
        if (std::optional<std::string> path = LocalPathOf(uri); path && IsDiscImageName(*path)) {
            return path;
        }
    }
    return std::nullopt;
}

// A disc given at the start wins and is not checked for existence; next comes the remembered drive
// if it is still there. An empty result stands for the default drive.
std::string StartingDisc(const char* given, const DiscMemory& memory, std::ostream& err) {
    if (given && given[0] != '\0') {
        return given;
    }
    std::string kept = memory.drive();
    if (kept.empty()) {
        return {};
    }
    std::error_code error;
    if (std::filesystem::exists(kept, error)) {
        return kept;
    }
    err << "cd-vantor: the drive chosen last, " << kept << ", is gone; playing the default drive"
        << std::endl;
    return {};
}

// The recent list is read through parts_, since the parameter has been moved from by then; parts_
// must therefore stay declared before recent_.
DiscChoice::DiscChoice(Parts parts, std::string inUse)
    : parts_(std::move(parts)), inUse_(std::move(inUse)), recent_(parts_.memory.recent()) {
    if (inUseIsImage()) {
        remember(inUse_);
    }
    parts_.drives.refresh();
    if (std::optional<std::vector<DriveEntry>> list = parts_.drives.take()) {
        drives_ = std::move(*list);
    }
}

// Full speed is restored only if this object had set another one; a drive it never touched is left
// alone.
DiscChoice::~DiscChoice() {
    if (speed_ && *speed_ != kFullSpeed) {
        parts_.disc.setSpeed(kFullSpeed);
    }
}

bool DiscChoice::inUseIsImage() const {
    return IsImage(inUse_);
}

// Puts the path at the front of the recent list and saves it. The path is made absolute and
// normalised first, so from the folder /m both "a.cue" and "x/../a.cue" become "/m/a.cue" and fill
// one entry. If that fails, the path is kept as given.
void DiscChoice::remember(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::string entry = error ? path : absolute.lexically_normal().string();
    std::vector<std::string> kept{entry};
    for (const std::string& old : recent_) {
        if (kept.size() == kRecentDiscs) {
            break;
        }
        // One that has gone is dropped now that the list is saved.
        if (old != entry && std::filesystem::exists(old, error)) {
            kept.push_back(old);
        }
    }
    recent_ = std::move(kept);
    parts_.memory.setRecent(recent_);
}

void DiscChoice::inserted(const std::string& path) {
    parts_.change(path);
    record(path);
}

void DiscChoice::record(const std::string& path) {
    inUse_ = path;
    if (IsImage(path)) {
        remember(path);
    }
}

// The tick follows at once, so a changed disc length leads to the rescan without waiting for the
// timer. The lambda holds the path by reference and must have run before this returns.
void DiscChoice::open(const std::string& path) {
    parts_.run([this, &path] {
        inserted(path);
        parts_.vantor.Timer1Tick();
    });
}

void DiscChoice::openFromDialog() {
    const std::string start = inUseIsImage() ? inUse_ : (recent_.empty() ? "" : recent_.front());
    if (std::optional<std::string> chosen =
            parts_.files.openFiltered(kOpenImageTitle, start, kImageFilters)) {
        open(*chosen);
    }
}

bool DiscChoice::drop(const std::vector<std::string>& uris) {
    const std::optional<std::string> path = DroppedImage(uris);
    if (path) {
        open(*path);
    }
    return path.has_value();
}

void DiscChoice::openRecent(std::size_t index) {
    if (index < recent_.size()) {
        // A copy is passed because remember replaces recent_ on the way, which would leave a
        // reference into the old list dangling.
        open(std::string(recent_[index]));
    }
}

void DiscChoice::pickDrive(std::size_t index) {
    if (index >= drives_.size()) {
        return;
    }
    const std::string path = drives_[index].path;
    // Only a drive picked here is stored for StartingDisc; opening an image leaves the stored
    // drive as it was.
    parts_.memory.setDrive(path);
    open(path);
}

void DiscChoice::eject() {
    if (inUseIsImage()) {
        return;
    }
    // Playback is stopped before the tray moves, and cdstopClick also sets the hold, so the
    // monitor does not go on following the list.
    if (ViewOf(parts_.vantor).status != PlaybackStatus::Stopped) {
        parts_.run([this] { parts_.vantor.cdstopClick(); });
    }
    askSpeed(kFullSpeed);
    const Outcome<TrayMove> moved = parts_.disc.moveTray();
    if (!moved) {
        std::string reason = moved.reason();
        if (!reason.empty()) {
            reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
        }
        parts_.boxes.show(reason, kDefaultTitle);
        return;
    }
    parts_.run([this] { parts_.vantor.Timer1Tick(); });
}

// An empty speed_ is unequal to any number, so the first request always reaches the drive; later
// ones do so only when the speed changes.
void DiscChoice::askSpeed(int speed) {
    if (speed_ != speed) {
        speed_ = speed;
        parts_.disc.setSpeed(speed);
    }
}

// Returns true only when the list of drives differs from the one held. The stored speed is read
// anew on each call, so a new setting takes effect during play.
bool DiscChoice::afterEvent(bool playing) {
    const int wanted = playing ? parts_.memory.speed() : kFullSpeed;
    // The drive is left at its own speed until the player first plays.
    if (playing || speed_) {
        askSpeed(wanted);
    }
    if (parts_.watch.changed()) {
        parts_.drives.refresh();
    }
    // Asked for on every call, not just after a refresh, so a list that becomes ready later is
    // still picked up.
    std::optional<std::vector<DriveEntry>> list = parts_.drives.take();
    if (!list || *list == drives_) {
        return false;
    }
    drives_ = std::move(*list);
    return true;
}

DiscMenus DiscChoice::menus() const {
    DiscMenus menus;
    for (const std::string& path : recent_) {
        std::error_code error;
        menus.recent.push_back({MenuText(path), path, std::filesystem::exists(path, error), false});
    }
    const bool image = inUseIsImage();
    const std::string inUse = inUse_.empty() ? "" : RealDrivePath(inUse_);
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        // While an image is in use no drive is checked; with no path in use the first one is.
        const DriveEntry& drive = drives_[i];
        // libcdio lists its default drive first.
        const bool checked = !image && (inUse.empty() ? i == 0 : drive.path == inUse);
        menus.drives.push_back({MenuText(drive.label()), drive.path, true, checked});
    }
    menus.ejectEnabled = !image;
    return menus;
}

}  // namespace vantor
