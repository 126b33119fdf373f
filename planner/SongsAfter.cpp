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
    sums_.assign((n + 1) * words_, 0);
    songs_.assign((n + 1) * width_, -1);
    sums_[n * words_] = 1;
    songs_[n * width_] = 0;
    for (std::size_t i = n; i-- > 0;) {
        const auto length = static_cast<std::size_t>(lengths[i]);
        AddSongToSums(sums_.data() + (i + 1) * words_, sums_.data() + i * words_, words_, length,
                      width_);
        const std::int16_t* after = songs_.data() + (i + 1) * width_;
        std::int16_t* row = songs_.data() + i * width_;
        std::copy(after, after + width_, row);
        for (std::size_t t = length; t < width_; ++t) {
            if (after[t - length] >= 0 && after[t - length] + 1 > row[t])
                row[t] = static_cast<std::int16_t>(after[t - length] + 1);
        }
    }
}

}  // namespace vantor
