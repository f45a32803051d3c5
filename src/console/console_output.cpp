// SPDX-License-Identifier: MIT
// Where printed text lands: the fit test, the wrap-pending state, the control bytes,
// wrapping at column 80 and scrolling of rows 1 to 24 (row 25 never moves).
#include <cstdint>

#include "console/console.hpp"

namespace morvelis {

namespace {

constexpr int tab_width = 8;

constexpr std::uint8_t byte_bell = 7;
constexpr std::uint8_t byte_tab = 9;
constexpr std::uint8_t byte_line_feed = 10;
constexpr std::uint8_t byte_home = 11;
constexpr std::uint8_t byte_form_feed = 12;
constexpr std::uint8_t byte_return = 13;
constexpr std::uint8_t byte_right = 28;
constexpr std::uint8_t byte_left = 29;
constexpr std::uint8_t byte_up = 30;
constexpr std::uint8_t byte_down = 31;

}  // namespace

// The visibility read here, before any dialogue changes it, is what end_program puts back on the
// way out.
Console::Console(Platform& platform) : platform_(platform) {
    cursor_visible_at_start_ = screen_.cursor_visible();
}

void Console::clear_screen() {
    screen_.fill(' ', screen_.attribute());
    screen_.move_cursor(1, 1);
}

void Console::set_colour(int foreground, int background) {
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
        fail(error_bad_argument);
    }
    // Foregrounds 16 to 31 are colours 0 to 15 with the blink bit, and backgrounds 8 to 15 fold
    // onto 0 to 7 so that they cannot spill into that bit. Foreground 20 on background 9 gives 4 +
    // 16 + 128 = 0x94.
    const int blink = foreground >= 16 ? 0x80 : 0;
    screen_.set_attribute(static_cast<std::uint8_t>(foreground % 16 + 16 * (background % 8) + blink));
}

void Console::locate(int row, int column) {
    // Row 25 can be reached from here, though scrolling never touches it. fail does not return, so
    // a refused position leaves no half-made move.
    if (row < 1 || row > screen_rows || column < 1 || column > screen_columns) {
        fail(error_bad_argument);
    }
    screen_.move_cursor(row, column);
}

void Console::set_cursor_visible(bool visible) { screen_.set_cursor_visible(visible); }

void Console::print_number(double value) {
    stop_check();
    write_text(number_text(value));
}

void Console::end_line() {
    // A full row 24 still owes its scroll. It is paid first, and line_end then scrolls again from
    // row 24, so a blank row follows the full one.
    if (screen_.wrap_pending()) {
        screen_.scroll_window();
        screen_.move_cursor(window_rows, 1);
    }
    line_end();
}

// Kept out of write_output, whose loop of plain runs is what every text goes through:
// inlined there, the rules of the control bytes made each call save and restore
// registers that the plain runs never use.
[[gnu::noinline]] void Console::write_byte(std::uint8_t byte, bool last_of_output) {
    // write_output stops its plain runs at the bytes in this mask, so a control byte given a case
    // below but no bit there would be written as a plain cell before column 80.
    static_assert(own_rule_bytes == (1U << byte_bell | 1U << byte_tab | 1U << byte_line_feed |
                                     1U << byte_home | 1U << byte_form_feed | 1U << byte_return |
                                     1U << byte_right | 1U << byte_left | 1U << byte_up | 1U << byte_down));
    const int row = screen_.cursor_row();
    const int column = screen_.cursor_column();
    switch (byte) {
        case byte_bell: beep(); return;
        case byte_tab: {
            // Stops stand at columns 1, 9, 17 and so on: column 1 gives 8 blanks, column 8 only 1.
            // The blanks overwrite the cells, and only the last can count as the end of the
            // output.
            const int blanks = tab_width - (column - 1) % tab_width;
            for (int i = 1; i <= blanks; ++i) write_cell(' ', last_of_output && i == blanks);
            return;
        }
        case byte_line_feed:
        // Either byte is a whole line end, so a return and line feed pair moves down two rows.
        case byte_return: line_end(); return;
        case byte_home: screen_.move_cursor(1, 1); return;
        case byte_form_feed: clear_screen(); return;
        case byte_right:
            if (column < screen_columns) screen_.move_cursor(row, column + 1);
            else if (row < window_rows) screen_.move_cursor(row + 1, 1);
            return;
        case byte_left:
            // Stepping back over the row boundary is what lets erase_one rub out a byte in column
            // 80 of the row above.
            if (column > 1) screen_.move_cursor(row, column - 1);
            else if (row > 1) screen_.move_cursor(row - 1, screen_columns);
            return;
        case byte_up:
            if (row > 1) screen_.move_cursor(row - 1, column);
            return;
        case byte_down:
            if (row < window_rows) screen_.move_cursor(row + 1, column);
            return;
        default: write_cell(byte, last_of_output); return;
    }
}

void Console::write_cell(std::uint8_t byte, bool last_of_output) {
    screen_.put(byte);
    const int row = screen_.cursor_row();
    const int column = screen_.cursor_column();
    if (column < screen_columns) {
        screen_.move_cursor(row, column + 1);
    } else if (row < window_rows) {
        screen_.move_cursor(row + 1, 1);
    } else if (last_of_output) {
        // Writing the last cell of row 24 (or 25) scrolls nothing until more is printed.
        screen_.move_cursor(window_rows, 1, true);
    } else {
        screen_.scroll_window();
        screen_.move_cursor(window_rows, 1);
    }
}

// Does not look at a pending wrap; callers settle or rule that out first. From row 25 the cursor
// ends up in row 24.
void Console::line_end() {
    const int row = screen_.cursor_row();
    if (row < window_rows) {
        screen_.move_cursor(row + 1, 1);
    } else {
        screen_.scroll_window();
        screen_.move_cursor(window_rows, 1);
    }
}

}  // namespace morvelis
