// SPDX-License-Identifier: MIT
// The diff of a frame: the cells of the model that the terminal does not show yet,
// gathered into runs, each a stretch of one row written in one style, or the end of a
// row cleared by the terminal's erase-to-end-of-line.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "terminal/cell_looks.hpp"
#include "terminal/cursor_moves.hpp"

namespace morvelis::terminal {

// What the terminal shows, as far as the frame writer knows it.
struct ShownCells {
    std::array<Cell, screen_rows * screen_columns> cells{};
    std::bitset<screen_rows * screen_columns> known;

    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(row * screen_columns + column);
    }
    bool shows(int row, int column, const Cell& cell) const {
        const std::size_t i = index(row, column);
        return known.test(i) && cells[i] == cell;
    }
    void set(int row, int column, const Cell& cell) {
        const std::size_t i = index(row, column);
        cells[i] = cell;
        known.set(i);
    }
};

// Cells that may be written again beside a run: how many, at most, on each side.
inline constexpr int longest_rewrite = 8;

struct Run {
    int row = 0;
    int first = 0;  // the columns written, first to last
    int last = 0;
    std::size_t style = 0;  // in FrameRuns::styles
    bool erase = false;     // erased from `first` to the end of the row, instead of written
    std::string text;       // the glyphs of the columns, when written
    // Cells just before `first` and just after `last` that the terminal already shows
    // in this run's style: writing some of them again may cost less than moving over
    // them. The bytes of the nearest k cells on each side are lead[k - 1], trail[k - 1].
    std::vector<std::size_t> lead, trail;
    std::optional<Place> end;  // the cursor after the run; nullopt: waiting to wrap
};

struct FrameRuns {
    std::vector<Style> styles;
    std::vector<Run> runs;  // in reading order
};

// The runs that bring the terminal from `shown` to the first `rows` rows of `screen`.
FrameRuns changed_runs(const Screen& screen, int rows, const ShownCells& shown, const CellLooks& looks,
                       const TerminalCapabilities& caps, int terminal_rows, int terminal_columns);

}  // namespace morvelis::terminal
