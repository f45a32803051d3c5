// SPDX-License-Identifier: MIT
// A terminal (80x25 unless told) for the tests of the frame writer: it understands the
// sequences the descriptions of the tests use (cursor addressing, relative moves,
// carriage return and line feed, index and reverse index, clearing the screen and the end of a
// row, SGR, the character-set switches, UTF-8 text with a late wrap) and fails the test
// on anything else.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/screen.hpp"
#include "terminal/colours.hpp"
#include "terminal/cp737.hpp"

namespace morvelis::terminal {

class TinyTerminal {
public:
    explicit TinyTerminal(bool erases_with_background, int rows = 25, int columns = 80)
        : bce_(erases_with_background),
          rows_(rows),
          columns_(columns),
          cells_(static_cast<std::size_t>(rows * columns)) {
        clear();
    }

    void feed(const std::string& bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1b) {
                i = escape(bytes, i);
            } else if (c == '\b') {
                wrap_pending_ = false;
                if (column_ > 0) --column_;
                ++i;
            } else if (c == '\r') {
                wrap_pending_ = false;
                column_ = 0;
                ++i;
            } else if (c == '\n') {
                // A line feed alone: the terminal's output is not translated.
                wrap_pending_ = false;
                if (row_ < rows_ - 1) ++row_;
                ++i;
            } else if (c == 0x0e || c == 0x0f) {
                ++i;  // shift out and in: the character set
            } else if (c < 0x20) {
                ADD_FAILURE() << "control byte " << int(c);
                ++i;
            } else {
                const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                put(bytes.substr(i, length));
                i += length;
            }
        }
    }

    // What a cell shows: its text and its pen, as the model's cell would have it.
    struct Shown {
        std::string text;
        Pen pen;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    const Shown& at(int row, int column) const { return cells_[index(row, column)]; }

    // The cursor, from 0; on the last column while a wrap is pending.
    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }
    bool wrap_pending() const { return wrap_pending_; }
    const Pen& pen() const { return pen_; }

