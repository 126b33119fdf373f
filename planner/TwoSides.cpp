#include "planner/TwoSides.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>
#include <vector>

namespace vantor {

namespace {

using Word = std::uint64_t;

bool TestBit(const Word* bits, std::size_t t) {
    return ((bits[t / 64] >> (t % 64)) & 1U) != 0;
}

// to = from | (from << shift), `words` words each; bits at `width` and above are cleared.
void OrShifted(const Word* from, Word* to, std::size_t words, std::size_t shift,
               std::size_t width) {
    const std::size_t wordShift = shift / 64;
    const std::size_t bitShift = shift % 64;
    for (std::size_t k = words; k-- > 0;) {
        Word shifted = 0;
        if (k >= wordShift) {
            shifted = from[k - wordShift] << bitShift;
            if (bitShift != 0 && k > wordShift)
                shifted |= from[k - wordShift - 1] >> (64 - bitShift);
        }
        to[k] = from[k] | shifted;
    }
    if (width % 64 != 0)
        to[words - 1] &= (Word{1} << (width % 64)) - 1;
}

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
    std::vector<Word> reach((m + 1) * words, 0);
    reach[m * words] = 1;
    for (std::size_t j = m; j-- > 0;) {
        const auto length = static_cast<std::size_t>(lengths[chosen[j]]);
        const Word* after = reach.data() + (j + 1) * words;
        Word* row = reach.data() + j * words;
        if (length > range) {
            std::copy(after, after + words, row);
        } else {
            OrShifted(after, row, words, length, width);
        }
    }
    std::size_t a = range;
    while (!TestBit(reach.data(), a)) --a;  // 0 is always reached
    if (static_cast<long long>(a) < total - side)
        return std::nullopt;
    TwoSides sides;
    sides.sideA.seconds = static_cast<long long>(a);
    sides.sideB.seconds = total - sides.sideA.seconds;
    for (std::size_t j = 0; j < m; ++j) {
        const auto length = static_cast<std::size_t>(lengths[chosen[j]]);
        if (length <= a && TestBit(reach.data() + (j + 1) * words, a - length)) {
            sides.sideA.songs.push_back(chosen[j]);
            a -= length;
        } else {
            sides.sideB.songs.push_back(chosen[j]);
        }
    }
    return sides;
}

// The lengths of the songs not yet searched, for the search's bounds: how many seconds, and how
// many songs at most, they can add to a room.
class SongsLeft {
public:
    explicit SongsLeft(std::span<const long long> lengths)
        : values_(lengths.begin(), lengths.end()) {
        std::sort(values_.begin(), values_.end());
        values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
        seconds_.assign(values_.size() + 1, 0);
        songs_.assign(values_.size() + 1, 0);
        for (const long long length : lengths) add(length, 1);
    }
    void remove(long long length) { add(length, -1); }

    // The seconds of the songs not longer than `limit`.
    long long secondsUpTo(long long limit) const {
        long long sum = 0;
        auto k = static_cast<std::size_t>(std::upper_bound(values_.begin(), values_.end(), limit) -
                                          values_.begin());
        for (; k > 0; k &= k - 1) sum += seconds_[k];
        return sum;
    }

