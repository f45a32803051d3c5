// SPDX-License-Identifier: MIT
#include "terminal/frame_diff.hpp"

#include <algorithm>

namespace morvelis::terminal {
namespace {

class RowDiff {
public:
    RowDiff(const Screen& screen, const ShownCells& shown, const CellLooks& looks,
            const TerminalCapabilities& caps, FrameRuns& out, int row, int terminal_rows,
            int terminal_columns)
        : screen_(screen),
          shown_(shown),
          looks_(looks),
          caps_(caps),
          out_(out),
          row_(row),
          terminal_columns_(terminal_columns) {
        // Writing the last cell of a terminal that wraps at once would scroll it.
        skip_last_cell_ = caps.auto_margin && !caps.late_wrap && row == terminal_rows - 1 &&
                          terminal_columns <= screen_columns;
    }

    void add_runs() {
        const std::optional<int> erased = erased_end();
        const int written_up_to = erased.value_or(screen_columns);
        int column = 0;
        while (column < written_up_to) {
            if (!changed(column)) {
                ++column;
                continue;
            }
            const Style style = style_at(column);
            int last = column;
            while (last + 1 < written_up_to && changed(last + 1) && style_at(last + 1) == style) ++last;
            add_run(column, last, style, false);
            column = last + 1;
        }
        if (erased) add_run(*erased, screen_columns - 1, looks_.style(target(screen_columns - 1)), true);
    }

private:
    const Cell& target(int column) const { return screen_.cell(row_ + 1, column + 1); }
    Style style_at(int column) const { return looks_.style(target(column)); }
    bool changed(int column) const {
        if (skip_last_cell_ && column == terminal_columns_ - 1) return false;
        return !shown_.shows(row_, column, target(column));
    }

    bool erasable(const Style& style) const {
        return !caps_.erase_line.empty() && !style.alt_charset && !style.pen.blink && !style.pen.reverse &&
               (caps_.erases_with_background || style.pen.background < 0);
    }

    // When the row ends in blanks of one style that the terminal can erase with, and
    // erasing them costs less than writing those that changed: the column to erase from.
    std::optional<int> erased_end() const {
        const Cell& last = target(screen_columns - 1);
        if (!looks_.blank(last) || !erasable(looks_.style(last))) return std::nullopt;
        int start = screen_columns - 1;
        while (start > 0 && target(start - 1) == last) --start;
        int first_changed = start;
        while (first_changed < screen_columns && !changed(first_changed)) ++first_changed;
        if (first_changed == screen_columns) return std::nullopt;
        // Writing them: each blank that changed, and each stretch between them that did
        // not, blanks of the same style too, written again or moved over (3 bytes).
        std::size_t writing = 0;
        int unchanged = 0;
        for (int column = first_changed; column < screen_columns; ++column) {
            if (!changed(column)) {
                ++unchanged;
                continue;
            }
            writing += 1 + static_cast<std::size_t>(std::min(unchanged, 3));
            unchanged = 0;
        }
        if (caps_.erase_line.size() >= writing) return std::nullopt;
        return first_changed;
    }

    std::size_t style_index(const Style& style) {
        const auto found = std::find(out_.styles.begin(), out_.styles.end(), style);
        if (found != out_.styles.end()) return static_cast<std::size_t>(found - out_.styles.begin());
        out_.styles.push_back(style);
        return out_.styles.size() - 1;
    }

    // Unchanged cells of `style` from `column` on in `step` direction, up to `limit`.
    std::vector<std::size_t> rewritable(int column, int step, int limit, const Style& style) const {
        std::vector<std::size_t> bytes;
        std::size_t total = 0;
        for (int c = column; c >= 0 && c < limit && static_cast<int>(bytes.size()) < longest_rewrite;
             c += step) {
            if (changed(c) || !(style_at(c) == style)) break;
            total += looks_.glyph(target(c).ch).size;
            bytes.push_back(total);
        }
        return bytes;
    }

    void add_run(int first, int last, const Style& style, bool erase) {
        Run run;
        run.row = row_;
        run.first = first;
        run.last = last;
        run.style = style_index(style);
        run.erase = erase;
        if (erase) {
            run.end = Place{row_, first};
        } else {
            for (int column = first; column <= last; ++column)
                run.text += looks_.glyph(target(column).ch).text();
            run.lead = rewritable(first - 1, -1, screen_columns, style);
            // Never up to the terminal's last column: the cursor would wait to wrap there.
            run.trail = rewritable(last + 1, 1, std::min(screen_columns, terminal_columns_ - 1), style);
            if (last + 1 < terminal_columns_) run.end = Place{row_, last + 1};
        }
        out_.runs.push_back(std::move(run));
    }

    const Screen& screen_;
    const ShownCells& shown_;
    const CellLooks& looks_;
    const TerminalCapabilities& caps_;
    FrameRuns& out_;
    int row_;
    int terminal_columns_;
    bool skip_last_cell_ = false;
};

}  // namespace

FrameRuns changed_runs(const Screen& screen, int rows, const ShownCells& shown, const CellLooks& looks,
                       const TerminalCapabilities& caps, int terminal_rows, int terminal_columns) {
    FrameRuns out;
    for (int row = 0; row < rows; ++row) {
        RowDiff(screen, shown, looks, caps, out, row, terminal_rows, terminal_columns).add_runs();
    }
    return out;
}

}  // namespace morvelis::terminal
