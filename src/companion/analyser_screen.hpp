// SPDX-License-Identifier: MIT
// The analyser's screen: the banner naming the program (and the variant once chosen),
// the board of values at column 40, the side to move, the analysis listing beside the
// board and the numbers in binary at its right, the verdict under it and, on row 24,
// how to end the program.
#pragma once

#include <optional>
#include <string>

#include "companion/move_line.hpp"
#include "companion/verdict.hpp"
#include "game/context.hpp"

namespace morvelis {

inline constexpr int verdict_row = 20;   // below the largest board (rows 2 to 19)
inline constexpr int end_hint_row = 24;  // below the prompt area, still within 24 rows

// The banner text, centred in 80 columns; no variant before it has been chosen.
std::string analyser_banner(std::optional<Variant> variant);

// Row 1 in inverse colours across the whole width.
void draw_analyser_banner(Console& console, std::optional<Variant> variant);

// Row 24: Ctrl+Break or Ctrl+C, then a key, end the analyser.
void draw_end_hint(Console& console);

// The whole screen of an analysed position: banner, board, side to move, listing, the
// numbers in binary, verdict, end hint. The current values and statistics of the state
// are those of the position the line has reached. A finished game has no side to move
// and no listing, only its verdict.
void show_position_analysis(Context& context, const MoveLine& line);

}  // namespace morvelis
