// The starting collection: typed in number by number, or drawn at random by strength.
#pragma once

#include <cstdint>

#include "game/context.hpp"

namespace morvelis {

// Asks on row 22 for the value of number i until it lies in 0..99.
std::int16_t ask_start_value(Console& console, int i);

void typed_start(Context& context);
void drawn_start(Context& context);

// Value v of number i at row i + 1, column 40, in the field "##", inverse colours.
void draw_board_number(Console& console, int i, std::int16_t v);

}  // namespace morvelis
