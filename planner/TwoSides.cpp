// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/TwoSides.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "planner/QuickSplit.h"
#include "planner/SongsAfter.h"
#include "planner/SongsLeft.h"
#include "planner/SumBits.h"

namespace vantor {

namespace {

// Rules 4 and 5 for a chosen set of songs: side A as full as it can be while side B still fits,
// then side A's songs first in list order. Nothing when no split of them fits.
std::optional<TwoSides> SplitChosen(std::span<const long long> lengths,
                                    const std::vector<std::size_t>& chosen, long long total,
                                    long long side) {
    const auto range = static_cast<std::size_t>(std::min(side, total));
    const std::size_t width = range + 1;
    const std::size_t words = (width + 63) / 64;
    const std::size_t m = chosen.size();
    // reach row j: the sums that songs j..m-1 of the chosen can make exactly.
    std::vector<SumWord> reach((m + 1) * words, 0);
    reach[m * words] = 1;
    for (std::size_t j = m; j-- > 0;) {
        const auto length = static_cast<std::size_t>(lengths[chosen[j]]);
        const SumWord* after = reach.data() + (j + 1) * words;
        SumWord* row = reach.data() + j * words;
        if (length > range) {
            std::copy(after, after + words, row);
        } else {
            AddSongToSums(after, row, words, length, width);
        }
    }
    std::size_t a = range;
    while (!HasSum(reach.data(), a)) --a;  // 0 is always reached
    if (static_cast<long long>(a) < total - side)
        return std::nullopt;
    TwoSides sides;
    sides.sideA.seconds = static_cast<long long>(a);
    sides.sideB.seconds = total - sides.sideA.seconds;
    for (std::size_t j = 0; j < m; ++j) {
        const auto length = static_cast<std::size_t>(lengths[chosen[j]]);
        if (length <= a && HasSum(reach.data() + (j + 1) * words, a - length)) {
            sides.sideA.songs.push_back(chosen[j]);
            a -= length;
        } else {
            sides.sideB.songs.push_back(chosen[j]);
        }
    }
    return sides;
}

// One pair of sums (a on side A, b on side B) and the best way the songs searched so far reach
// it. The ranks order those ways among all pairs of the same step, higher first in list order:
// by the songs placed (placedRank) and by the songs on side A (sideARank).
struct Pair {
    long long a = 0;
    long long b = 0;
    long long songs = 0;
    std::uint32_t placedRank = 0;
    std::uint32_t sideARank = 0;
    std::int32_t node = -1;  // the last song placed, or -1
};

// A song placed, linked to the one placed before it (earlier in the list).
struct Node {
    std::uint32_t song;
    bool onA;
    std::int32_t earlier;
};

// A way to reach a pair from a pair of the step before: by leaving the song out, or placing it
// on side A or side B.
struct Way {
    long long a, b, songs;
    std::uint32_t fromRank;  // placedRank of the pair it comes from
    std::uint32_t placed;    // 1 when the song is placed
    std::uint32_t fromSideARank;
    std::uint32_t onA;  // 1 when it goes on side A
    std::int32_t fromNode;
};

// The order of ways into the same pair: the rest of the search adds the same to each, so the
// songs so far decide, then the songs placed so far in list order (the earlier songs first, then
// this one), then side A's songs so far.
bool Before(const Way& x, const Way& y) {
    if (x.songs != y.songs)
        return x.songs > y.songs;
    if (x.fromRank != y.fromRank)
        return x.fromRank > y.fromRank;
    if (x.placed != y.placed)
        return x.placed > y.placed;
    if (x.fromSideARank != y.fromSideARank)
        return x.fromSideARank > y.fromSideARank;
    return x.onA > y.onA;
}

// Replaces each key in 0..limit-1 by its rank among the keys present, keeping their order.
// Returns the number of ranks.
std::uint32_t Rank(std::vector<std::uint32_t>& keys, std::size_t limit) {
    std::vector<std::uint32_t> rankOf(limit + 1, 0);
    for (const std::uint32_t key : keys) rankOf[key + 1] = 1;
    for (std::size_t k = 1; k <= limit; ++k) rankOf[k] += rankOf[k - 1];
    for (std::uint32_t& key : keys) key = rankOf[key];
    return rankOf[limit];
}

// The best split found so far, by seconds, then songs, then list order. `a` and `b` follow its
// sums song by song; once it is one of the search's own pairs (all later songs left out) they
// stay. A target alone has no sums to follow until a pair reaches it.
struct Found {
    long long seconds = 0;
    long long songs = 0;
    bool split = false;
    std::vector<Placement> placement;
    long long a = 0;
    long long b = 0;
};

// Whether pair `p`, as a split with the later songs left out, is better than the split found;
// `current` is the pair the split found reaches at this step (none when it is not among them).
bool Beats(const Pair& p, const Found& found, const Pair* current) {
    const long long seconds = p.a + p.b;
    if (seconds != found.seconds)
        return seconds > found.seconds;
    if (p.songs != found.songs)
        return p.songs > found.songs;
    return !found.split || (current != nullptr && p.placedRank > current->placedRank);
}

// The most seconds, and then the most songs, that the ways on from a pair can reach.
struct Reach {
    long long seconds;
    long long songs;
};

// The three streams of ways into the pairs of the next step, each in the order of (a, b) as the
// pairs are: leave the song out, place it on side A (a prefix of the pairs, as they are ordered by
// a first), place it on side B.
class WaysOn {
public:
    WaysOn(const std::vector<Pair>& pairs, long long length, long long side)
        : pairs_(pairs), length_(length), side_(side) {
        skipB();
    }
    // The best way into the smallest pair the streams reach next, valid until the next call;
    // nothing once they are all done.
    const Way* next();

private:
    // The smallest (a, b) among the heads of the streams that have one.
    std::pair<long long, long long> smallestHead(bool hasOut, bool hasA, bool hasB) const;
    void skipB() {
        while (onB_ < pairs_.size() && pairs_[onB_].b + length_ > side_) ++onB_;
    }