    // The most songs that fit together in `room`: the shortest ones.
    long long songsWithin(long long room) const {
        std::size_t at = 0;
        long long count = 0;
        for (std::size_t step = std::bit_floor(values_.size()); step > 0; step /= 2) {
            if (at + step < seconds_.size() && seconds_[at + step] <= room) {
                at += step;
                room -= seconds_[at];
                count += songs_[at];
            }
        }
        if (at < values_.size() && values_[at] > 0) {
            // Some of the next length, the shortest that did not all fit.
            long long ofLength = 0;
            for (std::size_t k = at + 1; k > 0; k &= k - 1) ofLength += songs_[k];
            for (std::size_t k = at; k > 0; k &= k - 1) ofLength -= songs_[k];
            count += std::min(ofLength, room / values_[at]);
        }
        return count;
    }

private:
    void add(long long length, long long songs) {
        auto k = static_cast<std::size_t>(std::lower_bound(values_.begin(), values_.end(), length) -
                                          values_.begin()) +
                 1;
        for (; k < seconds_.size(); k += k & (~k + 1)) {
            seconds_[k] += songs * length;
            songs_[k] += songs;
        }
    }
    std::vector<long long> values_;
    // Fenwick trees over values_: the seconds and the number of songs of each length.
    std::vector<long long> seconds_;
    std::vector<long long> songs_;
};

// The highest sum at most `limit` in a row of sums (sum 0, the empty set, is always there).
std::size_t HighestAtMost(const Word* row, std::size_t limit) {
    std::size_t k = limit / 64;
    const std::size_t bit = limit % 64;
    Word word = row[k] & (bit == 63 ? ~Word{0} : (Word{2} << bit) - 1);
    while (word == 0) word = row[--k];
    return k * 64 + 63 - static_cast<std::size_t>(__builtin_clzll(word));
}

// For each song, what the songs from it to the last can make on their own, up to a side: row i
// holds the sums songs i..n-1 can make, and the most of them that make each sum exactly (-1: none
// do). Empty when too large; the bounds are then looser.
struct SongsAfter {
    std::size_t width = 0;
    std::size_t words = 0;
    std::vector<Word> sums;
    std::vector<std::int16_t> songs;

