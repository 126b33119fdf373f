// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace vantor {

// A fixed table that the handlers address with int indexes: track numbers, list positions and
// button indexes are ints everywhere they come from (the device's replies, the form's control
// arrays), so the table takes them as they are and checks them once, here. Size indexes work as
// in std::array.
template <typename T, int N>
struct TrackTable : std::array<T, static_cast<std::size_t>(N)> {
    using Base = std::array<T, static_cast<std::size_t>(N)>;
    using Base::operator[];

    constexpr T& operator[](int index) {
        assert(index >= 0 && index < N);
        return Base::operator[](static_cast<std::size_t>(index));
    }
    constexpr const T& operator[](int index) const {
        assert(index >= 0 && index < N);
        return Base::operator[](static_cast<std::size_t>(index));
    }
};

}  // namespace vantor
