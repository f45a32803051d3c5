// SPDX-License-Identifier: MIT
// The questions that fill the position to analyse: the variant and each value in the
// game's words, the count of numbers, and the one number to change, named by its value.
// Every refusal is one beep and the same question again; every question but those of
// the very first position may be left (way_out.hpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "companion/way_out.hpp"
#include "game/context.hpp"

namespace morvelis {

inline constexpr std::int16_t fewest_numbers = 1;

// The game's variant question, answered with 1 or 2 (Esc or Enter leave it where the
// way back is offered); the prompt area is then blank.
std::optional<Variant> ask_variant_or_leave(Console& console, WayBack way_back);
// 1 to 18.
std::optional<std::int16_t> ask_count(Console& console, WayBack way_back);
// The value of number `slot`, 0 to 99, asked in the game's words.
std::optional<std::int16_t> ask_value(Console& console, int slot, WayBack way_back);
// The slot of the number to change: the first whose current value is the one typed;
// nullopt when the question is left.
std::optional<int> ask_number_to_change(Context& context);

// A new position from the variant on: the screen cleared, the banner, each value shown
// on the board as it is accepted; the state then holds the position (settle_position)
// and the result is true. Left at any of its questions: false, and the state may hold
// part of an entry (a caller that offers the way back enters into a copy).
bool enter_position(Context& context, WayBack way_back);

// One number of the current position given a new value from 0 to 99; the state then
// holds the new position as if it had been typed in, and the result is true. Left at
// either question, or given the value it has, the state is untouched: false.
bool change_one_number(Context& context);

// The start values of slots 1..number_count become the position analysed: their start
// statistics, and the current values and statistics copied from them.
void settle_position(GameState& state);

}  // namespace morvelis
