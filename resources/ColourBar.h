// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

namespace vantor {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr int kColourBarWidth = 576;
inline constexpr int kColourBarHeight = 34;

// The colour of one column of the hue sweep, 0..kColourBarWidth-1: red, yellow, green, cyan, blue,
// magenta and pink held over fixed columns, one channel stepping linearly (by about 16) between
// them. Every colour has one channel at 255 and one at 0. Columns outside the bar read as the
// nearest end.
Rgb ColourBarColumn(int column);

// The whole picture, row by row (kColourBarWidth pixels per row, kColourBarHeight rows). Every row
// shows the same sweep.
std::vector<Rgb> ColourBarPixels();

// The same picture as a 24-bit image.
QImage ColourBarImage();

}  // namespace vantor
