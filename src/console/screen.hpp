// SPDX-License-Identifier: MIT
// The emulated text screen: 25 rows of 80 cells, each a code page 737 byte and a PC
// attribute byte, with one cursor and the current attribute. This model is the only
// truth about the screen; a Platform turns it into terminal output when the program waits.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace morvelis {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;
inline constexpr int window_rows = 24;  // rows 1 to 24 scroll; row 25 never moves

// The PC attribute byte of a cleared screen: 7 on 0.
inline constexpr std::uint8_t normal_attribute = 0x07;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attribute = normal_attribute;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
public:
    Screen();

    // Rows and columns count from 1.
    const Cell& cell(int row, int column) const;
    Cell& cell(int row, int column);
    std::string row_text(int row) const;  // the 80 character bytes of a row

    // In the wrap-pending state the cursor stands on row 24 before column 1: the row
    // is 24, the column 1, and the next output scrolls the window before it writes.
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    bool wrap_pending() const { return wrap_pending_; }
    bool cursor_visible() const { return cursor_visible_; }
    std::uint8_t attribute() const { return attribute_; }

    // Raised on every change of cells, cursor or visibility: a Platform compares it with
    // the revision of the last screen it drew to tell whether anything needs drawing.
    std::uint64_t revision() const { return revision_; }
    // How many times the window has scrolled: what stood on a row of the window then
    // stands that many rows higher now.
    std::uint64_t scrolls() const { return scrolls_; }

    // Primitive changes; the output rules that combine them live in Console.
    void set_attribute(std::uint8_t attribute) { attribute_ = attribute; }
    void move_cursor(int row, int column, bool wrap_pending = false);
    void set_cursor_visible(bool visible);
    void fill(std::uint8_t ch, std::uint8_t attribute);  // every cell of rows 1 to 25
    void put(std::uint8_t ch);                           // at the cursor, current attribute
    // Bytes from the start of `bytes` at the cursor in the current attribute, the cursor
    // moving past them as put() and a step right would. Stops before column 80 and
    // before the first byte below the blank whose bit is set in `stops` (bit n for
    // byte n); returns how many bytes it wrote.
    std::size_t put_run(std::string_view bytes, std::uint32_t stops);
    void scroll_window();  // rows 2-24 up one, row 24 blank in the current attribute

private:
    std::array<std::array<Cell, screen_columns>, screen_rows> cells_{};
    int cursor_row_ = 1;
    int cursor_column_ = 1;
    bool wrap_pending_ = false;
    bool cursor_visible_ = false;
    std::uint8_t attribute_ = normal_attribute;
    std::uint64_t revision_ = 0;
    std::uint64_t scrolls_ = 0;
};

// Inline, like Console::print_text: each text printed is written here.
inline std::size_t Screen::put_run(std::string_view bytes, std::uint32_t stops) {
    const auto room = static_cast<std::size_t>(screen_columns - cursor_column_);
    const std::size_t limit = std::min(room, bytes.size());
    Cell* const cells = &cells_[cursor_row_ - 1][cursor_column_ - 1];
    const std::uint8_t attribute = attribute_;
    // Long texts (blanks clearing a row) are checked eight bytes at a time, as long as
    // no byte of the eight lies below the blank (a word has a byte below 0x20 exactly
    // when (w - 0x20...20) & ~w & 0x80...80 is not 0), and copied in one loop. The
    // short ones of the animations are checked and copied in the same loop.
    constexpr std::uint64_t blanks = 0x2020202020202020;
    constexpr std::uint64_t high_bits = 0x8080808080808080;
    std::size_t checked = 0;
    for (std::uint64_t word; checked + sizeof word <= limit; checked += sizeof word) {
        std::memcpy(&word, bytes.data() + checked, sizeof word);
        if (((word - blanks) & ~word & high_bits) != 0) break;
    }
    for (std::size_t i = 0; i < checked; ++i) cells[i] = Cell{static_cast<std::uint8_t>(bytes[i]), attribute};
    std::size_t n = checked;
    for (; n < limit; ++n) {
        const auto byte = static_cast<std::uint8_t>(bytes[n]);
        if (byte < ' ' && ((stops >> byte) & 1) != 0) break;
        cells[n] = Cell{byte, attribute};
    }
    if (n > 0) {
        cursor_column_ += static_cast<int>(n);
        wrap_pending_ = false;
        ++revision_;
    }
    return n;
}

}  // namespace morvelis
