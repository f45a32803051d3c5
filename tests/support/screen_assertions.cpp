// SPDX-License-Identifier: MIT
// Reading the screen model as text for assertions and failure messages.
#include "support/screen_assertions.hpp"

namespace morvelis::testing {

// Turns cells of the screen model into strings and flags that tests can compare, with rows and
// columns counted from 1. Here an all-blank row becomes an empty string, because npos + 1 wraps to
// 0 and erase then removes everything.
std::string row(const Screen& screen, int row) {
    std::string text = screen.row_text(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string text_at(const Screen& screen, int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length && c <= screen_columns; ++c) {
        text.push_back(static_cast<char>(screen.cell(row, c).ch));
    }
    return text;
}

std::uint8_t attribute_at(const Screen& screen, int row, int column) {
    return screen.cell(row, column).attribute;
}

// Looks at characters, not attributes, so a coloured space counts as blank. Both ends are
// included.
bool blank(const Screen& screen, int row, int first, int last) {
    for (int c = first; c <= last; ++c) {
        if (screen.cell(row, c).ch != ' ') return false;
    }
    return true;
}

std::string dump(const Screen& screen) {
    std::string text = "\n";
    for (int r = 1; r <= screen_rows; ++r) {
        text += (r < 10 ? " " : "") + std::to_string(r) + "|";
        for (int c = 1; c <= screen_columns; ++c) {
            const std::uint8_t ch = screen.cell(r, c).ch;
            // Control bytes become dots so they can't break the layout; bytes from 128 up are kept
            // as they are.
            text.push_back(ch < 32 || ch == 127 ? '.' : static_cast<char>(ch));
        }
        text += "|\n";
    }
    text += "cursor " + std::to_string(screen.cursor_row()) + "," + std::to_string(screen.cursor_column()) +
            (screen.wrap_pending() ? " wrap-pending" : "") +
            (screen.cursor_visible() ? " shown" : " hidden") + "\n";
    return text;
}

}  // namespace morvelis::testing
