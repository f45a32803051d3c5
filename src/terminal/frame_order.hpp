// SPDX-License-Identifier: MIT
// The order of a frame's runs: the one that costs the fewest bytes of cursor movement
// and pen changes together (the cost model at the top of frame_writer.cpp), found
// exactly for the frames of play and by trying a few good orders for larger ones. A
// greedy order (each run the cheapest from the one before) costs about 2.5 % more
// bytes over a whole match, most of it in the slides, for no time gained: the figures
// are in docs/performance.md.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "terminal/cursor_moves.hpp"
#include "terminal/frame_diff.hpp"

namespace morvelis::terminal {

// Frames with more runs than this are ordered by trying a few orders, not all. Every
// step of a slide has at most 3; searching all orders of up to 11 runs saved 12 bytes
// more in a whole match than up to 6, with tables 60 times as large.
inline constexpr std::size_t most_runs_ordered_exactly = 6;

// pen[from][to]: the bytes of the pen change from style `from` (or, in the row after the
// last style, from the pen the terminal has when the frame begins) to style `to`.
using PenCosts = std::vector<std::vector<std::size_t>>;

// How the cursor reaches a run: over `trail` cells of the previous run's trail (written
// again in its style), or by a move; then `lead` cells of the run's own lead.
struct Step {
    std::size_t run = 0;
    std::size_t trail = 0;
    std::size_t lead = 0;
};

struct FrameStart {
    std::optional<Place> cursor;              // nullopt: not known
    std::optional<Place> cursor_after;        // where the frame must leave it, when shown
    std::optional<std::size_t> normal_style;  // ending on it is preferred at equal cost
};

// How the order is found: the search above, or greedily, each run the cheapest to
// reach from where the one before it left the cursor and the pen.
enum class RunOrder { searched, greedy };

std::vector<Step> order_runs(const FrameRuns& frame, const PenCosts& pen, const FrameStart& start,
                             const CursorMoves& moves, RunOrder how = RunOrder::searched);

}  // namespace morvelis::terminal
