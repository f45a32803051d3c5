// SPDX-License-Identifier: MIT
// Screen assertions that read like the screen.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen.hpp"

namespace morvelis {

// PC attribute bytes that the game writes with set_colour(0, 7) and set_colour(16, 7), as
// the tests expect them in cells (beside the console's normal_attribute).
inline constexpr std::uint8_t inverse_attribute = 0x70;   // 0 on 7
inline constexpr std::uint8_t blinking_attribute = 0xF0;  // 16 on 7

}  // namespace morvelis

namespace morvelis::testing {

// The text of a row with its trailing blanks removed.
std::string row(const Screen& screen, int row);
// `length` bytes from row, column.
std::string text_at(const Screen& screen, int row, int column, int length);
std::uint8_t attribute_at(const Screen& screen, int row, int column);
// True when every cell from column `first` to `last` of the row is a blank.
bool blank(const Screen& screen, int row, int first = 1, int last = 80);
// The whole screen as 25 lines, for failure messages.
std::string dump(const Screen& screen);

}  // namespace morvelis::testing
