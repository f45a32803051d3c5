// SPDX-License-Identifier: MIT
// Typed lines: the prompt and "? ", echo and editing of up to 255 bytes, and the first
// item of the line as the answer.
#include "console/console.hpp"

namespace morvelis {

namespace {

constexpr std::size_t longest_line = 255;

constexpr std::uint8_t key_backspace = 8;
constexpr std::uint8_t key_enter = 13;
constexpr std::uint8_t key_escape = 27;

// Left, blank, left: erases the byte before the cursor, across a row boundary too.
constexpr std::string_view erase_one = "\x1D \x1D";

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

std::string Console::read_line(std::string_view prompt) { return *read_typed_line(prompt, false); }

std::optional<std::string> Console::read_line_or_leave(std::string_view prompt) {
    return read_typed_line(prompt, true);
}

std::optional<std::string> Console::read_typed_line(std::string_view prompt, bool escape_leaves) {
    write_output(prompt);
    write_output("? ");
    const bool was_visible = screen_.cursor_visible();
    screen_.set_cursor_visible(true);
    // A line begun above the last row of the window is echoed within its own room, from
    // where it begins to the end of row 23: a byte whose echo would take the cursor
    // outside it is ignored, like the 256th. Otherwise a long line typed into the prompt
    // area would scroll the window (there, or at the line end that closes the input) and
    // move the board up a row, and Ctrl+L, Ctrl+K or Ctrl+^ would clear the board or
    // send the echo over it.
    const bool keep_in_room = screen_.cursor_row() < window_rows && !screen_.wrap_pending();
    const int room_start = cell_index(screen_.cursor_row(), screen_.cursor_column());

    std::string line;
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
            if (!line.empty()) {
                line.pop_back();
                write_output(erase_one);
            }
        } else if (key.ch == key_escape) {
            if (line.empty() && escape_leaves) {
                left = true;
                break;
            }
            while (!line.empty()) {
                line.pop_back();
                write_output(erase_one);
            }
        } else if (line.size() < longest_line) {
            line.push_back(static_cast<char>(key.ch));
            const std::string_view echo = std::string_view(line).substr(line.size() - 1);
            // Only an echo that may leave the room needs the screen kept to take it back:
            // a byte from the blank up written before column 80 stays in its row.
            if (!keep_in_room || (key.ch >= ' ' && screen_.cursor_column() < screen_columns)) {
                write_output(echo);
                continue;
            }
            const Screen before = screen_;
            write_output(echo);
            const int now_at = cell_index(screen_.cursor_row(), screen_.cursor_column());
            if (screen_.cursor_row() >= window_rows || now_at < room_start) {
                screen_ = before;
                line.pop_back();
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
