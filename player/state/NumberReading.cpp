#include "player/state/NumberReading.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace vantor {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Length of the decimal number at the start of `text`: [+-] digits [. digits] [e [+-] digits],
// with at least one digit before the exponent. 0 when the text does not start with one.
std::size_t NumericPrefixLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    const auto skipDigits = [&] {
        for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    };
    skipDigits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        skipDigits();
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

// Converts a text that NumericPrefixLength accepted whole. No value when the number is beyond
// what a double holds (such as "1e999"): no reply or caption of the player is like that.
std::optional<double> ConvertNumber(std::string_view number) {
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<double> StrictNumber(std::string_view text) {
    text = TrimBlanks(text);
    const std::size_t length = NumericPrefixLength(text);
    if (length == 0 || length != text.size())
        return std::nullopt;
    return ConvertNumber(text);
}

double LenientNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const std::size_t length = NumericPrefixLength(text);
    if (length == 0)
        return 0;
    return ConvertNumber(text.substr(0, length)).value_or(0);
}

std::string NumberText(double value) {
    if (value == 0)
        return "0";  // also for -0
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace vantor
