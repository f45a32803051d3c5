// SPDX-License-Identifier: MIT
// The analyser's screen: the banner naming the program (and the variant once chosen),
// the board of values at column 40, the side to move, the analysis listing beside the
// board with its headings and legend on the left, the numbers in binary at the right
// under their place values, the verdict under it and, on row 24, how to end the
// program.
#pragma once

#include <optional>
#include <string>

#include "companion/move_line.hpp"
#include "companion/verdict.hpp"
#include "game/context.hpp"

namespace morvelis {

inline constexpr int verdict_row = 20;   // below the largest board (rows 2 to 19)
inline constexpr int end_hint_row = 24;  // below the prompt area, still within 24 rows

// Beside the side to move when the position was made by a change and no move has been
// played from it yet.
inline constexpr std::string_view new_start_note = "NEa arxH apO aytHn th uEsh.";

// The banner text, centred in the 62 columns the place values leave it; no variant
// before it has been chosen. 80 columns.
std::string analyser_banner(std::optional<Variant> variant);

// Row 1 in inverse colours across the whole width.
void draw_analyser_banner(Console& console, std::optional<Variant> variant);

// Row 24: Ctrl+Break or Ctrl+C, then a key, end the analyser.
void draw_end_hint(Console& console);

// The last move of a line in words, as a good move is written: "TeleytaIa kInhsh: 2 <- 5".
std::string last_move_text(std::int16_t old_value, std::int16_t new_value);

// The whole screen of an analysed position: banner, board, side to move, listing, the
// numbers in binary, verdict, end hint; the number the line's last move changed blinks
// on the board and that move is written under the headings, or, at the start of a line
// that a change began (`new_start`), new_start_note. The current values and statistics
// of the state are those of the position the line has reached. A finished game has no
// side to move and no listing, only its verdict.
void show_position_analysis(Context& context, const MoveLine& line, bool new_start);

}  // namespace morvelis
