// SPDX-License-Identifier: MIT
// The starting collection: typed in number by number, or drawn at random by strength.
#pragma once

#include <cstdint>

#include "game/context.hpp"

namespace morvelis {

// Asks on row 22 for the value of number `slot` until it lies in 0..99.
std::int16_t ask_start_value(Console& console, int slot);
// The words of that question, the cursor then where its answer is typed.
void show_start_value_question(Console& console, int slot);

void typed_start(Context& context);
void drawn_start(Context& context);

}  // namespace morvelis
