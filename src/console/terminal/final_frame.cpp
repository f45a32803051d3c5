#include "console/terminal/final_frame.hpp"

#include "console/terminal/colours.hpp"
#include "console/terminal/cp737.hpp"

namespace morvelis::terminal {
namespace {

bool shows_nothing(const Cell& cell) {
    const bool blank = cell.ch == 0x00 || cell.ch == 0x20 || cell.ch == 0xFF;
    return blank && (cell.attribute & 0xF0) == 0;  // black background, no blink
}

// Last column of the row that shows something, 0 when none does.
int last_shown_column(const Screen& screen, int row) {
    for (int column = screen_columns; column >= 1; --column) {
        if (!shows_nothing(screen.cell(row, column))) return column;
    }
    return 0;
}

std::string sgr(std::uint8_t attribute) {
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x07;
    std::string s = "\x1b[0;";
    if (attribute & 0x80) s += "5;";
    s += std::to_string((fg & 8 ? 90 : 30) + ansi_colour(fg));
    s += ';';
    s += std::to_string(40 + ansi_colour(bg));
    s += 'm';
    return s;
}

}  // namespace

std::string final_frame(const Screen& screen, bool utf8) {
    int rows = screen_rows;
    while (rows > 0 && last_shown_column(screen, rows) == 0) --rows;

    std::string out;
    for (int row = 1; row <= rows; ++row) {
        const int columns = last_shown_column(screen, row);
        int current = -1;
        for (int column = 1; column <= columns; ++column) {
            const Cell& cell = screen.cell(row, column);
            if (cell.attribute != current) {
                out += sgr(cell.attribute);
                current = cell.attribute;
            }
            if (utf8) {
                append_utf8(out, cp737_glyph(cell.ch));
            } else {
                out += fallback_glyph(cell.ch).ascii;
            }
        }
        out += "\x1b[0m\n";
    }
    return out;
}

}  // namespace morvelis::terminal