    const std::vector<Pair>& pairs_;
    long long length_;
    long long side_;
    std::size_t out_ = 0;
    std::size_t onA_ = 0;
    std::size_t onB_ = 0;
    Way ways_[3]{};
};

// The way into (a, b) from pair `p`, placing the song or not.
Way WayFrom(const Pair& p, long long a, long long b, bool placed, bool sideA) {
    return Way{a,
               b,
               p.songs + (placed ? 1 : 0),
               p.placedRank,
               placed ? 1U : 0U,
               p.sideARank,
               sideA ? 1U : 0U,
               p.node};
}

std::pair<long long, long long> WaysOn::smallestHead(bool hasOut, bool hasA, bool hasB) const {
    long long a = 0;
    long long b = 0;
    bool any = false;
    const auto consider = [&](long long ha, long long hb) {
        if (!any || ha < a || (ha == a && hb < b)) {
            a = ha;
            b = hb;
            any = true;
        }
    };
    if (hasOut)
        consider(pairs_[out_].a, pairs_[out_].b);
    if (hasA)
        consider(pairs_[onA_].a + length_, pairs_[onA_].b);
    if (hasB)
        consider(pairs_[onB_].a, pairs_[onB_].b + length_);
    return {a, b};
}

const Way* WaysOn::next() {
    const bool hasOut = out_ < pairs_.size();
    const bool hasA = onA_ < pairs_.size() && pairs_[onA_].a + length_ <= side_;
    const bool hasB = onB_ < pairs_.size();
    if (!hasOut && !hasA && !hasB)
        return nullptr;
    // Every way into the smallest pair, each stream's head moving on past the one it gives.
    const auto [a, b] = smallestHead(hasOut, hasA, hasB);
    int count = 0;
    if (hasOut && pairs_[out_].a == a && pairs_[out_].b == b)
        ways_[count++] = WayFrom(pairs_[out_++], a, b, false, false);
    if (hasA && pairs_[onA_].a + length_ == a && pairs_[onA_].b == b)
        ways_[count++] = WayFrom(pairs_[onA_++], a, b, true, true);
    if (hasB && pairs_[onB_].a == a && pairs_[onB_].b + length_ == b) {
        ways_[count++] = WayFrom(pairs_[onB_++], a, b, true, false);
        skipB();
    }
    const Way* best = &ways_[0];
    for (int k = 1; k < count; ++k) {
        if (Before(ways_[k], *best))
            best = &ways_[k];
    }
    return best;
}

// What the songs not yet passed can still add to a pair: from the sums of SongsAfter when that
// table could be made, from the lengths left, and the tighter of the two.
class Bounds {
public:
    Bounds(std::span<const long long> fit, long long side)
        : after_(fit, side), left_(fit), side_(side) {}
    void pass(long long length) { left_.remove(length); }
    // What every way on from `way` (song `song` just passed) reaches at most; nothing when that
    // cannot beat the split found.
    std::optional<Reach> from(const Way& way, std::size_t song, const Found& found) const;

private:
    SongsAfter after_;
    SongsLeft left_;
    long long side_;
};

std::optional<Reach> Bounds::from(const Way& way, std::size_t song, const Found& found) const {
    const long long a = way.a;
    const long long b = way.b;
    // Every way on places at most a + b + most seconds and, placing that many, at most
    // way.songs + moreSongs songs.
    long long most = 0;
    long long moreSongs = 0;
    const auto cannotBeat = [&] {
        const long long reach = a + b + most;
        return reach < found.seconds ||
               (reach == found.seconds && way.songs + moreSongs < found.songs);
    };
    bool bounded = false;
    if (!after_.empty()) {
        // Each room takes at most the largest sum the songs left can make that fits it; adding
        // both, the rooms take exactly those sums, so at most the songs that make each.
        const SumWord* sums = after_.sums(song + 1);
        const std::size_t fillA = HighestSumAtMost(sums, static_cast<std::size_t>(side_ - a));
        const std::size_t fillB = HighestSumAtMost(sums, static_cast<std::size_t>(side_ - b));
        const std::int16_t* songs = after_.songs(song + 1);
        most = static_cast<long long>(fillA) + static_cast<long long>(fillB);
        moreSongs = songs[fillA] + songs[fillB];
        bounded = true;
        if (cannotBeat())
            return std::nullopt;
    }
    // The songs left that fit the smaller room can go on either side, those that fit only the
    // larger room on that side alone.
    const long long small = std::min(side_ - a, side_ - b);
    const long long large = std::max(side_ - a, side_ - b);
    const long long fillBoth =
        std::min(left_.secondsUpTo(large), std::min(small, left_.secondsUpTo(small)) + large);
    if (!bounded || fillBoth < most) {
        most = fillBoth;
        moreSongs = left_.songsWithin(side_ - a) + left_.songsWithin(side_ - b);
        if (cannotBeat())
            return std::nullopt;
    }
    return Reach{a + b + most, way.songs + moreSongs};
}

// The pair of the last step that SplitTwoSides' order puts first.
const Pair& BestPair(const std::vector<Pair>& pairs) {
    const auto key = [](const Pair& q) {
        return std::make_tuple(q.a + q.b, q.songs, q.placedRank, q.a, q.sideARank);
    };
    const Pair* best = pairs.data();
    for (const Pair& p : pairs) {
        if (key(p) > key(*best))
            best = &p;
    }
    return *best;
}

// The split a pair's chain of placed songs makes.
TwoSides SplitOf(const Pair& pair, const std::vector<Node>& nodes) {
    TwoSides sides;
    sides.sideA.seconds = pair.a;
    sides.sideB.seconds = pair.b;
    for (std::int32_t k = pair.node; k >= 0; k = nodes[static_cast<std::size_t>(k)].earlier) {
        const Node& node = nodes[static_cast<std::size_t>(k)];
        (node.onA ? sides.sideA : sides.sideB).songs.push_back(node.song);
    }
    // The chain runs from the last song placed to the first.
    std::reverse(sides.sideA.songs.begin(), sides.sideA.songs.end());
    std::reverse(sides.sideB.songs.begin(), sides.sideB.songs.end());
    return sides;
}

// The search over pairs of sums, for songs that each fit a side, one song at a time.
class PairSearch {
public:
    PairSearch(std::span<const long long> fit, long long side, Start start, std::stop_token stop);
    // Places song `song`, the next in list order, or leaves it out, in every way kept, and keeps
    // the best way into each pair that may still beat the split found. False when the search
    // gives up (kLargestSearchSteps) or is asked to stop.
    bool pass(std::size_t song);
    // The best split; nothing when the search started from a target alone and no split reached
    // it.
    std::optional<TwoSides> answer() const;

private:
    bool extend(std::size_t song, long long length);
    void keep(const Way& best, std::size_t song, const Reach& reach);
    void rankNext();
    const Pair* pairAt(long long a, long long b) const;
    const Pair* takeBetterSplits(std::size_t song);
    void dropTies(std::uint32_t foundRank);

