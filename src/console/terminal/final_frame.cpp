// SPDX-License-Identifier: MIT
#include "console/terminal/final_frame.hpp"

#include "console/terminal/colours.hpp"
#include "console/terminal/cp737.hpp"

namespace morvelis::terminal {
namespace {

// Prints the model as lines of terminal text, into a string for final_frame() or straight to a
// file descriptor for CrashScreen. Both go through print_rows(), which walks the rows and tells an
// output object about pen changes, glyphs and row ends, so the two share one layout. TextOut
// builds its escape strings as it goes; CrashScreen builds them in its constructor, which must
// have run before the signal, and write_to() only copies them through a stack buffer.
// shows_nothing() decides which cells count as empty, and with that how many rows are printed and
// where the prompt goes.
bool shows_nothing(const Cell& cell, ColourDepth depth) {
    const bool blank = cell.ch == 0x00 || cell.ch == 0x20 || cell.ch == 0xFF;
    if (!blank) return false;
    const Pen pen = pen_for(cell.attribute, depth);
    // With colours, the background bits decide for a blank: attribute 0x07 shows nothing, 0x17
    // does show.
    return depth == ColourDepth::none ? !pen.reverse : (cell.attribute & 0x70) == 0;
}

// Last column of the row that shows something, 0 when none does.
int last_shown_column(const Screen& screen, int row, ColourDepth depth) {
    for (int column = screen_columns; column >= 1; --column) {
        if (!shows_nothing(screen.cell(row, column), depth)) return column;
    }
    return 0;
}

}  // namespace

std::string final_frame(const Screen& screen, bool utf8, const TerminalCapabilities& capabilities) {
    const ColourDepth depth = capabilities.depth;
    int rows = screen_rows;
    while (rows > 0 && last_shown_column(screen, rows, depth) == 0) --rows;

    std::string out;
    for (int row = 1; row <= rows; ++row) {
        // Coloured rows run the full width: a row coloured only up to its last
        // character would leave strips of the terminal's own background between.
        const int columns = depth == ColourDepth::none ? last_shown_column(screen, row, depth)
                                                       : screen_columns;
        std::optional<Pen> pen;
        for (int column = 1; column <= columns; ++column) {
            const Cell& cell = screen.cell(row, column);
            Pen wanted = pen_for(cell.attribute, depth);
            wanted.blink = false;
            out += pen_change(capabilities, pen, wanted);
            pen = wanted;
            if (utf8) {
                append_utf8(out, cp737_glyph(cell.ch));
            } else {
                out += fallback_glyph(cell.ch).ascii;
            }
        }
        if (pen) out += capabilities.reset_attributes;
        out += '\n';
    }
    return out;
}

}  // namespace morvelis::terminal
