// SPDX-License-Identifier: MIT
// Conversions between typed texts, reals and the printed forms of numbers: the printed
// forms in numbers.cpp, the value of a typed text in number_value.cpp.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvelis {

// The number format: a blank or "-", the digits, one trailing blank (" 7 ", "-12 ").
std::string number_text(double value);

// A right-aligned field of as many columns as `pattern` has "#"; "%" and the number
// format when the value does not fit ("##" with 100 gives "%100 ").
std::string format_field(std::string_view pattern, double value);

// `count` blanks, none for 0 or less, up to the largest 16-bit count: a view of blanks
// kept for the purpose, as the game clears parts of rows with them between its waits and
// needs no new string for each.
inline constexpr int largest_blank_count = 32767;
std::string_view spaces(int count);

// Byte-wise order of unsigned bytes; a text that begins another comes first.
std::strong_ordering compare_text(std::string_view a, std::string_view b);

// The number at the start of a text: decimal with optional sign, fraction and E/D
// exponent, or &H, &B, &O/&Q and & followed by octal digits; 0 when there is none.
double number_value(std::string_view text);

// Nearest integer, a half going to the even neighbour; saturates outside 16 bits
// (NaN gives 32767).
std::int16_t to_integer(double value);

// The same rounding without the 16-bit range (a pause counts more ticks than that).
double round_half_even(double value);

}  // namespace morvelis