    std::span<const long long> fit_;
    long long side_;
    std::stop_token stop_;
    Found found_;
    Bounds bounds_;
    std::vector<Pair> pairs_{Pair{}};
    std::vector<Node> nodes_;
    std::uint32_t placedRanks_ = 1;
    std::uint32_t sideARanks_ = 1;
    long long steps_ = 0;
    // The pairs of the step being made, with their keys for rankNext, and for each whether at
    // best it ties the split found.
    std::vector<Pair> next_;
    std::vector<std::uint32_t> placedKeys_;
    std::vector<std::uint32_t> sideAKeys_;
    std::vector<char> onlyTies_;
};

PairSearch::PairSearch(std::span<const long long> fit, long long side, Start start,
                       std::stop_token stop)
    : fit_(fit), side_(side), stop_(std::move(stop)), bounds_(fit, side) {
    found_.seconds = start.seconds;
    found_.songs = start.songs;
    found_.split = start.split;
    found_.placement = std::move(start.placement);
    found_.placement.resize(fit.size(), Placement::Out);
}

bool PairSearch::pass(std::size_t song) {
    const long long length = fit_[song];
    bounds_.pass(length);
    next_.clear();
    placedKeys_.clear();
    sideAKeys_.clear();
    onlyTies_.clear();
    if (!extend(song, length))
        return false;
    rankNext();

    // The split found, as it stands after this song: the pair its songs so far reach (the best
    // way to it, which is at least as good).
    if (found_.placement[song] == Placement::OnA)
        found_.a += length;
    if (found_.placement[song] == Placement::OnB)
        found_.b += length;
    if (const Pair* current = takeBetterSplits(song))
        dropTies(current->placedRank);

    steps_ += static_cast<long long>(next_.size());
    if (steps_ > kLargestSearchSteps)
        return false;
    pairs_.swap(next_);
    return true;
}

// A pair that cannot beat the split found goes; one that can at best tie it goes in dropTies
// unless its songs so far come first in list order. False when asked to stop.
bool PairSearch::extend(std::size_t song, long long length) {
    // A song's step can hold millions of pairs: a stop is looked for every so many ways.
    constexpr unsigned kWaysBetweenLooks = 4096;
    unsigned ways = 0;
    WaysOn on(pairs_, length, side_);
    while (const Way* best = on.next()) {
        if (++ways % kWaysBetweenLooks == 0 && stop_.stop_requested())
            return false;
        if (const std::optional<Reach> reach = bounds_.from(*best, song, found_))
            keep(*best, song, *reach);
    }
    return !stop_.stop_requested();
}

void PairSearch::keep(const Way& best, std::size_t song, const Reach& reach) {
    Pair pair{best.a, best.b, best.songs, 0, 0, best.fromNode};
    if (best.placed != 0) {
        pair.node = static_cast<std::int32_t>(nodes_.size());
        nodes_.push_back(Node{static_cast<std::uint32_t>(song), best.onA != 0, best.fromNode});
    }
    next_.push_back(pair);
    placedKeys_.push_back(best.fromRank * 2 + best.placed);
    sideAKeys_.push_back(best.fromSideARank * 2 + best.onA);
    onlyTies_.push_back(reach.seconds == found_.seconds && reach.songs == found_.songs ? 1 : 0);
}

void PairSearch::rankNext() {
    placedRanks_ = Rank(placedKeys_, 2 * std::size_t{placedRanks_});
    sideARanks_ = Rank(sideAKeys_, 2 * std::size_t{sideARanks_});
    for (std::size_t k = 0; k < next_.size(); ++k) {
        next_[k].placedRank = placedKeys_[k];
        next_[k].sideARank = sideAKeys_[k];
    }
}

const Pair* PairSearch::pairAt(long long a, long long b) const {
    const auto it = std::lower_bound(next_.begin(), next_.end(), std::make_pair(a, b),
                                     [](const Pair& p, const std::pair<long long, long long>& key) {
                                         return std::make_pair(p.a, p.b) < key;
                                     });
    return it != next_.end() && it->a == a && it->b == b ? &*it : nullptr;
}

// Any pair is also a split itself, with the later songs left out; a better one becomes the split
// found. Returns the pair the split found now is, if it is one.
const Pair* PairSearch::takeBetterSplits(std::size_t song) {
    const Pair* current = found_.split ? pairAt(found_.a, found_.b) : nullptr;
    for (const Pair& p : next_) {
        if (Beats(p, found_, current)) {
            found_.seconds = p.a + p.b;
            found_.songs = p.songs;
            found_.split = true;
            found_.a = p.a;
            found_.b = p.b;
            current = &p;
            std::fill(found_.placement.begin() + static_cast<std::ptrdiff_t>(song) + 1,
                      found_.placement.end(), Placement::Out);
        }
    }
    return current;
}

void PairSearch::dropTies(std::uint32_t foundRank) {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < next_.size(); ++k) {
        if (onlyTies_[k] != 0 && next_[k].placedRank < foundRank)
            continue;
        next_[kept++] = next_[k];
    }
    next_.resize(kept);
}

std::optional<TwoSides> PairSearch::answer() const {
    if (!found_.split)
        return std::nullopt;
    return SplitOf(BestPair(pairs_), nodes_);
}

// Nothing when the search gives up (too large), or when it starts from a target alone and no
// split reaches it.
std::optional<TwoSides> Search(std::span<const long long> fit, long long side, Start start,
                               const std::stop_token& stop) {
    PairSearch search(fit, side, std::move(start), stop);
    for (std::size_t song = 0; song < fit.size(); ++song) {
        if (!search.pass(song))
            return std::nullopt;
    }
    return search.answer();
}

// The songs that fit a side, and where each is in the list.
struct Fitting {
    std::vector<std::size_t> songs;
    std::vector<long long> lengths;
};

Fitting SongsThatFit(std::span<const long long> lengths, long long side) {
    Fitting fitting;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (lengths[i] <= side) {
            fitting.songs.push_back(i);
            fitting.lengths.push_back(lengths[i]);
        }
    }
    return fitting;
}

