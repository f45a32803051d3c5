// SPDX-License-Identifier: MIT
// A screen made of fixed texts, each placed at a row and column of an otherwise empty
// screen. The title screen and the help pages are drawn this way.
#pragma once

#include <span>
#include <string_view>

#include "console/console.hpp"

namespace morvelis {

struct ScreenText {
    int row;
    int column;
    std::string_view text;
};

// Clears the screen and writes each row from column 1, its texts preceded by as many
// blanks as their columns ask for. Texts of one row stand together, in column order;
// the rows ascend. Rows not named stay empty.
void draw_text_screen(Console& console, std::span<const ScreenText> texts);

}  // namespace morvelis
