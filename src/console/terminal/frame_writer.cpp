// SPDX-License-Identifier: MIT
#include "console/terminal/frame_writer.hpp"

#include <algorithm>
#include <numeric>
#include <vector>

#include "console/terminal/cp737.hpp"

namespace morvelis::terminal {
namespace {

// Frames with more styles than this are ordered greedily rather than by trying every
// order (a full repaint, rarely more than a handful even then).
constexpr std::size_t most_styles_tried_in_every_order = 6;

// Unchanged cells between changed ones on a row are written again, as curses does, when
// there are at most so many: about what a cursor movement over them would cost.
constexpr int longest_gap_rewritten = 6;

std::size_t index_of(int row, int column) { return static_cast<std::size_t>(row * screen_columns + column); }

// "ESC [ params m" alone: a select-graphic-rendition sequence that can be joined with
// the next one.
bool is_plain_sgr(const std::string& s) {
    if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return false;
    return std::all_of(s.begin() + 2, s.end() - 1, [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
}

// Appends `piece`, joining it with an SGR sequence that ends `out` at `last_sgr`:
// ESC[0m ESC[37m ESC[40m is the same as ESC[0;37;40m.
void append_joined(std::string& out, std::size_t& last_sgr, const std::string& piece) {
    if (piece.empty()) return;
    if (last_sgr != std::string::npos && is_plain_sgr(piece)) {
        out.pop_back();                              // the 'm'
        if (out.size() == last_sgr + 2) out += '0';  // ESC[m is ESC[0m
        out += ';';
        out.append(piece, 2);
        return;
    }
    const std::size_t start = out.size();
    out += piece;
    last_sgr = std::string::npos;
    if (is_plain_sgr(piece)) {
        last_sgr = start;
    } else if (piece.size() >= 3 && piece.back() == 'm') {
        // A reset like ESC(B ESC[m ends in a plain SGR sequence.
        const std::size_t csi = out.rfind("\x1b[");
        if (csi != std::string::npos && csi >= start && is_plain_sgr(out.substr(csi))) last_sgr = csi;
    }
}

}  // namespace

std::string pen_change(const TerminalCapabilities& caps, const std::optional<Pen>& from, const Pen& to) {
    if (from && *from == to) return {};
    std::string out;
    std::size_t last_sgr = std::string::npos;
    Pen pen = from.value_or(Pen{});
    // Terminals can switch blinking, bold and inverse on but not off, nor go back to
    // their default colours, short of a reset.
    const bool reset = !from || (pen.blink && !to.blink) || (pen.bold && !to.bold) ||
                       (pen.reverse && !to.reverse) || (to.foreground < 0 && pen.foreground >= 0) ||
                       (to.background < 0 && pen.background >= 0);
    if (reset) {
        append_joined(out, last_sgr, caps.reset_attributes);
        pen = Pen{};
    }
    if (to.blink && !pen.blink) append_joined(out, last_sgr, caps.blink);
    if (to.bold && !pen.bold) append_joined(out, last_sgr, caps.bold);
    if (to.reverse && !pen.reverse) append_joined(out, last_sgr, caps.reverse);
    if (to.foreground >= 0 && to.foreground != pen.foreground && caps.foreground) {
        append_joined(out, last_sgr, caps.foreground(to.foreground));
    }
    if (to.background >= 0 && to.background != pen.background && caps.background) {
        append_joined(out, last_sgr, caps.background(to.background));
    }
    return out;
}

FrameWriter::FrameWriter(TerminalCapabilities capabilities, bool utf8)
    : caps_(std::move(capabilities)), utf8_(utf8) {
    normal_.pen = pen_for(normal_attribute, caps_.depth);
}

void FrameWriter::forget() { valid_ = false; }

std::string FrameWriter::release() {
    std::string out;
    if (style_ && style_->alt_charset) out += caps_.exit_alt_charset;
    out += caps_.reset_attributes;
    style_.reset();
    valid_ = false;
    return out;
}

FrameWriter::Glyph FrameWriter::glyph_of(std::uint8_t ch) const {
    Glyph glyph;
    if (utf8_) {
        append_utf8(glyph.bytes, cp737_glyph(ch));
        return glyph;
    }
    const FallbackGlyph fallback = fallback_glyph(ch);
    if (fallback.acs != 0 && !caps_.enter_alt_charset.empty()) {
        const std::string& pairs = caps_.alt_charset_pairs;
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
            if (pairs[i] == fallback.acs) return Glyph{std::string(1, pairs[i + 1]), true};
        }
    }
    glyph.bytes = std::string(1, fallback.ascii);
    return glyph;
}

FrameWriter::Style FrameWriter::style_of(const Cell& cell) const {
    return Style{pen_for(cell.attribute, caps_.depth), glyph_of(cell.ch).alt_charset};
}

std::string FrameWriter::change_style(const std::optional<Style>& from, const Style& to) const {
    if (from && *from == to) return {};
    std::string out;
    const bool alt = from && from->alt_charset;
    if ((alt || !from) && !to.alt_charset) out += caps_.exit_alt_charset;
    out += pen_change(caps_, from ? std::optional<Pen>(from->pen) : std::nullopt, to.pen);
    // A reset may have ended the line-drawing set too; entering it again is harmless.
    if (to.alt_charset && (!alt || out.size() > 0)) out += caps_.enter_alt_charset;
    return out;
}

std::string FrameWriter::move(int row, int column) const {
    if (row == row_ && column == column_) return {};
    std::string best = caps_.move_to ? caps_.move_to(row, column) : std::string();
    const auto consider = [&best](std::string candidate) {
        if (!candidate.empty() && (best.empty() || candidate.size() < best.size()))
            best = std::move(candidate);
    };
    if (row == row_ && column_ >= 0) {
        if (caps_.column_to) consider(caps_.column_to(column));
        const int distance = column - column_;
        const int steps = distance < 0 ? -distance : distance;
        const auto& relative = distance > 0 ? caps_.right : caps_.left;
        const std::string& one = distance > 0 ? caps_.right_one : caps_.left_one;
        if (relative) consider(relative(steps));
        if (!one.empty() && steps <= 4) {
            std::string repeated;
            for (int i = 0; i < steps; ++i) repeated += one;
            consider(repeated);
        }
    }
    return best;
}

void FrameWriter::write_cell(std::string& out, int row, int column, const Cell& cell, int terminal_columns) {
    out += move(row, column);
    const Style style = style_of(cell);
    out += change_style(style_, style);
    style_ = style;
    out += glyph_of(cell.ch).bytes;
    shown_[index_of(row, column)] = cell;
    known_.set(index_of(row, column));
    row_ = row;
    column_ = column + 1;
    // After the last column the cursor waits to wrap, differently on each terminal.
    if (column_ >= terminal_columns) row_ = column_ = -1;
}

std::string FrameWriter::frame(const Screen& screen, int rows, int terminal_rows, int terminal_columns) {
    rows = std::clamp(rows, 0, screen_rows);
    std::string out;
    if (!valid_) {
        out += change_style(style_, normal_);
        style_ = normal_;
        out += caps_.clear_screen;
        const bool cleared = !caps_.clear_screen.empty();
        row_ = column_ = cleared ? 0 : -1;
        // Without colours the terminal's own normal is the normal pen.
        const bool cleared_to_normal = cleared &&
                                       (caps_.erases_with_background || caps_.depth == ColourDepth::none);
        shown_.fill(Cell{' ', normal_attribute});
        if (cleared_to_normal) {
            known_.set();
        } else {
            known_.reset();
        }
        valid_ = true;
    }

    // The changed cells, by style, each style's cells in reading order.
    std::vector<Style> styles;
    std::vector<std::vector<std::pair<int, int>>> cells;
    const auto add = [&](int row, int column) {
        const Style style = style_of(screen.cell(row + 1, column + 1));
        const auto found = std::find(styles.begin(), styles.end(), style);
        if (found == styles.end()) {
            styles.push_back(style);
            cells.emplace_back();
            cells.back().emplace_back(row, column);
        } else {
            cells[static_cast<std::size_t>(found - styles.begin())].emplace_back(row, column);
        }
    };
    for (int row = 0; row < rows; ++row) {
        int last_changed = -1;
        for (int column = 0; column < screen_columns; ++column) {
            const std::size_t i = index_of(row, column);
            if (known_.test(i) && shown_[i] == screen.cell(row + 1, column + 1)) continue;
            // Writing the last cell of a terminal that wraps at once would scroll it.
            if (caps_.auto_margin && !caps_.late_wrap && row == terminal_rows - 1 &&
                column == terminal_columns - 1) {
                continue;
            }
            if (last_changed >= 0 && column - last_changed - 1 <= longest_gap_rewritten) {
                for (int gap = last_changed + 1; gap < column; ++gap) add(row, gap);
            }
            add(row, column);
            last_changed = column;
        }
    }

    // The order of the styles: the fewest bytes of pen changes, ending on the normal pen
    // where that costs nothing more, so that whatever writes to the terminal next (the
    // shell after Ctrl+Z) finds it normal.
    std::vector<std::size_t> order(styles.size());
    std::iota(order.begin(), order.end(), 0);
    const auto chain_cost = [&](const std::vector<std::size_t>& candidate) {
        std::size_t cost = 0;
        std::optional<Style> at = style_;
        for (const std::size_t s : candidate) {
            cost += change_style(at, styles[s]).size();
            at = styles[s];
        }
        // Equal costs: the order that ends on the normal pen.
        return 2 * (cost + change_style(at, normal_).size()) + (at == normal_ ? 0 : 1);
    };
    if (styles.size() <= most_styles_tried_in_every_order) {
        std::vector<std::size_t> best = order;
        std::size_t best_cost = chain_cost(order);
        while (std::next_permutation(order.begin(), order.end())) {
            const std::size_t cost = chain_cost(order);
            if (cost < best_cost) {
                best_cost = cost;
                best = order;
            }
        }
        order = best;
    } else {
        std::optional<Style> at = style_;
        for (std::size_t placed = 0; placed < order.size(); ++placed) {
            std::size_t pick = placed;
            for (std::size_t k = placed + 1; k < order.size(); ++k) {
                if (change_style(at, styles[order[k]]).size() < change_style(at, styles[order[pick]]).size())
                    pick = k;
            }
            std::swap(order[placed], order[pick]);
            at = styles[order[placed]];
        }
    }

    for (const std::size_t s : order) {
        for (const auto& [row, column] : cells[s]) {
            write_cell(out, row, column, screen.cell(row + 1, column + 1), terminal_columns);
        }
    }
    if (screen.cursor_visible()) {
        const int row = std::min(screen.cursor_row(), terminal_rows) - 1;
        const int column = std::min(screen.cursor_column(), terminal_columns) - 1;
        out += move(row, column);
        row_ = row;
        column_ = column;
    }
    return out;
}

}  // namespace morvelis::terminal
