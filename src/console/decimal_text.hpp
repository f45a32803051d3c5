// SPDX-License-Identifier: MIT
// Doubles to and from decimal text with the C library's own conversions (snprintf and
// strtod), giving what std::to_chars and std::from_chars give: the WebAssembly
// toolchain's standard library has no floating conversions of its own, and the same
// code serves both editions. Nor do the programs then link the maths library
// themselves (the shared C++ runtime loads it all the same).
#pragma once

#include <string>

namespace morvelis {

// The fewest significant digits that read back as `value`, written as std::to_chars
// writes them: in fixed or scientific form, whichever is shorter, fixed on a tie
// ("2.5", "1e+15", "1234567890123456", "1e-07"); "inf", "-inf" and "nan" as they are.
std::string shortest_decimal(double value);

// The value of decimal `text` (digits, an optional point and fraction, an optional "e"
// and exponent), correctly rounded, into `value`; false, and `value` untouched, when it
// lies beyond the range of doubles, too large or so small that it reads as zero.
bool read_decimal(const std::string& text, double& value);

}  // namespace morvelis
