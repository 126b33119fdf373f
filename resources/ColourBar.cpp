// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ColourBar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace vantor {
namespace {

// A colour held from column `first` to column `last`, both included.
struct Anchor {
    int first;
    int last;
    Rgb colour;
};

constexpr std::array<Anchor, 7> kAnchors{{
    {0, 35, {255, 0, 0}},       // red
    {113, 115, {255, 255, 0}},  // yellow
    {194, 203, {0, 255, 0}},    // green
    {290, 293, {0, 255, 255}},  // cyan
    {389, 400, {0, 0, 255}},    // blue
    {500, 503, {255, 0, 255}},  // magenta
    {549, 575, {255, 0, 143}},  // pink
}};

constexpr int kStep = 16;

std::uint8_t Between(std::uint8_t from, std::uint8_t to, int level, int levels) {
    return static_cast<std::uint8_t>(
        std::lround(from + (static_cast<double>(to) - from) * level / levels));
}

// Column `column` lies strictly between the anchors `a` and `b`. The changing channel moves in
// `levels` equal steps of about kStep; the columns between are spread evenly over the inner
// levels, so no column in between repeats an anchor's colour.
Rgb Ramp(const Anchor& a, const Anchor& b, int column) {
    const auto span = [](std::uint8_t x, std::uint8_t y) { return std::abs(int{x} - int{y}); };
    const int change = std::max(
        {span(a.colour.r, b.colour.r), span(a.colour.g, b.colour.g), span(a.colour.b, b.colour.b)});
    const int levels = std::max(2, static_cast<int>(std::lround(change / double{kStep})));
    const int columnsBetween = b.first - a.last - 1;
    const int index = column - a.last - 1;
    const int level = 1 + index * (levels - 1) / columnsBetween;
    return {Between(a.colour.r, b.colour.r, level, levels),
            Between(a.colour.g, b.colour.g, level, levels),
            Between(a.colour.b, b.colour.b, level, levels)};
}

}  // namespace

Rgb ColourBarColumn(int column) {
    column = std::clamp(column, 0, kColourBarWidth - 1);
    for (std::size_t i = 0; i < kAnchors.size(); ++i) {
        const Anchor& a = kAnchors[i];
        if (column <= a.last)
            return a.colour;
        const Anchor& b = kAnchors[i + 1];
        if (column < b.first)
            return Ramp(a, b, column);
    }
    return kAnchors.back().colour;
}

std::vector<Rgb> ColourBarPixels() {
    std::vector<Rgb> row;
    row.reserve(kColourBarWidth);
    for (int x = 0; x < kColourBarWidth; ++x) row.push_back(ColourBarColumn(x));
    std::vector<Rgb> pixels;
    pixels.reserve(std::size_t{kColourBarWidth} * kColourBarHeight);
    for (int y = 0; y < kColourBarHeight; ++y) pixels.insert(pixels.end(), row.begin(), row.end());
    return pixels;
}

QImage ColourBarImage() {
    QImage image(kColourBarWidth, kColourBarHeight, QImage::Format_RGB888);
    const std::vector<Rgb> pixels = ColourBarPixels();
    auto pixel = pixels.begin();
    for (int y = 0; y < kColourBarHeight; ++y) {
        auto* line = image.scanLine(y);
        for (int x = 0; x < kColourBarWidth; ++x) {
            const Rgb& p = *pixel++;
            line[3 * x] = p.r;
            line[3 * x + 1] = p.g;
            line[3 * x + 2] = p.b;
        }
    }
    return image;
}

}  // namespace vantor
