// SPDX-License-Identifier: MIT
// The order of a frame's runs: the one that costs the fewest bytes of cursor movement
// and pen changes together (the cost model at the top of frame_writer.cpp), found
// exactly for the frames of play and by trying a few good orders for a full repaint.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "terminal/cursor_moves.hpp"
#include "terminal/frame_diff.hpp"

namespace morvelis::terminal {

// Frames with more runs than this are ordered by trying a few orders, not all.
inline constexpr std::size_t most_runs_ordered_exactly = 11;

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

std::vector<Step> order_runs(const FrameRuns& frame, const PenCosts& pen, const FrameStart& start,
                             const CursorMoves& moves);

}  // namespace morvelis::terminal
