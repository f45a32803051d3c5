// The computer's side of a match: the tests at the start of its turn, the choice of its
// move by variant and strength, the slide that shows it, and the tests after it.
#pragma once

#include <cstdint>

#include "game/context.hpp"

namespace morvelis {

enum class TurnOutcome { player_to_move, computer_won, player_won };

struct ComputerMove {
    int chosen_index = 0;  // slot 1..number_count
    std::int16_t old_value = 0;
    std::int16_t new_value = 0;
    friend bool operator==(const ComputerMove&, const ComputerMove&) = default;
};

TurnOutcome computer_turn(Context& context);

}  // namespace morvelis
