// The player's turn: the move question, the analysis on request, the slide of the
// player's marker, the replacement question and the move applied.
#pragma once

#include <cstdint>
#include <optional>

#include "game/context.hpp"

namespace morvelis {

enum class PlayerTurnResult { move_made, new_game };

PlayerTurnResult player_turn(Context& context);

// The number the player has named at the move question: the first slot holding the
// typed value, and that value (1 to 99).
struct NamedNumber {
    int slot = 0;  // 1..number_count
    std::int16_t old_value = 0;
    friend bool operator==(const NamedNumber&, const NamedNumber&) = default;
};

// Asks the move question until a number is named (or the new-game letter is typed:
// nullopt). Shows the analysis on request, once while analysis_available is set.
std::optional<NamedNumber> ask_player_move(Context& context);

// Slides the marker with `value` from the board column to columns 71-77 of `row`.
void slide_player_marker(Console& console, int row, std::int16_t value);

// Asks for the value replacing `old_value` until one from 0 to old_value - 1 is typed.
// A 1 needs no question: it can only become 0.
std::int16_t ask_new_value(Console& console, std::int16_t old_value);

}  // namespace morvelis
