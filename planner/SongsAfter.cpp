// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/SongsAfter.h"

#include <algorithm>

#include "planner/BestFill.h"

namespace vantor {

SongsAfter::SongsAfter(std::span<const long long> lengths, long long side) {
    const std::size_t n = lengths.size();
    width_ = static_cast<std::size_t>(side) + 1;
    words_ = (width_ + 63) / 64;
    // 17 bits for each song and second: one of the sums, 16 of the counts.
    if (static_cast<long long>(n + 1) * static_cast<long long>(width_) * 17 >
            kLargestFillTableBits ||
        n >= 0x7fff)
        return;
    // Copies: to the compiler the words written below might be these members.
    const std::size_t width = width_;
    const std::size_t words = words_;
    sums_.assign((n + 1) * words, 0);
    songs_.assign((n + 1) * width, -1);
    sums_[n * words] = 1;
    songs_[n * width] = 0;
    for (std::size_t i = n; i-- > 0;) {
        const auto length = static_cast<std::size_t>(lengths[i]);
        AddSongToSums(sums_.data() + (i + 1) * words, sums_.data() + i * words, words, length,
                      width);
        const std::int16_t* after = songs_.data() + (i + 1) * width;
        std::int16_t* row = songs_.data() + i * width;
        std::copy(after, after + width, row);
        for (std::size_t t = length; t < width; ++t) {
            if (after[t - length] >= 0 && after[t - length] + 1 > row[t])
                row[t] = static_cast<std::int16_t>(after[t - length] + 1);
        }
    }
}

}  // namespace vantor
