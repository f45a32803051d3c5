// SPDX-License-Identifier: MIT
// The printed forms of numbers, blank runs and the byte order of texts.
#include "console/numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "console/decimal_text.hpp"

namespace morvelis {

namespace {

// Whole values up to this size are printed digit by digit; beyond it a double no longer
// holds every integer and the shortest round-trip form is used instead.
constexpr double largest_plain_whole = 1e15;

// std::floor, written out: it would be the programs' one call into the maths library
// (decimal_text.hpp). Every double from 2^52 up is whole; below, the value truncated
// towards zero is one too high for negative values that are not whole.
double whole_below(double value) {
    if (!(std::fabs(value) < 0x1p52) || value == 0.0) return value;  // infinities, NaN, -0.0 too
    const double truncated = static_cast<double>(static_cast<long long>(value));
    return truncated > value ? truncated - 1.0 : truncated;
}

// The magnitude of a value without sign: its decimal digits for whole values, a short
// general form for the rest (the game prints only whole numbers).
std::string magnitude_text(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude == whole_below(magnitude) && magnitude < largest_plain_whole) {
        char buffer[24];
        const auto whole = static_cast<long long>(magnitude);
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole);
        return std::string(buffer, result.ptr);
    }
    return shortest_decimal(magnitude);
}

}  // namespace

std::string number_text(double value) {
    std::string text = std::signbit(value) && value != 0.0 ? "-" : " ";
    text += magnitude_text(value);
    text += ' ';
    return text;
}

std::string format_field(std::string_view pattern, double value) {
    const auto width = pattern.size();
    const std::string digits = magnitude_text(value);
    const bool negative = std::signbit(value) && value != 0.0;
    const std::string body = negative ? "-" + digits : digits;
    if (body.size() <= width) return std::string(width - body.size(), ' ') + body;

    std::string overflow = number_text(value);
    if (overflow.front() == ' ') overflow.erase(0, 1);
    return "%" + overflow;
}

std::string_view spaces(int count) {
    // Made once, as long as the largest count the game's 16-bit numbers can ask for.
    static const std::string blanks(largest_blank_count, ' ');
    return std::string_view(blanks).substr(
        0, static_cast<std::size_t>(std::clamp(count, 0, largest_blank_count)));
}

std::strong_ordering compare_text(std::string_view a, std::string_view b) {
    // char_traits<char> compares bytes as unsigned char, like memcmp, so byte 0x80 and
    // above sort after the ASCII range and byte 0 before everything.
    return a.compare(b) <=> 0;
}

double round_half_even(double value) {
    if (!std::isfinite(value)) return value;
    const double below = whole_below(value);
    const double fraction = value - below;  // exact for every double
    if (fraction > 0.5) return below + 1.0;
    if (fraction < 0.5) return below;
    // Halving is exact, and every double from 2^53 up is even.
    const bool even = whole_below(below / 2.0) * 2.0 == below;
    return even ? below : below + 1.0;
}

std::int16_t to_integer(double value) {
    // Values the 16-bit range cannot hold saturate; every caller checks the result
    // against a narrow range of its own and refuses both ends. NaN is decided here to
    // saturate upwards like +infinity, so it too lands outside every such range.
    if (std::isnan(value)) return 32767;
    const double rounded = round_half_even(value);
    if (rounded > 32767.0) return 32767;
    if (rounded < -32768.0) return -32768;
    return static_cast<std::int16_t>(rounded);
}

}  // namespace morvelis
