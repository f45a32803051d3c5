// SPDX-License-Identifier: MIT
#include "terminal/screen_emulator.hpp"

#include <algorithm>

namespace morvelis::bench {

namespace {

// Splits at ; and : alike and marks an omitted number with -1: "1;;5" gives 1, -1, 5. The result
// is never empty, as an empty text gives a single -1.
std::vector<int> numbers(std::string_view text) {
    std::vector<int> out;
    int value = -1;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        } else if (c == ';' || c == ':') {
            out.push_back(value);
            value = -1;
        }
    }
    out.push_back(value);
    return out;
}

// For counts and positions, where an omitted number and 0 both mean 1: ESC [ A and ESC [ 0 A each
// move up one row.
int at_least_one(const std::vector<int>& p, std::size_t k) { return k < p.size() && p[k] > 0 ? p[k] : 1; }

// For the erase selectors, where an omitted number means 0.
int or_zero(const std::vector<int>& p, std::size_t k) { return k < p.size() && p[k] > 0 ? p[k] : 0; }

}  // namespace

bool EmulatedCell::looks_like(const EmulatedCell& other) const {
    if (glyph != other.glyph) return false;
    // Reverse video of two colours shows them swapped; of the terminal's own, it stays
    // reverse video (the terminal's colours are not known).
    const auto shown = [](const EmulatedPen& pen) {
        if (pen.reverse && pen.foreground >= 0 && pen.background >= 0)
            return std::array<int, 3>{pen.background, pen.foreground, 0};
        return std::array<int, 3>{pen.foreground, pen.background, pen.reverse ? 1 : 0};
    };
    const auto a = shown(pen), b = shown(other.pen);
    if (glyph == " ") return a[1] == b[1] && a[2] == b[2];
    return a == b && pen.blink == other.pen.blink && pen.bold == other.pen.bold;
}

