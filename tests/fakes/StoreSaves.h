// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <optional>
#include <string>

// What the store-saver program saves, so a test can tell a whole line from a garbled one.
namespace vantor::storesaves {

// The play list saved for number `n` (n < 125000): three fields, as the player writes them.
inline std::string ListFor(long n) {
    char text[16];
    std::snprintf(text, sizeof text, "%3ld-%2ld-%2ld", n % 50 + 1, n / 50 % 50 + 1,
                  n / 2500 % 50 + 1);
    return text;
}

// The number whose list `list` is, when it is one of ListFor's.
inline std::optional<long> NumberOf(const std::string& list) {
    long a = 0;
    long b = 0;
    long c = 0;
    if (list.size() != 9 || std::sscanf(list.c_str(), "%3ld-%2ld-%2ld", &a, &b, &c) != 3)
        return std::nullopt;
    const long n = (a - 1) + (b - 1) * 50 + (c - 1) * 2500;
    if (n < 0 || ListFor(n) != list)
        return std::nullopt;
    return n;
}

// The 8-character key of number `n` among the keys of `prefix` (one letter).
inline std::string KeyFor(char prefix, long n) {
    char text[24];  // room for any long, though keys use at most seven digits
    std::snprintf(text, sizeof text, "%c%07ld", prefix, n);
    return text;
}

}  // namespace vantor::storesaves