std::optional<TwoSides> InListOrder(std::optional<TwoSides> sides, const Fitting& fitting) {
    if (sides) {
        for (std::size_t& song : sides->sideA.songs) song = fitting.songs[song];
        for (std::size_t& song : sides->sideB.songs) song = fitting.songs[song];
    }
    return sides;
}

// The search as SplitTwoSides runs it: first from targets just below the bound, so that it keeps
// only pairs that can reach them (the first target a split reaches gives the answer, as no split
// can do better than the bound); at last from the quick split.
std::optional<TwoSides> SearchBelowBound(const Fitting& fitting, long long side,
                                         const SideFill& bound, const std::stop_token& stop) {
    Start quick = QuickSplit(fitting.lengths, side, bound);
    for (long long below = 0; bound.seconds - below > quick.seconds;
         below = std::max(below + 1, 2 * below)) {
        if (stop.stop_requested())
            return std::nullopt;
        if (auto sides =
                Search(fitting.lengths, side, Start{bound.seconds - below, 0, false, {}}, stop))
            return InListOrder(std::move(sides), fitting);
    }
    return InListOrder(Search(fitting.lengths, side, std::move(quick), stop), fitting);
}

// Without the bound nothing is searched: with that many songs and seconds every search would
// give up, after many seconds of work.
std::optional<TwoSides> SplitInUnits(std::span<const long long> lengths, long long side,
                                     const std::stop_token& stop) {
    const Fitting fitting = SongsThatFit(lengths, side);
    const auto bound = BestFill(fitting.lengths, 2 * side, stop);
    if (!bound)
        return std::nullopt;
    std::vector<std::size_t> chosen;
    for (const std::size_t i : bound->songs) chosen.push_back(fitting.songs[i]);
    if (auto sides = SplitChosen(lengths, chosen, bound->seconds, side))
        return sides;
    return SearchBelowBound(fitting, side, *bound, stop);
}

