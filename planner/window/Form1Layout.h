// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>

namespace vantor {

// Form1's fixed layout in twips (1/1440 inch). On screen it scales with the logical dots per inch,
// so at 96 dpi one pixel is 15 twips.
struct TwipRect {
    int left, top, width, height;  // width and height 0: the control sizes itself to its text
};

namespace Form1Layout {

inline constexpr int kClientWidth = 5775;
inline constexpr int kClientHeight = 4515;
inline constexpr int kLeft = 2175;
inline constexpr int kTop = 1590;

inline constexpr TwipRect Label3{120, 120, 1935, 200};
inline constexpr TwipRect Text1{240, 360, 4215, 285};
inline constexpr TwipRect Command1{4680, 240, 855, 375};
inline constexpr TwipRect List1{120, 840, 5535, 2205};
inline constexpr TwipRect Label1{120, 3240, 1695, 495};
inline constexpr TwipRect Label8{1680, 3360, 615, 255};
inline constexpr TwipRect Label2{2400, 3360, 0, 0};
inline constexpr TwipRect Label4{3300, 3240, 0, 0};
inline constexpr TwipRect Label5{4800, 3240, 1095, 255};
inline constexpr TwipRect Label6{3360, 3480, 0, 0};
inline constexpr TwipRect Label7{4800, 3480, 1095, 255};
inline constexpr TwipRect Command2{120, 3840, 1695, 375};
inline constexpr TwipRect Command3{2040, 3840, 1695, 375};
inline constexpr TwipRect Command4{3960, 3840, 1695, 375};

inline const QColor kGreen{0, 128, 0};    // Label8, Label2
inline const QColor kDarkRed{128, 0, 0};  // Label5
inline const QColor kBlue{0, 0, 255};     // Label7

}  // namespace Form1Layout

}  // namespace vantor
