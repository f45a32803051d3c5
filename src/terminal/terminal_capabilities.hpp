// SPDX-License-Identifier: MIT
// What the terminal description offers the frame writer, as strings ready to write,
// read from the description set up by read_terminal_description() (terminfo's own
// functions are called only here and in terminal_type.cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "terminal/colours.hpp"
#include "terminal/terminfo.hpp"

namespace morvelis::terminal {

// Rows and columns are counted from 0. An empty string or function: not offered.
struct TerminalCapabilities {
    ColourDepth depth = ColourDepth::none;
    bool erases_with_background = false;  // a clear fills with the current background
    bool auto_margin = true;              // writing the last column moves on
    bool late_wrap = true;                // ... only with the next character
    std::string clear_screen;             // also homes the cursor
    std::string erase_line;               // from the cursor to the end of its row
    std::string reset_attributes;
    std::string blink, bold, reverse;
    std::string blink_off, reverse_off;  // each ends one attribute alone
    std::string home, carriage_return;
    std::string right_one, left_one, up_one, down_one;
    std::string enter_alt_charset, exit_alt_charset;
    std::string alt_charset_pairs;  // pairs of (line-drawing letter, terminal character)
    std::function<std::string(int row, int column)> move_to;
    std::function<std::string(int column)> column_to;
    std::function<std::string(int row)> row_to;
    std::function<std::string(int count)> right, left, up, down;
    std::function<std::string(int colour)> foreground, background;
};

// Only while a description is set up. `term` is the terminal's name, for what its
// description leaves out; TERM unless given.
TerminalCapabilities read_capabilities(ColourDepth depth, std::string_view term);
TerminalCapabilities read_capabilities(ColourDepth depth);

// The colours the description offers, as the frame writer uses them.
ColourDepth described_colour_depth();

}  // namespace morvelis::terminal
