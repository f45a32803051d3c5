// The player's turn: the move question, the analysis on request, the slide of the
// player's marker, the replacement question and the move applied.
#pragma once

#include "game/context.hpp"

namespace morvelis {

enum class PlayerTurnResult { move_made, new_game };

PlayerTurnResult player_turn(Context& context);

}  // namespace morvelis
