// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "disc/DiscText.h"
#include "disc/DiscToc.h"
#include "lookup/DiscId.h"
#include "lookup/HttpTransport.h"
#include "lookup/LookupTimers.h"
#include "lookup/MusicBrainzAnswer.h"
#include "lookup/TitleCache.h"
#include "lookup/WebClient.h"
#include "settings/Settings.h"

namespace vantor {

// A release the disc may be, for the user to choose from.
struct ReleaseOption {
    std::string releaseId;  // empty for a CD stub
    std::string title;
    std::string artist;
    std::string date;
    std::string country;
    std::string medium;  // "2 of 3"; empty for a release of one medium
    std::string format;
};

// The looked-up titles of one disc.
struct LookedUpTitles {
    std::string discId;
    // By the disc's own track numbers (DiscLayout::discTrackNumbers); empty when the user chose
    // no titles.
    DiscText text;
    // The release the titles are of: a UUID, or empty (a CD stub, or no titles).
    std::string releaseId;
    // A file:// URL of its cached front cover; empty until there is one.
    std::string coverUrl;
    // Every release that matches, the default first.
    std::vector<ReleaseOption> releases;
    // The user chose this release (or no titles) for the disc.
    bool chosenByUser = false;
};

// Titles for a disc that carries none, from MusicBrainz by its disc ID, kept per disc in a cache
// and never in the way: nothing here waits for the network. With lookups off (Settings) it opens
// no connection at all and answers nothing. User-interface thread only; the listener is called
// on it.
class TitleLookup {
public:
    using Listener = std::function<void(const Outcome<LookedUpTitles>&)>;
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // A cached answer older than this is shown, and asked for again behind it.
    static constexpr std::chrono::hours kRefreshAge{24 * 30};

    // `settings` and `messages` (one line for each lookup that did not work out) must outlive
    // the lookup.
    TitleLookup(Settings& settings, TitleCache cache, std::unique_ptr<HttpTransport> transport,
                std::unique_ptr<LookupTimers> timers, WallClock wallClock, std::ostream& messages);
    // The program's: the user's cache folder, QtNetwork, Qt's timers, the standard error stream.
    explicit TitleLookup(Settings& settings);
    ~TitleLookup();
    TitleLookup(const TitleLookup&) = delete;
    TitleLookup& operator=(const TitleLookup&) = delete;

    // "CD-Vantor/<version> ( <contact> )", the contact set when the program is built.
    static std::string UserAgent();

    // Looks up the disc of `toc`, instead of any disc before. `listener` gets the titles each
    // time they change: at once, before lookUp() returns, when the cache has them; then when an
    // answer or a cover arrives. It gets a problem when there are no titles to give (the service
    // does not know the disc, could not be reached, gave nothing that fits); that is said on
    // `messages` too, once. Nothing is asked again for this disc until the next lookUp().
    void lookUp(const DiscToc& toc, Listener listener);
    // The disc is gone: nothing more is said of it.
    void forget();
    // The user's choice for the disc now looked up: a release ID of LookedUpTitles::releases,
    // Settings::kNoTitles, or empty for the default. Kept in the settings; the listener is called
    // with the titles at once.
    void choose(const std::string& releaseId);

    // The titles last given; nullopt before any or after forget().
    const std::optional<LookedUpTitles>& titles() const { return titles_; }

private:
    void fetchAnswer();
    void answered(Outcome<QByteArray> body);
    void publish();
    void fetchCover(const std::string& releaseId);
    void tell(const Outcome<LookedUpTitles>& outcome);
    void say(const std::string& line);

    Settings& settings_;
    TitleCache cache_;
    std::unique_ptr<HttpTransport> transport_;
    std::unique_ptr<LookupTimers> timers_;
    std::unique_ptr<WebClient> client_;
    WallClock wallClock_;
    std::ostream& messages_;

    // The disc looked up.
    std::optional<IdToc> toc_;
    std::string discId_;
    Listener listener_;
    std::optional<MusicBrainzAnswer> answer_;
    std::optional<LookedUpTitles> titles_;
    int answerFetch_ = 0;
    int coverFetch_ = 0;
    std::string coverAsked_;  // the release whose cover is fetched or was given up on
    std::uint64_t disc_ = 0;  // grows at every lookUp() and forget()
    // Disc IDs whose chosen release was said to be missing from the answer.
    std::set<std::string> choiceGoneSaid_;
};

}  // namespace vantor
