// SPDX-License-Identifier: MIT
// What a terminal shows, rebuilt from the bytes a program writes to it: the cells with
// their glyphs and pens, the cursor with its pending wrap, the pen, the alternate
// screen and the scrolling region, as xterm, tmux, GNU screen and the Linux console
// take the sequences their descriptions name. Sequences it does not know are skipped
// whole. The benchmarks read the game's screen with it and diff its frames.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvelis::bench {

struct EmulatedPen {
    int foreground = -1;  // -1: the terminal's default
    int background = -1;
    bool blink = false;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const EmulatedPen&, const EmulatedPen&) = default;
};

struct EmulatedCell {
    std::string glyph = " ";  // UTF-8
    EmulatedPen pen;
    // What shows: the glyph and its colours; a blank shows its background alone.
    bool looks_like(const EmulatedCell& other) const;
};

class ScreenEmulator {
public:
    ScreenEmulator(int rows, int columns);

    void feed(std::string_view bytes);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const EmulatedCell& cell(int row, int column) const;  // from 0
    // A row's glyphs, trailing blanks dropped.
    std::string row_text(int row) const;
    bool shows(std::string_view text) const;

    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }
    bool wrap_pending() const { return wrap_pending_; }
    bool cursor_visible() const { return cursor_visible_; }
    const EmulatedPen& pen() const { return pen_; }

private:
    using Grid = std::vector<EmulatedCell>;
    Grid& grid() { return alternate_ ? alternate_grid_ : main_grid_; }
    const Grid& grid() const { return alternate_ ? alternate_grid_ : main_grid_; }
    EmulatedCell& at(int row, int column) {
        return grid()[static_cast<std::size_t>(row * columns_ + column)];
    }
    EmulatedCell blank() const;

    void put(std::string glyph);
    void line_feed();
    void reverse_index();
    void scroll_up(int top, int bottom);
    void scroll_down(int top, int bottom);
    void erase(int row, int from, int to);
    void control_sequence(std::string_view parameters, char final);
    void select_graphic_rendition(const std::vector<int>& parameters);
    void set_mode(std::string_view parameters, bool on);
    std::size_t escape(std::string_view bytes, std::size_t i);

    int rows_, columns_;
    Grid main_grid_, alternate_grid_;
    bool alternate_ = false;
    int row_ = 0, column_ = 0;
    int saved_row_ = 0, saved_column_ = 0;
    bool wrap_pending_ = false;
    bool cursor_visible_ = true;
    int top_ = 0, bottom_;
    EmulatedPen pen_;
    std::string pending_;  // an escape sequence or a UTF-8 character cut by a read
};

}  // namespace morvelis::bench
