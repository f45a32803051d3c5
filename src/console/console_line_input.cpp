// SPDX-License-Identifier: MIT
// Typed lines: the prompt and "? ", echo and editing of up to 255 bytes, and the first
// item of the line as the answer.
//
// Every keystroke but Enter (13), Backspace (8), the left arrow and Esc (27) is added to
// the line and echoed through the output rules, an extended key as byte 0: Tab moves to
// the next tab stop, byte 7 beeps, 10 ends the row, 28 to 31 move the cursor (a terminal
// or a page hands a line feed to the program as Enter, so 10 comes only from elsewhere).
// What the echo may not do is leave the line's room, so that no answer typed, however
// wild, can change the screen around the question:
// - 11 (cursor home) and 12 (clear screen) are never part of a line: one would send the
//   echo over the screen's top rows, the other wipe the board. They are ignored without
//   a sound, as the 256th byte is.
// - A line begun above the last row of the window keeps to the cells from its first one
//   to the end of row 23: a byte whose echo would take the cursor before the line's first
//   cell (29, 30) or onto row 24 (a byte in its last cell, 9, 10, 28, 31) is ignored the
//   same way. A line begun on row 24 scrolls as it goes.
// - Backspace takes back the echo of the last byte, and only that: the cells it wrote
//   show again what they showed before it, and the cursor goes back to where the echo
//   began. For a byte written into a blank cell that is the rules' left, blank, left. The
//   echo of a bell or a cursor move wrote no cell, and its erasure writes none either
//   (stepping back a cell for it would blank what stands before the line); a line that
//   ran over the text under its question (the move question's rows 22 and 23) gives that
//   text back rather than leave holes in it. Esc takes back every byte, last first.
#include "console/console.hpp"

#include <array>
#include <vector>

namespace morvelis {

namespace {

constexpr std::size_t longest_line = 255;

constexpr std::uint8_t key_backspace = 8;
constexpr std::uint8_t key_enter = 13;
constexpr std::uint8_t key_escape = 27;
constexpr std::uint8_t byte_tab = 9;
constexpr std::uint8_t byte_home = 11;
constexpr std::uint8_t byte_form_feed = 12;
constexpr int tab_width = 8;

// Leading blanks, tabs and line feeds are skipped; a quoted item runs to the next quote
// or the end, any other to the first comma (trailing blanks kept).
std::string first_item(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t' || line[start] == '\n')) {
        ++start;
    }
    line.remove_prefix(start);
    if (!line.empty() && line.front() == '"') {
        line.remove_prefix(1);
        return std::string(line.substr(0, line.find('"')));
    }
    return std::string(line.substr(0, line.find(',')));
}

int cell_index(int row, int column) { return (row - 1) * screen_columns + column - 1; }

}  // namespace

// Where the echo of one typed byte began (after the scroll an output from the
// wrap-pending state makes first), the window's scroll count then, and the cells it
// wrote from there, all in that row, as they were before: one for a byte written into a
// cell, the blanks of a tab (a tab stops at column 80 at the latest), none for a bell or
// a cursor move.
struct Console::Echo {
    int row;
    int column;
    std::uint64_t scrolls;
    int cells = 0;
    std::array<Cell, tab_width> overwritten{};
};

Console::Echo Console::echo_of(std::uint8_t byte) const {
    const bool scrolls_first = screen_.wrap_pending();
    Echo echo = scrolls_first ? Echo{window_rows, 1, screen_.scrolls() + 1}
                              : Echo{screen_.cursor_row(), screen_.cursor_column(), screen_.scrolls()};
    if (byte == byte_tab) {
        echo.cells = tab_width - (echo.column - 1) % tab_width;
    } else if (byte >= ' ' || ((own_rule_bytes >> byte) & 1) == 0) {
        echo.cells = 1;
    }
    for (int i = 0; i < echo.cells; ++i) {
        // The scroll brings in a blank row in the current attribute.
        echo.overwritten[static_cast<std::size_t>(i)] = scrolls_first
                                                            ? Cell{' ', screen_.attribute()}
                                                            : screen_.cell(echo.row, echo.column + i);
    }
    return echo;
}

void Console::take_back(const Echo& echo) {
    // An erasure is an output too: from the wrap-pending state the window scrolls first.
    if (screen_.wrap_pending()) {
        screen_.scroll_window();
        screen_.move_cursor(window_rows, 1);
    }
    int row = echo.row;
    // Rows 1 to 24 have moved up with every scroll since; row 25 never moves.
    if (row <= window_rows) row -= static_cast<int>(screen_.scrolls() - echo.scrolls);
    if (row < 1) {
        screen_.move_cursor(1, 1);  // the echo scrolled out of the window, and its cells with it
        return;
    }
    for (int i = 0; i < echo.cells; ++i) {
        screen_.cell(row, echo.column + i) = echo.overwritten[static_cast<std::size_t>(i)];
    }
    screen_.move_cursor(row, echo.column);
}

std::string Console::read_line(std::string_view prompt) { return *read_typed_line(prompt, false); }

std::optional<std::string> Console::read_line_or_leave(std::string_view prompt) {
    return read_typed_line(prompt, true);
}

std::optional<std::string> Console::read_typed_line(std::string_view prompt, bool escape_leaves) {
    write_output(prompt);
    write_output("? ");
    const bool was_visible = screen_.cursor_visible();
    screen_.set_cursor_visible(true);
    // The room of a line begun above the last row of the window: see the top of the file.
    const bool keep_in_room = screen_.cursor_row() < window_rows && !screen_.wrap_pending();
    const int room_start = cell_index(screen_.cursor_row(), screen_.cursor_column());

    std::string line;
    std::vector<Echo> echoes;  // one for each byte of the line
    const auto erase_last = [&] {
        take_back(echoes.back());
        echoes.pop_back();
        line.pop_back();
    };
    bool left = false;
    for (;;) {
        stop_check();
        collect_keys();
        if (keys_.empty()) {
            bring_display_up_to_date();
            wait_for_input();
            continue;
        }
        const Key key = keys_.front();
        keys_.pop_front();

        if (key.ch == key_enter) break;
        if (key.ch == key_backspace || (key.ch == 0 && key.scan == scan::left)) {
            if (!line.empty()) erase_last();
        } else if (key.ch == key_escape) {
            if (line.empty() && escape_leaves) {
                left = true;
                break;
            }
            while (!line.empty()) erase_last();
        } else if (line.size() < longest_line && key.ch != byte_home && key.ch != byte_form_feed) {
            const Echo echo = echo_of(key.ch);
            line.push_back(static_cast<char>(key.ch));
            const std::string_view byte = std::string_view(line).substr(line.size() - 1);
            // Only an echo that may leave the room needs the screen kept to take it back:
            // a byte from the blank up written before column 80 stays in its row.
            if (!keep_in_room || (key.ch >= ' ' && screen_.cursor_column() < screen_columns)) {
                write_output(byte);
                echoes.push_back(echo);
                continue;
            }
            const Screen before = screen_;
            write_output(byte);
            const int now_at = cell_index(screen_.cursor_row(), screen_.cursor_column());
            if (screen_.cursor_row() >= window_rows || now_at < room_start) {
                screen_ = before;
                line.pop_back();
            } else {
                echoes.push_back(echo);
            }
        }
    }

    screen_.set_cursor_visible(was_visible);
    end_line();
    if (left) {
        return std::nullopt;
    }
    return first_item(line);
}

}  // namespace morvelis
