// SPDX-License-Identifier: MIT
// A move played in the analyser, asked as the game asks the player's move.
#pragma once

#include "companion/move_line.hpp"
#include "game/context.hpp"

namespace morvelis {

// The game's move question (without its analysis and new-game lines) until a number on
// the board is named by its value, then its replacement, smaller, unless a 1 is named;
// the move then joins the line and the result is true. Either question may be left
// (way_out.hpp): false, and nothing played. The position must not be finished.
bool play_one_move(Context& context, MoveLine& line);

}  // namespace morvelis