private:
    void clear() {
        for (Shown& cell : cells_) cell = blank();
    }
    Shown blank() const {
        Pen blank;
        if (bce_) blank.background = pen_.background;
        return Shown{" ", blank};
    }

    void put(const std::string& glyph) {
        if (wrap_pending_) {
            wrap_pending_ = false;
            column_ = 0;
            if (row_ < rows_ - 1) ++row_;
        }
        cells_[index(row_, column_)] = Shown{glyph, pen_};
        if (column_ == columns_ - 1) {
            wrap_pending_ = true;
        } else {
            ++column_;
        }
    }

    std::size_t escape(const std::string& bytes, std::size_t i) {
        if (i + 1 >= bytes.size()) {
            ADD_FAILURE() << "a lone ESC";
            return bytes.size();
        }
        if (bytes[i + 1] == '(') return i + 3;  // designate G0
        if (bytes[i + 1] == 'M') {              // reverse index: up, scrolling at the top
            wrap_pending_ = false;
            if (row_ == 0) ADD_FAILURE() << "reverse index on the first row";
            else --row_;
            return i + 2;
        }
        if (bytes[i + 1] == 'D') {  // index: down, scrolling at the bottom (PuTTY's cud1)
            wrap_pending_ = false;
            if (row_ == rows_ - 1) ADD_FAILURE() << "index on the last row";
            else ++row_;
            return i + 2;
        }
        if (bytes[i + 1] != '[') {
            ADD_FAILURE() << "ESC " << bytes[i + 1];
            return i + 2;
        }
        std::size_t end = i + 2;
        while (end < bytes.size() &&
               ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';' || bytes[end] == '?'))
            ++end;
        const std::string text = bytes.substr(i + 2, end - i - 2);
        std::vector<int> params;
        if (!text.empty() && text[0] != '?') {
            std::size_t start = 0;
            for (;;) {
                const std::size_t semicolon = text.find(';', start);
                const std::string one = text.substr(
                    start, semicolon == std::string::npos ? std::string::npos : semicolon - start);
                params.push_back(one.empty() ? 0 : std::stoi(one));
                if (semicolon == std::string::npos) break;
                start = semicolon + 1;
            }
        }
        const auto param = [&params](std::size_t k, int otherwise) {
            return k < params.size() && params[k] != 0 ? params[k] : otherwise;
        };
        const char final = bytes[end];
        wrap_pending_ = final == 'm' && wrap_pending_;
        switch (final) {
            case 'H':
                row_ = param(0, 1) - 1;
                column_ = param(1, 1) - 1;
                break;
            case 'A': row_ = std::max(0, row_ - param(0, 1)); break;
            case 'B': row_ = std::min(rows_ - 1, row_ + param(0, 1)); break;
            case 'C': column_ = std::min(columns_ - 1, column_ + param(0, 1)); break;
            case 'D': column_ = std::max(0, column_ - param(0, 1)); break;
            case 'G': column_ = param(0, 1) - 1; break;
            case 'd': row_ = param(0, 1) - 1; break;
            case 'J':
                if (row_ == 0 && column_ == 0) clear();
                else ADD_FAILURE() << "ED away from home";
                break;
            case 'K':
                if (!text.empty()) ADD_FAILURE() << "EL " << text;
                for (int column = column_; column < columns_; ++column) cells_[index(row_, column)] = blank();
                break;
            case 'm': sgr(params); break;
            case 'h':
            case 'l': break;  // modes
            default: ADD_FAILURE() << "CSI " << text << final;
        }
        return end + 1;
    }

    void sgr(std::vector<int> params) {
        if (params.empty()) params.push_back(0);
        for (std::size_t k = 0; k < params.size(); ++k) {
            const int p = params[k];
            if (p == 0) pen_ = Pen{};
            else if (p == 1) pen_.bold = true;
            else if (p == 5) pen_.blink = true;
            else if (p == 7) pen_.reverse = true;
            else if (p == 25) pen_.blink = false;
            else if (p == 27) pen_.reverse = false;
            else if (p >= 30 && p <= 37) pen_.foreground = static_cast<short>(p - 30);
            else if (p >= 40 && p <= 47) pen_.background = static_cast<short>(p - 40);
            else if (p >= 90 && p <= 97) pen_.foreground = static_cast<short>(p - 90 + 8);
            else if (p >= 100 && p <= 107) pen_.background = static_cast<short>(p - 100 + 8);
            else if ((p == 38 || p == 48) && k + 2 < params.size() && params[k + 1] == 5) {
                (p == 38 ? pen_.foreground : pen_.background) = static_cast<short>(params[k + 2]);
                k += 2;
            } else ADD_FAILURE() << "SGR " << p;
        }
    }

    std::size_t index(int row, int column) const { return static_cast<std::size_t>(row * columns_ + column); }

    bool bce_;
    int rows_;
    int columns_;
    std::vector<Shown> cells_;
    Pen pen_;
    int row_ = 0;
    int column_ = 0;
    bool wrap_pending_ = false;
};

// Fails the test where the terminal does not show the first `rows` rows of `screen`
// in the model's glyphs and colours (a blank only in its background), naming `frame`:
// the colours it shows, whichever pen draws them.
inline void expect_terminal_shows(const TinyTerminal& terminal, const Screen& screen, ColourDepth depth,
                                  std::size_t frame, int rows = screen_rows) {
    int wrong = 0;
    for (int row = 0; row < rows && wrong < 3; ++row) {
        for (int column = 0; column < screen_columns && wrong < 3; ++column) {
            const Cell& cell = screen.cell(row + 1, column + 1);
            std::string glyph;
            append_utf8(glyph, cp737_glyph(cell.ch));
            const TinyTerminal::Shown& shown = terminal.at(row, column);
            Pen pen = pen_for(cell.attribute, depth);
            // A blank shows only its background: its foreground and bold do not matter.
            const bool blank = glyph == " " && shown.text == " ";
            Pen seen = shown.pen;
            // Reverse video of explicit colours shows them swapped.
            if (seen.reverse && seen.foreground >= 0 && seen.background >= 0) {
                std::swap(seen.foreground, seen.background);
                seen.reverse = false;
            }
            if (blank) {
                pen.foreground = seen.foreground;
                pen.bold = seen.bold;
            }
            if (shown.text != glyph || !(seen == pen)) {
                ++wrong;
                ADD_FAILURE() << "frame " << frame << ", row " << row + 1 << " column " << column + 1
                              << ": shows \"" << shown.text << "\" fg " << seen.foreground << " bg "
                              << seen.background << " blink " << seen.blink << ", the model \"" << glyph
                              << "\" fg " << pen.foreground << " bg " << pen.background << " blink "
                              << pen.blink;
            }
        }
    }
}

}  // namespace morvelis::terminal
