// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <span>
#include <vector>

namespace vantor {

// The lengths of the songs a search has not reached yet, for its bounds: how many seconds, and
// how many songs at most, they can add to a room. Songs go as the search passes them; each
// question and each removal takes time in the logarithm of the distinct lengths (two Fenwick
// trees over them).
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
    // `length` must be the length of a song still left.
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
    std::vector<long long> values_;  // the distinct lengths, ascending
    // Fenwick trees over values_: the seconds and the number of songs of each length.
    std::vector<long long> seconds_;
    std::vector<long long> songs_;
};

}  // namespace vantor