// The alternate grid is copied from the main one, so main_grid_ must stay declared before it in
// the class.
ScreenEmulator::ScreenEmulator(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      main_grid_(static_cast<std::size_t>(rows * columns)),
      alternate_grid_(main_grid_),
      bottom_(rows - 1) {}

// Cells lie row after row: in 80 columns, row 2, column 5 is index 165. The caller keeps both
// within the screen, as nothing is checked here.
const EmulatedCell& ScreenEmulator::cell(int row, int column) const {
    return grid()[static_cast<std::size_t>(row * columns_ + column)];
}

std::string ScreenEmulator::row_text(int row) const {
    std::string text;
    // Length in bytes up to the end of the last glyph that is not a blank; a glyph may take
    // several bytes, so a column number would not do.
    std::size_t kept = 0;
    for (int column = 0; column < columns_; ++column) {
        text += cell(row, column).glyph;
        if (cell(row, column).glyph != " ") kept = text.size();
    }
    text.resize(kept);
    return text;
}

// Searches row by row, so a text that wraps onto the next row is not found.
bool ScreenEmulator::shows(std::string_view text) const {
    for (int row = 0; row < rows_; ++row) {
        if (row_text(row).find(text) != std::string::npos) return true;
    }
    return false;
}

// Erased cells take the pen's background, as the terminals of the benchmarks do.
EmulatedCell ScreenEmulator::blank() const {
    EmulatedCell cell;
    cell.pen.background = pen_.background;
    return cell;
}

// Both ends are included and clipped to the row, so callers may pass a range that runs past the
// edge.
void ScreenEmulator::erase(int row, int from, int to) {
    for (int column = std::max(0, from); column <= std::min(to, columns_ - 1); ++column)
        at(row, column) = blank();
}

void ScreenEmulator::scroll_up(int top, int bottom) {
    // Goes from the top down so that each row is copied before it is overwritten. With top equal
    // to bottom nothing moves and the row is just erased.
    for (int row = top; row < bottom; ++row) {
        for (int column = 0; column < columns_; ++column) at(row, column) = at(row + 1, column);
    }
    erase(bottom, 0, columns_ - 1);
}

void ScreenEmulator::scroll_down(int top, int bottom) {
    // From the bottom up, for the same reason as in scroll_up but in the other direction.
    for (int row = bottom; row > top; --row) {
        for (int column = 0; column < columns_; ++column) at(row, column) = at(row - 1, column);
    }
    erase(top, 0, columns_ - 1);
}

// Keeps the column. Scrolling happens at the region's bottom alone: with a region of rows 0 to 20
// on a 25-row screen, row 20 scrolls, while a cursor on row 24 stays where it is.
void ScreenEmulator::line_feed() {
    wrap_pending_ = false;
    if (row_ == bottom_) {
        scroll_up(top_, bottom_);
    } else if (row_ < rows_ - 1) {
        ++row_;
    }
}

// The mirror of line_feed: at the region's top the content moves down, elsewhere the cursor moves
// up until row 0.
void ScreenEmulator::reverse_index() {
    wrap_pending_ = false;
    if (row_ == top_) {
        scroll_down(top_, bottom_);
    } else if (row_ > 0) {
        --row_;
    }
}

// A glyph in the last column leaves the cursor there and only notes the wrap. In 80 columns the
// 80th glyph sits in column 79 and the 81st moves to column 0 of the next row first, so filling
// the bottom right cell does not scroll by itself.
void ScreenEmulator::put(std::string glyph) {
    if (wrap_pending_) {
        column_ = 0;
        line_feed();
    }
    at(row_, column_) = EmulatedCell{std::move(glyph), pen_};
    if (column_ == columns_ - 1) {
        wrap_pending_ = true;
    } else {
        ++column_;
    }
}

// Applies the codes from left to right, each on top of the last: 0;1;34 resets the pen, then sets
// bold and foreground 4. The bright codes give colours 8 to 15, so 91 is foreground 9.
void ScreenEmulator::select_graphic_rendition(const std::vector<int>& p) {
    for (std::size_t k = 0; k < p.size(); ++k) {
        // An omitted code counts as 0, which makes a bare ESC [ m a reset.
        const int n = p[k] < 0 ? 0 : p[k];
        if (n == 0) pen_ = EmulatedPen{};
        else if (n == 1) pen_.bold = true;
        else if (n == 5) pen_.blink = true;
        else if (n == 7) pen_.reverse = true;
        else if (n == 22) pen_.bold = false;
        else if (n == 25) pen_.blink = false;
        else if (n == 27) pen_.reverse = false;
        else if (n >= 30 && n <= 37) pen_.foreground = n - 30;
        else if (n == 39) pen_.foreground = -1;
        else if (n >= 40 && n <= 47) pen_.background = n - 40;
        else if (n == 49) pen_.background = -1;
        else if (n >= 90 && n <= 97) pen_.foreground = n - 90 + 8;
        else if (n >= 100 && n <= 107) pen_.background = n - 100 + 8;
        else if ((n == 38 || n == 48) && k + 2 < p.size() && p[k + 1] == 5) {
            (n == 38 ? pen_.foreground : pen_.background) = p[k + 2];
            // Steps over the 5 and the colour index, which would otherwise be read as codes of
            // their own: in 38;5;1 they would turn on blink and bold.
            k += 2;
        }
    }
}

void ScreenEmulator::set_mode(std::string_view parameters, bool on) {
    // Modes without the question mark are ignored.
    if (!parameters.starts_with('?')) return;
    for (const int mode : numbers(parameters.substr(1))) {
        if (mode == 25) cursor_visible_ = on;
        if (mode == 1049 || mode == 47 || mode == 1047) {
            // Entering twice must not overwrite the saved cursor or clear what has been drawn
            // since; leaving twice must not move the cursor.
            if (on == alternate_) continue;
            if (on) {
                saved_row_ = row_;
                saved_column_ = column_;
                // Set before the erasing, because erase works on whichever grid is current. The
                // main grid stays untouched until the program returns to it.
                alternate_ = true;
                for (int row = 0; row < rows_; ++row) erase(row, 0, columns_ - 1);
            } else {
                alternate_ = false;
                row_ = saved_row_;
                column_ = saved_column_;
            }
        }
    }
}

// Runs one complete sequence. The numbers are parsed without a leading ? or >, but set_mode gets
// the raw parameters because it tests for the ? itself.
void ScreenEmulator::control_sequence(std::string_view parameters, char final) {
    const bool private_marker = !parameters.empty() && (parameters[0] == '?' || parameters[0] == '>');
    const std::vector<int> p = numbers(private_marker ? parameters.substr(1) : parameters);
    // A colour change between the last column's glyph and the next one keeps the pending wrap; the
    // other sequences drop it.
    if (final != 'm') wrap_pending_ = false;
    switch (final) {
        case 'H':
        case 'f':
            // Positions count from 1 in the sequence and from 0 here: in 80 columns, 5;200 goes to
            // row 4, column 79, and no numbers at all to the top left.
            row_ = std::clamp(at_least_one(p, 0) - 1, 0, rows_ - 1);
            column_ = std::clamp(at_least_one(p, 1) - 1, 0, columns_ - 1);
            break;
        case 'A': row_ = std::max(0, row_ - at_least_one(p, 0)); break;
        case 'B': row_ = std::min(rows_ - 1, row_ + at_least_one(p, 0)); break;
        case 'C': column_ = std::min(columns_ - 1, column_ + at_least_one(p, 0)); break;
        case 'D': column_ = std::max(0, column_ - at_least_one(p, 0)); break;
        case 'G':
        case '`': column_ = std::clamp(at_least_one(p, 0) - 1, 0, columns_ - 1); break;
        case 'd': row_ = std::clamp(at_least_one(p, 0) - 1, 0, rows_ - 1); break;
        case 'J': {
            // 0 erases from the cursor to the end, 1 from the start to the cursor, other values
            // the whole screen. The cursor's own cell is included and the cursor does not move.
            const int how = or_zero(p, 0);
            if (how == 0) {
                erase(row_, column_, columns_ - 1);
                for (int row = row_ + 1; row < rows_; ++row) erase(row, 0, columns_ - 1);
            } else if (how == 1) {
                for (int row = 0; row < row_; ++row) erase(row, 0, columns_ - 1);
                erase(row_, 0, column_);
            } else {
                for (int row = 0; row < rows_; ++row) erase(row, 0, columns_ - 1);
            }
            break;
        }
        case 'K': {
            const int how = or_zero(p, 0);
            if (how == 0) erase(row_, column_, columns_ - 1);
            if (how == 1) erase(row_, 0, column_);
            if (how == 2) erase(row_, 0, columns_ - 1);
            break;
        }
        case 'X': erase(row_, column_, column_ + at_least_one(p, 0) - 1); break;
        case '@': {
            const int n = at_least_one(p, 0);
            // Right to left, so that a cell is copied before it is overwritten. With the cursor at
            // 10 and n = 2 in 80 columns, 79 takes 77 and so on down to 12 taking 10; then 10 and
            // 11 are blanked.
            for (int column = columns_ - 1; column >= column_ + n; --column)
                at(row_, column) = at(row_, column - n);
            erase(row_, column_, column_ + n - 1);
            break;
        }
        case 'P': {
            const int n = at_least_one(p, 0);
            // Left to right, the reverse of insertion: with the cursor at 10 and n = 2, 10 takes
            // 12 and so on up to 77 taking 79; then 78 and 79 are blanked.
            for (int column = column_; column + n < columns_; ++column)
                at(row_, column) = at(row_, column + n);
            erase(row_, columns_ - n, columns_ - 1);
            break;
        }
        case 'L':
            // With the cursor inside the scrolling region, its row acts as the top, so the rows
            // above it stay in place.
            for (int i = 0; i < at_least_one(p, 0); ++i) scroll_down(row_, bottom_);
            break;
        case 'M':
            for (int i = 0; i < at_least_one(p, 0); ++i) scroll_up(row_, bottom_);
            break;
        case 'S':
            for (int i = 0; i < at_least_one(p, 0); ++i) scroll_up(top_, bottom_);
            break;
        case 'T':
            for (int i = 0; i < at_least_one(p, 0); ++i) scroll_down(top_, bottom_);
            break;
        case 'r':
            // With a private marker this final byte does not describe a scrolling region.
            if (!private_marker) {
                top_ = std::clamp(at_least_one(p, 0) - 1, 0, rows_ - 1);
                // An omitted bottom means the last row. Clamping from top_ keeps top_ <= bottom_,
                // which the scrolling relies on: 5;20 gives rows 4 to 19.
                bottom_ = p.size() > 1 && p[1] > 0 ? std::clamp(p[1] - 1, top_, rows_ - 1) : rows_ - 1;
                row_ = 0;
                column_ = 0;
            }
            break;
        case 'm':
            // With a > marker the numbers are terminal settings, not pen codes.
            if (!private_marker) select_graphic_rendition(p);
            break;
        case 'h': set_mode(parameters, true); break;
        case 'l': set_mode(parameters, false); break;
        default: break;  // reports, window operations, cursor styles: nothing shown
    }
}

// The escape sequence at `i`; returns where the next byte is, or npos when it is cut.
std::size_t ScreenEmulator::escape(std::string_view bytes, std::size_t i) {
    if (i + 1 >= bytes.size()) return std::string_view::npos;
    const char kind = bytes[i + 1];
    if (kind == '[') {
        std::size_t end = i + 2;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
        // Nothing has been applied yet, so the sequence can be read again from its ESC when the
        // rest arrives.
        if (end >= bytes.size()) return std::string_view::npos;
        control_sequence(bytes.substr(i + 2, end - i - 2), bytes[end]);
        return end + 1;
    }
    // Tested before the general string case: these have no terminator, and a search for one would
    // swallow the text after them.
    if (kind == ']' && i + 2 < bytes.size() && (bytes[i + 2] == 'R' || bytes[i + 2] == 'P')) {
        // The Linux console's palette: ESC ] R resets it, ESC ] P and 7 hex digits set one.
        if (bytes[i + 2] == 'R') return i + 3;
        return i + 10 <= bytes.size() ? i + 10 : std::string_view::npos;
    }
    // Until the terminator arrives the string counts as cut, even when its last byte so far is the
    // ESC of ESC backslash.
    if (kind == ']' || kind == 'P' || kind == '_' || kind == '^') {
        // A string to BEL or ESC backslash.
        for (std::size_t end = i + 2; end < bytes.size(); ++end) {
            if (bytes[end] == '\a') return end + 1;
            if (bytes[end] == '\x1b' && end + 1 < bytes.size() && bytes[end + 1] == '\\') return end + 2;
        }
        return std::string_view::npos;
    }
    // These take one more byte, as in ESC ( B; without this the B would be put on the screen.
    if (kind == '(' || kind == ')' || kind == '*' || kind == '+' || kind == '#' || kind == '%') {
        return i + 2 < bytes.size() ? i + 3 : std::string_view::npos;
    }
    switch (kind) {
        case 'M': reverse_index(); break;
        case 'D': line_feed(); break;
        case 'E':
            column_ = 0;
            line_feed();
            break;
        case '7':
            saved_row_ = row_;
            saved_column_ = column_;
            break;
        case '8':
            row_ = saved_row_;
            column_ = saved_column_;
            wrap_pending_ = false;
            break;
        default: break;  // keypad modes and the like
    }
    return i + 2;
}

// Joins the new bytes to those kept from the last call and consumes what is complete. `bytes`
// views pending_, so nothing in the loop may change that string; the consumed part is removed at
// the end.
void ScreenEmulator::feed(std::string_view input) {
    pending_.append(input);
    const std::string_view bytes = pending_;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x1b) {
            const std::size_t next = escape(bytes, i);
            // Stops with i on the ESC, so the cut sequence and what follows it stay in pending_
            // for the next call.
            if (next == std::string_view::npos) break;
            i = next;
        } else if (c < 0x20 || c == 0x7F) {
            if (c == '\r') {
                column_ = 0;
                wrap_pending_ = false;
            } else if (c == '\n' || c == 0x0B || c == 0x0C) {
                line_feed();
            } else if (c == '\b') {
                wrap_pending_ = false;
                column_ = std::max(0, column_ - 1);
            } else if (c == '\t') {
                wrap_pending_ = false;
                // To the next multiple of 8, stopping at the last column: in 80 columns, 3 goes to
                // 8, 8 to 16 and 76 to 79.
                column_ = std::min(columns_ - 1, (column_ / 8 + 1) * 8);
            }
            ++i;  // the rest (bell, shifts of the character set) shows nothing
        } else {
            // The lead byte tells the length of the UTF-8 character: 0xE2 starts one of 3 bytes.
            // If some are not there yet, the character waits for the next call.
            const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            if (i + length > bytes.size()) break;
            put(std::string(bytes.substr(i, length)));
            i += length;
        }
    }
    pending_.erase(0, i);
}

}  // namespace morvelis::bench