std::optional<TwoSides> SearchInUnits(std::span<const long long> lengths, long long side) {
    const Fitting fitting = SongsThatFit(lengths, side);
    return InListOrder(
        Search(fitting.lengths, side,
               QuickSplit(fitting.lengths, side, BestFill(fitting.lengths, 2 * side)), {}),
        fitting);
}

// The seconds of a split worked in units of `unit`.
void ToSeconds(TwoSides& sides, long long unit) {
    sides.sideA.seconds *= unit;
    sides.sideB.seconds *= unit;
}

}  // namespace

std::optional<TwoSides> SplitTwoSides(std::span<const long long> lengths, long long side,
                                      std::stop_token stop) {
    return InLengthUnits(
        lengths, side,
        [&stop](std::span<const long long> units, long long sideUnits) {
            return SplitInUnits(units, sideUnits, stop);
        },
        ToSeconds);
}

bool TwoSidesFit(std::span<const long long> lengths, long long side) {
    // In the units SplitTwoSides works in, as it asks BestFill for the bound.
    const auto fits = InLengthUnits(
        lengths, side,
        [](std::span<const long long> units, long long sideUnits) {
            return std::optional<bool>(
                BestFillFits(SongsThatFit(units, sideUnits).lengths, 2 * sideUnits));
        },
        [](bool& /*fits*/, long long /*unit*/) {});
    return *fits;
}

std::optional<TwoSides> SplitTwoSidesBySearch(std::span<const long long> lengths, long long side) {
    return InLengthUnits(lengths, side, SearchInUnits, ToSeconds);
}

}  // namespace vantor
