// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <algorithm>
#include <cmath>

namespace vantor {

// The window's layout is measured in twips (1/1440 inch); on screen it scales with the logical
// dots per inch, so at 96 dpi one pixel is 15 twips.
class TwipScale {
public:
    explicit TwipScale(double dotsPerInch) : dotsPerInch_(dotsPerInch) {}

    // Pixels for `twips`, rounded to the nearest. Values no widget can take are held to a range a
    // widget can (an infinite or huge edge lies far outside the window); NaN gives 0.
    int pixels(double twips) const {
        const double px = twips * dotsPerInch_ / 1440.0;
        if (std::isnan(px))
            return 0;
        return static_cast<int>(std::lround(std::clamp(px, -kFarOff, kFarOff)));
    }
    double twips(double pixels) const { return pixels * 1440.0 / dotsPerInch_; }

    QRect rect(double left, double top, double width, double height) const {
        return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
    }

private:
    static constexpr double kFarOff = 1 << 20;
    double dotsPerInch_;
};

}  // namespace vantor
