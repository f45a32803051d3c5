// SPDX-License-Identifier: MIT
#include "terminal/final_frame.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "terminal/colours.hpp"
#include "terminal/cp737.hpp"
#include "terminal/terminal_write.hpp"

namespace morvelis::terminal {
namespace {

bool shows_nothing(const Cell& cell, ColourDepth depth) {
    const bool blank = cell.ch == 0x00 || cell.ch == 0x20 || cell.ch == 0xFF;
    if (!blank) return false;
    const Pen pen = pen_for(cell.attribute, depth);
    return depth == ColourDepth::none ? !pen.reverse : (cell.attribute & 0x70) == 0;
}

// Last column of the row that shows something, 0 when none does.
int last_shown_column(const Screen& screen, int row, ColourDepth depth) {
    for (int column = screen_columns; column >= 1; --column) {
        if (!shows_nothing(screen.cell(row, column), depth)) return column;
    }
    return 0;
}

// The cells of the final frame in order, told to `out`: pen(cell, from, to) where the
// pen changes, glyph(cell) for each cell, end_of_row(pen_set) after each row.
template <typename Out>
void print_rows(const Screen& screen, ColourDepth depth, Out& out) {
    const int rows = rows_showing_something(screen, depth);
    for (int row = 1; row <= rows; ++row) {
        // Coloured rows run the full width: a row coloured only up to its last
        // character would leave strips of the terminal's own background between.
        const int columns = depth == ColourDepth::none ? last_shown_column(screen, row, depth)
                                                       : screen_columns;
        std::optional<Pen> pen;
        for (int column = 1; column <= columns; ++column) {
            const Cell& cell = screen.cell(row, column);
            Pen wanted = pen_for(cell.attribute, depth);
            wanted.blink = false;
            if (pen != wanted) out.pen(cell, pen, wanted);
            pen = wanted;
            out.glyph(cell);
        }
        out.end_of_row(pen.has_value());
    }
}

struct TextOut {
    std::string& out;
    const TerminalCapabilities& capabilities;
    bool utf8;

    void pen(const Cell&, const std::optional<Pen>& from, const Pen& to) {
        out += pen_change(capabilities, from, to);
    }
    void glyph(const Cell& cell) {
        if (utf8) {
            append_utf8(out, cp737_glyph(cell.ch));
        } else {
            out += fallback_glyph(cell.ch).ascii;
        }
    }
    void end_of_row(bool pen_set) {
        if (pen_set) out += capabilities.reset_attributes;
        out += '\n';
    }
};

// Collects bytes in a buffer on the stack and writes it out when full: no allocation.
class SignalSafeOut {
public:
    explicit SignalSafeOut(int fd) : fd_(fd) {}
    ~SignalSafeOut() { flush(); }
    SignalSafeOut(const SignalSafeOut&) = delete;
    SignalSafeOut& operator=(const SignalSafeOut&) = delete;

    void add(const char* bytes, std::size_t length) noexcept {
        if (used_ + length > sizeof buffer_) flush();
        std::memcpy(buffer_ + used_, bytes, length);
        used_ += length;
    }
    void flush() noexcept {
        write_all(fd_, std::string_view(buffer_, used_));
        used_ = 0;
    }

private:
    int fd_;
    char buffer_[4096];
    std::size_t used_ = 0;
};

}  // namespace

int rows_showing_something(const Screen& screen, ColourDepth depth) {
    int rows = screen_rows;
    while (rows > 0 && last_shown_column(screen, rows, depth) == 0) --rows;
    return rows;
}

PromptPlace prompt_place(const Screen& screen, ColourDepth depth, int terminal_rows) {
    const int below = rows_showing_something(screen, depth);
    if (below < terminal_rows) return PromptPlace{below, false};
    return PromptPlace{std::max(terminal_rows - 1, 0), true};
}

std::string final_frame(const Screen& screen, bool utf8, const TerminalCapabilities& capabilities) {
    std::string out;
    TextOut text{out, capabilities, utf8};
    print_rows(screen, capabilities.depth, text);
    return out;
}

CrashScreen::Text CrashScreen::text_of(const std::string& bytes) {
    Text text;
    text.length = static_cast<std::uint8_t>(std::min(bytes.size(), text.bytes.size()));
    std::memcpy(text.bytes.data(), bytes.data(), text.length);
    return text;
}

CrashScreen::CrashScreen(const TerminalCapabilities& capabilities, bool utf8, bool screen_stays)
    : depth_(capabilities.depth), screen_stays_(screen_stays) {
    reset_ = text_of(capabilities.reset_attributes);
    if (screen_stays_) {
        for (int row = 0; row <= screen_rows; ++row) {
            if (capabilities.move_to)
                row_starts_[static_cast<std::size_t>(row)] = text_of(capabilities.move_to(row, 0));
        }
        return;
    }
    // Each colour's string made once, not once for every pen it is in.
    TerminalCapabilities colours = capabilities;
    const auto made_once = [](const std::function<std::string(int)>& make, int count) {
        std::function<std::string(int)> once;
        if (!make) return once;
        std::vector<std::string> made;
        for (int colour = 0; colour < count; ++colour) made.push_back(make(colour));
        once = [made](int colour) { return made[static_cast<std::size_t>(colour)]; };
        return once;
    };
    colours.foreground = made_once(capabilities.foreground, 16);
    colours.background = made_once(capabilities.background, 8);
    for (std::size_t attribute = 0; attribute < pens_.size(); ++attribute) {
        pens_[attribute] = text_of(
            pen_change(colours, std::nullopt, pen_for(static_cast<std::uint8_t>(attribute), depth_)));
    }
    for (std::size_t byte = 0; byte < glyphs_.size(); ++byte) {
        std::string glyph;
        TextOut{glyph, capabilities, utf8}.glyph(Cell{static_cast<std::uint8_t>(byte), 0});
        glyphs_[byte] = text_of(glyph);
    }
}

void CrashScreen::write_to(int fd, const Screen& screen, int terminal_rows) const noexcept {
    SignalSafeOut out(fd);
    if (screen_stays_) {
        const PromptPlace place = prompt_place(screen, depth_, terminal_rows);
        const Text& start = row_starts_[static_cast<std::size_t>(std::min(place.row, screen_rows))];
        out.add(start.bytes.data(), start.length);
        if (place.scroll) out.add("\n", 1);
        return;
    }
    struct Pens {
        SignalSafeOut& out;
        const CrashScreen& screen;
        void pen(const Cell& cell, const std::optional<Pen>&, const Pen&) {
            const Text& pen = screen.pens_[cell.attribute & 0x7F];
            out.add(pen.bytes.data(), pen.length);
        }
        void glyph(const Cell& cell) {
            const Text& glyph = screen.glyphs_[cell.ch];
            out.add(glyph.bytes.data(), glyph.length);
        }
        void end_of_row(bool pen_set) {
            if (pen_set) out.add(screen.reset_.bytes.data(), screen.reset_.length);
            out.add("\n", 1);
        }
    } pens{out, *this};
    print_rows(screen, depth_, pens);
}

}  // namespace morvelis::terminal
