// SPDX-License-Identifier: MIT
// Screen assertions that read like the screen.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen.hpp"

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
