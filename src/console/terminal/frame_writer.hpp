// SPDX-License-Identifier: MIT
// Turning the screen model into terminal output, a frame at a time: only the cells that
// changed since the last frame, grouped by the colours and attributes they need, in the
// order that switches the terminal's pen least, with the shortest cursor movement the
// terminal offers. Curses would return to its normal pen at the end of every refresh
// and, lacking a capability to end blinking, reset and repeat both colours for each
// blinking run; written here, a step of either slide stays within what a 9600-baud
// line carries in a tick. Pure: the terminal's strings come in, bytes go out.
#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <string>

#include "console/screen.hpp"
#include "console/terminal/colours.hpp"

namespace morvelis::terminal {

// What the terminal description offers, as strings ready to write (padding removed).
// Rows and columns are counted from 0. An empty string or function: not offered.
struct TerminalCapabilities {
    ColourDepth depth = ColourDepth::none;
    bool erases_with_background = false;  // a clear fills with the current background
    bool auto_margin = true;              // writing the last column moves on
    bool late_wrap = true;                // ... only with the next character
    std::string clear_screen;             // also homes the cursor
    std::string reset_attributes;
    std::string blink, bold, reverse;
    std::string right_one, left_one;
    std::string enter_alt_charset, exit_alt_charset;
    std::string alt_charset_pairs;  // pairs of (line-drawing letter, terminal character)
    std::function<std::string(int row, int column)> move_to;
    std::function<std::string(int column)> column_to;
    std::function<std::string(int count)> right, left;
    std::function<std::string(int colour)> foreground, background;
};

// The terminal's strings that take its pen from `from` (nullopt: not known) to `to`.
std::string pen_change(const TerminalCapabilities& caps, const std::optional<Pen>& from, const Pen& to);

class FrameWriter {
public:
    FrameWriter(TerminalCapabilities capabilities, bool utf8);

    // The terminal may show anything: the next frame clears it and draws every cell.
    void forget();

    // The bytes that bring the terminal from what it shows to the first `rows` rows of
    // `screen`, with the cursor where the model has it when it is visible. The
    // terminal's size tells where its last cell is.
    std::string frame(const Screen& screen, int rows, int terminal_rows, int terminal_columns);

    // Attributes back to the terminal's normal before someone else writes to it; the
    // terminal is forgotten.
    std::string release();

    const TerminalCapabilities& capabilities() const { return caps_; }

private:
    struct Style {
        Pen pen;
        bool alt_charset = false;
        friend bool operator==(const Style&, const Style&) = default;
    };
    struct Glyph {
        std::string bytes;
        bool alt_charset = false;
    };

    Glyph glyph_of(std::uint8_t ch) const;
    Style style_of(const Cell& cell) const;
    std::string change_style(const std::optional<Style>& from, const Style& to) const;
    std::string move(int row, int column) const;
    void write_cell(std::string& out, int row, int column, const Cell& cell, int terminal_columns);

    TerminalCapabilities caps_;
    bool utf8_;
    Style normal_;
    std::array<Cell, screen_rows * screen_columns> shown_{};
    std::bitset<screen_rows * screen_columns> known_;
    bool valid_ = false;
    std::optional<Style> style_;  // the terminal's pen; unknown at first
    int row_ = -1;                // the terminal's cursor; -1 when unknown
    int column_ = -1;
};

}  // namespace morvelis::terminal
