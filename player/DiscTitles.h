// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vantor {

// A title and who performs it, UTF-8; either may be empty.
struct TitleText {
    std::string title;
    std::string performer;

    bool operator==(const TitleText&) const = default;
};

// What the disc in the drive calls itself and its tracks. Empty for a disc without titles (and
// without a disc), which the player shows exactly as it shows numbers alone.
struct DiscTitles {
    TitleText disc;
    // By the track numbers the device gives the audio tracks (1, 2, 3, ...), as the buttons show.
    std::map<int, TitleText> tracks;
    // A file:// URL of a picture of the disc's front cover; empty when there is none. (Braced, so
    // the aggregate initialisations that leave it out draw no missing-initializer warning.)
    std::string cover{};
    // What the disc source tells beside them, one line each (a guess made for a file an image
    // names), shown under the track in the display's tooltip.
    std::vector<std::string> notes = {};

    // The title of `track`; empty when the disc gives none.
    std::string titleOf(int track) const;
    // Who performs `track`: its own performer, else the disc's; empty when neither is known.
    std::string performerOf(int track) const;

    bool operator==(const DiscTitles&) const = default;
};

// `titles` as the player shows them, whatever gave them: each cleaned by CleanTitle(), so no
// title can carry a control or a direction override to a tooltip, a screen reader or the bus.
DiscTitles CleanTitles(const DiscTitles& titles);

// Where the player learns the titles of the disc in the drive. The device speaks in command texts
// only (its numbers), so titles come this way, read at each scan of the disc, right after the
// scan has talked to the device. User-interface thread.
class TitleReader {
public:
    virtual ~TitleReader() = default;
    virtual DiscTitles read() = 0;
    // The titles of the disc read() last read, as they are now: titles looked up online may have
    // come since. Looks at no disc, so it may be called between scans.
    virtual DiscTitles reread() { return read(); }
};

// For a player whose drive knows no titles.
class NoTitles : public TitleReader {
public:
    DiscTitles read() override { return {}; }
};

inline TitleReader& NoTitleReader() {
    static NoTitles none;
    return none;
}

}  // namespace vantor