    SongsAfter(std::span<const long long> lengths, long long side) {
        const std::size_t n = lengths.size();
        width = static_cast<std::size_t>(side) + 1;
        words = (width + 63) / 64;
        if (static_cast<long long>(n + 1) * static_cast<long long>(width) * 17 >
                kLargestFillTableBits ||
            n >= 0x7fff)
            return;
        sums.assign((n + 1) * words, 0);
        songs.assign((n + 1) * width, -1);
        sums[n * words] = 1;
        songs[n * width] = 0;
        for (std::size_t i = n; i-- > 0;) {
            const auto length = static_cast<std::size_t>(lengths[i]);
            OrShifted(sums.data() + (i + 1) * words, sums.data() + i * words, words, length, width);
            const std::int16_t* after = songs.data() + (i + 1) * width;
            std::int16_t* row = songs.data() + i * width;
            std::copy(after, after + width, row);
            for (std::size_t t = length; t < width; ++t) {
                if (after[t - length] >= 0 && after[t - length] + 1 > row[t])
                    row[t] = static_cast<std::int16_t>(after[t - length] + 1);
            }
        }
    }
    bool empty() const { return sums.empty(); }
};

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

enum Placement : std::uint8_t { Out, OnA, OnB };

// Where the search starts from: a split found (`placement`, with its seconds and songs), or
// only a target of seconds, which the search then has to reach.
struct Start {
    long long seconds = 0;
    long long songs = 0;
    bool split = false;
    std::vector<Placement> placement;
};

// Placement of the songs that fit, each at most `side`: the better of two quick splits. The best
// fill of side A followed by the best fill of side B from the rest; and side A as full as the
// bound's songs (`bound`: the best fill of both sides' seconds) can make it, followed by the best
// fill of side B from all the rest.
Start QuickSplit(std::span<const long long> fit, long long side,
                 const std::optional<SideFill>& bound) {
    Start start;
    const auto tryA = [&](const std::vector<std::size_t>& sideA) {
        std::vector<long long> rest(fit.begin(), fit.end());
        long long seconds = 0;
        for (const std::size_t i : sideA) {
            rest[i] = side + 1;
            seconds += fit[i];
        }
        const auto sideB = BestFill(rest, side);
        if (!sideB)
            return;
        seconds += sideB->seconds;
        const auto songs =
            static_cast<long long>(sideA.size()) + static_cast<long long>(sideB->songs.size());
        if (start.split &&
            (seconds < start.seconds || (seconds == start.seconds && songs <= start.songs)))
            return;
        start.split = true;
        start.seconds = seconds;
        start.songs = songs;
        start.placement.assign(fit.size(), Out);
        for (const std::size_t i : sideA) start.placement[i] = OnA;
        for (const std::size_t i : sideB->songs) start.placement[i] = OnB;
    };
    if (const auto first = BestFill(fit, side))
        tryA(first->songs);
    if (bound) {
        std::vector<long long> chosen(fit.size(), side + 1);
        for (const std::size_t i : bound->songs) chosen[i] = fit[i];
        if (const auto first = BestFill(chosen, side))
            tryA(first->songs);
    }
    return start;
}

// The search over pairs of sums, for songs that each fit a side. Nothing when it gives up (too
// large), or when it starts from a target alone and no split reaches it.
// One branch and bound, its bounds and its pruning read together.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
std::optional<TwoSides> Search(std::span<const long long> fit, long long side, Start start) {
    const std::size_t n = fit.size();
    // The best split found so far, by seconds, then songs, then list order. `foundA` and `foundB`
    // follow its sums song by song; once it is one of the search's own pairs (all later songs
    // left out) they stay. A target alone has no sums to follow until a pair reaches it.
    long long found = start.seconds;
    long long foundSongs = start.songs;
    bool foundSplit = start.split;
    std::vector<Placement> foundPlacement = std::move(start.placement);
    foundPlacement.resize(n, Out);
    long long foundA = 0;
    long long foundB = 0;

    const SongsAfter after(fit, side);
    SongsLeft left(fit);
    std::vector<Pair> pairs{Pair{}};
    std::vector<Node> nodes;
    std::uint32_t placedRanks = 1;
    std::uint32_t sideARanks = 1;
    long long steps = 0;
    std::vector<Pair> next;
    std::vector<std::uint32_t> placedKeys;
    std::vector<std::uint32_t> sideAKeys;
    std::vector<char> onlyTies;  // for each pair of next: at best it ties the split found
    for (std::size_t song = 0; song < n; ++song) {
        const long long length = fit[song];
        left.remove(length);
        next.clear();
        placedKeys.clear();
        sideAKeys.clear();
        onlyTies.clear();
        // Three streams of ways, each in the order of (a, b) as `pairs` is: leave the song out,
        // place it on side A (a prefix of `pairs`, as they are ordered by a first), on side B.
        std::size_t out = 0;
        std::size_t onA = 0;
        std::size_t onB = 0;
        const auto skipB = [&] {
            while (onB < pairs.size() && pairs[onB].b + length > side) ++onB;
        };
        skipB();
        for (;;) {
            const bool hasOut = out < pairs.size();
            const bool hasA = onA < pairs.size() && pairs[onA].a + length <= side;
            const bool hasB = onB < pairs.size();
            if (!hasOut && !hasA && !hasB)
                break;
            // The smallest (a, b) among the three heads, and every way into it.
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
                consider(pairs[out].a, pairs[out].b);
            if (hasA)
                consider(pairs[onA].a + length, pairs[onA].b);
            if (hasB)
                consider(pairs[onB].a, pairs[onB].b + length);
            Way ways[3];
            int count = 0;
            const auto way = [&](const Pair& p, bool placed, bool sideA) {
                ways[count++] = Way{a,
                                    b,
                                    p.songs + (placed ? 1 : 0),
                                    p.placedRank,
                                    placed ? 1U : 0U,
                                    p.sideARank,
                                    sideA ? 1U : 0U,
                                    p.node};
            };
            if (hasOut && pairs[out].a == a && pairs[out].b == b)
                way(pairs[out++], false, false);
            if (hasA && pairs[onA].a + length == a && pairs[onA].b == b)
                way(pairs[onA++], true, true);
            if (hasB && pairs[onB].a == a && pairs[onB].b + length == b) {
                way(pairs[onB++], true, false);
                skipB();
            }
            const Way* best = &ways[0];
            for (int k = 1; k < count; ++k) {
                if (Before(ways[k], *best))
                    best = &ways[k];
            }

            // Every way on from this pair places at most a + b + most seconds and, placing that
            // many, at most best->songs + moreSongs songs. A pair that cannot beat the split
            // found goes; one that can at best tie it goes below unless its songs so far come
            // first in list order.
            long long most = 0;
            long long moreSongs = 0;
            const auto cannotBeat = [&] {
                const long long reach = a + b + most;
                return reach < found || (reach == found && best->songs + moreSongs < foundSongs);
            };
            bool bounded = false;
            if (!after.empty()) {
                // Each room takes at most the largest sum the songs left can make that fits it;
                // adding both, the rooms take exactly those sums, so at most the songs that make
                // each.
                const Word* sums = after.sums.data() + (song + 1) * after.words;
                const std::size_t fillA = HighestAtMost(sums, static_cast<std::size_t>(side - a));
                const std::size_t fillB = HighestAtMost(sums, static_cast<std::size_t>(side - b));
                const std::int16_t* songs = after.songs.data() + (song + 1) * after.width;
                most = static_cast<long long>(fillA) + static_cast<long long>(fillB);
                moreSongs = songs[fillA] + songs[fillB];
                bounded = true;
                if (cannotBeat())
                    continue;
            }
            // The songs left that fit the smaller room can go on either side, those that fit
            // only the larger room on that side alone.
            const long long small = std::min(side - a, side - b);
            const long long large = std::max(side - a, side - b);
            const long long fillBoth =
                std::min(left.secondsUpTo(large), std::min(small, left.secondsUpTo(small)) + large);
            if (!bounded || fillBoth < most) {
                most = fillBoth;
                moreSongs = left.songsWithin(side - a) + left.songsWithin(side - b);
                if (cannotBeat())
                    continue;
            }
            const long long reach = a + b + most;
            const long long reachSongs = best->songs + moreSongs;

            Pair pair{a, b, best->songs, 0, 0, best->fromNode};
            if (best->placed != 0) {
                pair.node = static_cast<std::int32_t>(nodes.size());
                nodes.push_back(
                    Node{static_cast<std::uint32_t>(song), best->onA != 0, best->fromNode});
            }
            next.push_back(pair);
            placedKeys.push_back(best->fromRank * 2 + best->placed);
            sideAKeys.push_back(best->fromSideARank * 2 + best->onA);
            onlyTies.push_back(reach == found && reachSongs == foundSongs ? 1 : 0);
        }
        placedRanks = Rank(placedKeys, 2 * std::size_t{placedRanks});
        sideARanks = Rank(sideAKeys, 2 * std::size_t{sideARanks});
        for (std::size_t k = 0; k < next.size(); ++k) {
            next[k].placedRank = placedKeys[k];
            next[k].sideARank = sideAKeys[k];
        }

        // The split found, as it stands after this song: the pair its songs so far reach (the
        // best way to it, which is at least as good). Any pair is also a split itself, with the
        // later songs left out; a better one becomes the split found.
        if (foundPlacement[song] == OnA)
            foundA += length;
        if (foundPlacement[song] == OnB)
            foundB += length;
        const auto at = [&](long long a, long long b) {
            const auto it =
                std::lower_bound(next.begin(), next.end(), std::make_pair(a, b),
                                 [](const Pair& p, const std::pair<long long, long long>& key) {
                                     return std::make_pair(p.a, p.b) < key;
                                 });
            return it != next.end() && it->a == a && it->b == b ? &*it : nullptr;
        };
        const Pair* current = foundSplit ? at(foundA, foundB) : nullptr;
        for (const Pair& p : next) {
            const long long seconds = p.a + p.b;
            if (seconds > found || (seconds == found && p.songs > foundSongs) ||
                (seconds == found && p.songs == foundSongs &&
                 (!foundSplit || (current != nullptr && p.placedRank > current->placedRank)))) {
                found = seconds;
                foundSongs = p.songs;
                foundSplit = true;
                foundA = p.a;
                foundB = p.b;
                current = &p;
                std::fill(foundPlacement.begin() + static_cast<std::ptrdiff_t>(song) + 1,
                          foundPlacement.end(), Out);
            }
        }
        if (current != nullptr) {
            const std::uint32_t foundRank = current->placedRank;  // next is rewritten below
            std::size_t kept = 0;
            for (std::size_t k = 0; k < next.size(); ++k) {
                if (onlyTies[k] != 0 && next[k].placedRank < foundRank)
                    continue;
                next[kept++] = next[k];
            }
            next.resize(kept);
        }

        steps += static_cast<long long>(next.size());
        if (steps > kLargestSearchSteps)
            return std::nullopt;
        pairs.swap(next);
    }

    if (!foundSplit)
        return std::nullopt;
    const Pair* best = pairs.data();
    for (const Pair& p : pairs) {
        const auto key = [](const Pair& q) {
            return std::make_tuple(q.a + q.b, q.songs, q.placedRank, q.a, q.sideARank);
        };
        if (key(p) > key(*best))
            best = &p;
    }
    TwoSides sides;
    sides.sideA.seconds = best->a;
    sides.sideB.seconds = best->b;
    for (std::int32_t k = best->node; k >= 0; k = nodes[static_cast<std::size_t>(k)].earlier) {
        const Node& node = nodes[static_cast<std::size_t>(k)];
        (node.onA ? sides.sideA : sides.sideB).songs.push_back(node.song);
    }
    // The chain runs from the last song placed to the first.
    std::reverse(sides.sideA.songs.begin(), sides.sideA.songs.end());
    std::reverse(sides.sideB.songs.begin(), sides.sideB.songs.end());
    return sides;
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
                                         const std::optional<SideFill>& bound) {
    Start quick = QuickSplit(fitting.lengths, side, bound);
    const long long most = bound ? bound->seconds : 2 * side;
    for (long long below = 0; most - below > quick.seconds;
         below = std::max(below + 1, 2 * below)) {
        if (auto sides = Search(fitting.lengths, side, Start{most - below, 0, false, {}}))
            return InListOrder(std::move(sides), fitting);
    }
    return InListOrder(Search(fitting.lengths, side, std::move(quick)), fitting);
}

std::optional<TwoSides> SplitInUnits(std::span<const long long> lengths, long long side) {
    const Fitting fitting = SongsThatFit(lengths, side);
    const auto bound = BestFill(fitting.lengths, 2 * side);
    if (bound) {
        std::vector<std::size_t> chosen;
        for (const std::size_t i : bound->songs) chosen.push_back(fitting.songs[i]);
        if (auto sides = SplitChosen(lengths, chosen, bound->seconds, side))
            return sides;
    }
    return SearchBelowBound(fitting, side, bound);
}

std::optional<TwoSides> SearchInUnits(std::span<const long long> lengths, long long side) {
    const Fitting fitting = SongsThatFit(lengths, side);
    return InListOrder(
        Search(fitting.lengths, side,
               QuickSplit(fitting.lengths, side, BestFill(fitting.lengths, 2 * side))),
        fitting);
}

// Runs `split` over the lengths in units of their divisor, and gives the seconds back.
template <typename Split>
std::optional<TwoSides> InUnits(std::span<const long long> lengths, long long side, Split split) {
    const long long unit = LengthsDivisor(lengths, side);
    if (unit <= 1)
        return split(lengths, side);
    std::vector<long long> units(lengths.begin(), lengths.end());
    for (long long& length : units) length = length <= side ? length / unit : side / unit + 1;
    std::optional<TwoSides> sides = split(units, side / unit);
    if (sides) {
        sides->sideA.seconds *= unit;
        sides->sideB.seconds *= unit;
    }
    return sides;
}

}  // namespace

std::optional<TwoSides> SplitTwoSides(std::span<const long long> lengths, long long side) {
    return InUnits(lengths, side, SplitInUnits);
}

std::optional<TwoSides> SplitTwoSidesBySearch(std::span<const long long> lengths, long long side) {
    return InUnits(lengths, side, SearchInUnits);
}

}  // namespace vantor
