// SPDX-License-Identifier: MIT
#include "terminal/window_fit.hpp"

#include <algorithm>

namespace morvelis::terminal {
namespace {

// Nothing to see in the cell: a blank glyph (the PC draws bytes 0 and 255 blank too)
// on a black background.
bool blank(const Cell& cell) {
    const bool blank_glyph = cell.ch == ' ' || cell.ch == 0x00 || cell.ch == 0xFF;
    return blank_glyph && (cell.attribute & 0x70) == 0;
}

bool last_row_blank(const Screen& model) {
    if (model.cursor_visible() && model.cursor_row() == screen_rows) return false;
    for (int column = 1; column <= screen_columns; ++column) {
        if (!blank(model.cell(screen_rows, column))) return false;
    }
    return true;
}

}  // namespace

int rows_needed(const Screen& model) { return last_row_blank(model) ? screen_rows - 1 : screen_rows; }

int rows_shown(const Screen& model, int rows, int columns) {
    if (columns < screen_columns) return 0;
    return rows >= rows_needed(model) ? std::min(rows, screen_rows) : 0;
}

}  // namespace morvelis::terminal
