// The analysis of a position: for every number, whether it offers a good move and to
// which value, drawn beside the board.
#pragma once

#include "game/context.hpp"

namespace morvelis {

// Draws the listing of the current position and counts the request.
void show_analysis(Context& context);

}  // namespace morvelis
