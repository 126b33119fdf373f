// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/TitleLookup.h"

#include <QUrl>
#include <iostream>
#include <utility>

#include "lookup/ReleaseChoice.h"

namespace vantor {

namespace {

// Finds titles and a cover for one disc at a time, from the cache first and then from the web.
// lookUp() publishes a cached answer at once and calls fetchAnswer() when that is stale, damaged
// or absent; answered() stores the new answer and publishes again. publish() rebuilds the titles
// from answer_ and the stored choice each time, so choose() and an arriving cover need only call
// it. tell() hands the result to the listener, which may start another lookup from inside that
// call.
QUrl Below(const QUrl& server, const QString& path) {
    QString base = server.toString(QUrl::FullyEncoded);
    while (base.endsWith('/')) {
        base.chop(1);
    }
    // The path brings its own leading slash, which is why the server's are cut. Strict parsing
    // leaves a malformed address invalid instead of mending it, and WebClient then ends the fetch
    // with a problem.
    return QUrl(base + path, QUrl::StrictMode);
}

// Goes by the first bytes alone: the JPEG start marker or the PNG signature. An error page served
// with status 200 is thus not kept as a cover.
bool LooksLikeImage(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xD8\xFF") || bytes.startsWith("\x89PNG\r\n\x1A\n");
}

}  // namespace

// client_ holds on to *transport_ and *timers_. Members are initialised in the order of their
// declaration, so both must stay declared before it.
TitleLookup::TitleLookup(Settings& settings, TitleCache cache,
                         std::unique_ptr<HttpTransport> transport,
                         std::unique_ptr<LookupTimers> timers, WallClock wallClock,
                         std::ostream& messages)
    : settings_(settings),
      cache_(std::move(cache)),
      transport_(std::move(transport)),
      timers_(std::move(timers)),
      client_(std::make_unique<WebClient>(*transport_, *timers_,
                                          QByteArray::fromStdString(UserAgent()))),
      wallClock_(std::move(wallClock)),
      messages_(messages) {}

TitleLookup::TitleLookup(Settings& settings)
    : TitleLookup(settings, TitleCache(TitleCache::DefaultFolder()), QtHttpTransport(),
                  QtLookupTimers(), &std::chrono::system_clock::now, std::cerr) {}

TitleLookup::~TitleLookup() {
    client_.reset();  // before the transport and timers it uses
}

std::string TitleLookup::UserAgent() {
    return std::string("CD-Vantor/") + VANTOR_LOOKUP_VERSION + " ( " + VANTOR_LOOKUP_CONTACT + " )";
}

void TitleLookup::say(const std::string& line) {
    messages_ << "cd-vantor: " << line << '\n';
    messages_.flush();
}

// Also the first step of lookUp(). Cancelled fetches never call back, so an answer for the old
// disc cannot be taken for the new one's. choiceGoneSaid_ is left alone, or the same message would
// come again each time the disc is looked up.
void TitleLookup::forget() {
    ++disc_;
    client_->cancel(answerFetch_);
    client_->cancel(coverFetch_);
    answerFetch_ = coverFetch_ = 0;
    toc_.reset();
    discId_.clear();
    listener_ = nullptr;
    answer_.reset();
    titles_.reset();
    coverAsked_.clear();
}

void TitleLookup::lookUp(const DiscToc& toc, Listener listener) {
    forget();
    if (!settings_.lookup()) {
        return;
    }
    toc_ = IdTocOf(toc);
    if (!toc_) {
        return;
    }
    discId_ = MusicBrainzDiscId(*toc_);
    // Set before the cache is read, since publish() may call it further down.
    listener_ = std::move(listener);
    const Outcome<TitleCache::Entry> cached = cache_.answer(discId_);
    bool fresh = false;
    if (cached) {
        Outcome<MusicBrainzAnswer> read = ReadMusicBrainzAnswer(cached->bytes);
        if (read) {
            answer_ = std::move(read).value();
            // An answer 29 days old is shown and no more; one 31 days old is shown and then
            // fetched anew.
            fresh = wallClock_() - cached->written < kRefreshAge;
            // The listener runs inside publish() and may call lookUp() or forget(), each of which
            // changes disc_. Going on would then fetch a second time for the new disc, or use a
            // toc_ that is gone.
            const std::uint64_t disc = disc_;
            publish();
            if (disc != disc_) {
                return;  // the listener moved on to another disc
            }
        } else {
            say("the cached answer for disc " + discId_ + " is damaged (" + read.reason() +
                "); it is looked up again");
        }
    }
    if (!fresh) {
        fetchAnswer();
    }
}

void TitleLookup::fetchAnswer() {
    // The toc parameter lets the service answer with releases of similar track lengths when it
    // does not know the ID; MatchingMedia sorts those out by length.
    const QUrl url = Below(settings_.musicBrainzServer(),
                           QString::fromStdString("/ws/2/discid/" + discId_ +
                                                  "?toc=" + MusicBrainzTocParameter(*toc_) +
                                                  "&inc=recordings+artist-credits&fmt=json"));
    answerFetch_ = client_->fetch(url, "application/json", TitleCache::kLargestAnswer,
                                  [this](Outcome<QByteArray> body) {
                                      answerFetch_ = 0;
                                      answered(std::move(body));
                                  });
}

void TitleLookup::answered(Outcome<QByteArray> body) {
    // When a cached answer was already published, a failed refresh is only logged, and the
    // listener keeps what it has.
    const bool shown = answer_.has_value();
    if (!body) {
        say("no titles looked up for disc " + discId_ + ": " + body.reason());
        if (!shown) {
            tell(Failed<LookedUpTitles>(body));
        }
        return;
    }
    Outcome<MusicBrainzAnswer> read = ReadMusicBrainzAnswer(*body);
    if (!read) {
        say("no titles looked up for disc " + discId_ + ": the answer is " + read.reason());
        if (!shown) {
            tell(Failed<LookedUpTitles>(read));
        }
        return;
    }
    // Kept only after it has been parsed, so an unreadable answer does not overwrite a good one. A
    // failure to keep it costs only the cache; the titles are still published.
    if (const Status kept = cache_.keepAnswer(discId_, *body); !kept) {
        say("the answer for disc " + discId_ + " is not kept in " + cache_.folder().string() +
            ": " + kept.reason());
    }
    answer_ = std::move(read).value();
    publish();
}

void TitleLookup::publish() {
    // The matches are indices into answer_, which therefore must not change before the titles are
    // built.
    const std::vector<MediumMatch> matches = MatchingMedia(*answer_, discId_, *toc_);
    if (matches.empty()) {
        say("no titles for disc " + discId_ + ": nothing in the answer fits it");
        tell(Problem{Failure::NotFound, "nothing in the answer fits the disc"});
        return;
    }
    LookedUpTitles titles;
    titles.discId = discId_;
    for (const MediumMatch& match : matches) {
        const MusicBrainzRelease& release = answer_->releases[match.release];
        const MusicBrainzMedium& medium = release.media[match.medium];
        titles.releases.push_back({release.id, release.title, release.artist, release.date,
                                   release.country, MediumPosition(release, medium),
                                   medium.format});
    }
    const std::string chosen =
        settings_.chosenRelease(QString::fromStdString(discId_)).toStdString();
    // The choice has three forms: empty takes the first match, kNoTitles takes none but still
    // lists the releases, and an ID takes its release if that is among the matches.
    const MediumMatch* pick = &matches.front();
    if (chosen == Settings::kNoTitles) {
        pick = nullptr;
        titles.chosenByUser = true;
    } else if (!chosen.empty()) {
        const auto found = std::find_if(matches.begin(), matches.end(), [&](const MediumMatch& m) {
            return answer_->releases[m.release].id == chosen;
        });
        if (found != matches.end()) {
            pick = &*found;
            titles.chosenByUser = true;
        } else if (choiceGoneSaid_.insert(discId_).second) {
            say("the release " + chosen + " chosen for disc " + discId_ +
                " is not in the answer any more; the first of the others is used");
        }
    }
    if (pick != nullptr) {
        const MusicBrainzRelease& release = answer_->releases[pick->release];
        titles.text = TitlesOf(release, release.media[pick->medium], *toc_);
        // The ID becomes part of a cache file name and of a web address, so a release without a
        // UUID gets titles but no cover.
        if (IsUuid(release.id)) {
            titles.releaseId = release.id;
            if (release.frontCover) {
                if (cache_.cover(discId_, release.id)) {
                    titles.coverUrl =
                        QUrl::fromLocalFile(
                            QString::fromStdString(cache_.coverPath(discId_, release.id).string()))
                            .toString(QUrl::FullyEncoded)
                            .toStdString();
                } else {
                    // The titles go out now without a cover; the fetch publishes them again once
                    // the cover is in the cache.
                    fetchCover(release.id);
                }
            }
        }
    }
    // Comes last, because the listener may replace answer_ and the rest of the disc's state.
    tell(titles);
}

void TitleLookup::fetchCover(const std::string& releaseId) {
    // Also stops a loop: if a cover was kept but cannot be read back, publish() comes here again
    // and must not fetch it once more.
    if (coverAsked_ == releaseId) {
        return;  // under way, or given up on for this disc
    }
    client_->cancel(coverFetch_);
    coverAsked_ = releaseId;
    const QUrl url = Below(settings_.coverArtServer(),
                           QString::fromStdString("/release/" + releaseId + "/front-250"));
    // The callback holds its own releaseId, so the cover is filed under the release it was asked
    // for. discId_ is still the right one, because forget() cancels the fetch.
    coverFetch_ = client_->fetch(
        url, "image/jpeg, image/png", TitleCache::kLargestCover,
        [this, releaseId](Outcome<QByteArray> body) {
            coverFetch_ = 0;
            if (!body) {
                say("no cover fetched for disc " + discId_ + ": " + body.reason());
                return;
            }
            if (!LooksLikeImage(*body)) {
                say("no cover fetched for disc " + discId_ + ": the answer is no JPEG or PNG");
                return;
            }
            if (const Status kept = cache_.keepCover(discId_, releaseId, *body); !kept) {
                say("the cover for disc " + discId_ + " is not kept: " + kept.reason());
                // Titles carry a cover only as the address of its cached file, so without that
                // file there is nothing new to publish.
                return;
            }
            if (answer_) {
                publish();
            }
        });
}

// titles_ is set before the call, so the listener already finds the new titles in titles(). A
// problem leaves the earlier ones in place.
void TitleLookup::tell(const Outcome<LookedUpTitles>& outcome) {
    if (outcome) {
        titles_ = *outcome;
    }
    if (listener_) {
        Listener listener = listener_;  // the call may replace it
        listener(outcome);
    }
}

void TitleLookup::choose(const std::string& releaseId) {
    if (discId_.empty()) {
        return;
    }
    // Stored first, since publish() reads the choice back from the settings. Without an answer
    // yet, it takes effect when one arrives.
    settings_.setChosenRelease(QString::fromStdString(discId_), QString::fromStdString(releaseId));
    choiceGoneSaid_.erase(discId_);
    if (answer_) {
        publish();
    }
}

}  // namespace vantor
