// SPDX-License-Identifier: MIT
// Each row is written as one text from column 1, so the blanks before a text are
// printed rather than skipped, as the screen always showed them. Every row is reached
// with locate: a row that ends in column 80 wraps the cursor to the next row, and a
// line end after it would leave that row empty and push the rest of the screen down.
#include "screens/text_screen.hpp"

#include <string>

namespace morvelis {

namespace {

void print_row(Console& console, int row, const std::string& line) {
    console.locate(row, 1);
    console.print_text(line);
}

}  // namespace

void draw_text_screen(Console& console, std::span<const ScreenText> texts) {
    console.clear_screen();
    console.set_cursor_visible(false);
    std::string line;
    int row = 0;
    for (const ScreenText& piece : texts) {
        if (piece.row != row) {
            if (!line.empty()) print_row(console, row, line);
            line.clear();
            row = piece.row;
        }
        const auto start = static_cast<std::size_t>(piece.column - 1);
        if (line.size() < start) line.append(start - line.size(), ' ');
        line.append(piece.text);
    }
    if (!line.empty()) print_row(console, row, line);
}

}  // namespace morvelis
