// Who wins a position with best play, in the words the analyser shows under the board.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/game_state.hpp"

namespace morvelis {

enum class Verdict {
    side_to_move_wins,   // the side to move can force a win
    other_side_wins,     // whatever the side to move does, the other side can win
    side_to_move_won,    // all zeros: the game is over and the side to move has won
    other_side_won,      // all zeros: the game is over and the other side has won
};

// `values` are the numbers of the position in slot order.
Verdict verdict_for(Variant variant, std::span<const std::int16_t> values);

std::string_view verdict_text(Verdict verdict);

// The line under the board: the nim-sum of the values and the verdict.
std::string verdict_line(Variant variant, std::span<const std::int16_t> values);

}  // namespace morvelis
