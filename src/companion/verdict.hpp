// SPDX-License-Identifier: MIT
// Who wins a position with best play, which rule decides it, and the line the analyser
// shows under the board in those words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/game_state.hpp"

namespace morvelis {

// The two sides of a line of moves: the first is the side to move in the position
// typed in, the second its opponent; they take turns with every move played.
enum class Side { first, second };

Side opponent(Side side);

// The rule that decides a position.
enum class DecidingRule {
    nim_sum,   // the side that leaves a nim-sum of 0 wins
    ones,      // last replacement loses, at most one number above 1: the side that
               // leaves an odd number of ones (and nothing else but zeros) wins
    finished,  // all zeros: the game is over
};

struct Verdict {
    DecidingRule rule = DecidingRule::nim_sum;
    // With best play; at all zeros, whether the side to move has won the game over.
    bool side_to_move_wins = false;
    friend bool operator==(const Verdict&, const Verdict&) = default;
};

// The name of the nim-sum on the screen, which no one can take for the plain sum.
inline constexpr std::string_view nim_sum_name = "Nim-Auroisma";

// `values` are the numbers of the position in slot order.
Verdict verdict_for(Variant variant, std::span<const std::int16_t> values);

Side winner(const Verdict& verdict, Side to_move);

// The line under the board: the nim-sum, the rule, and what the side to move does by it
// and whether it wins. At all zeros after moves were played, who played last and who
// has won; at all zeros typed in (no moves played), that the position is finished and
// who would have won by the variant's rule. At most 79 columns.
std::string verdict_line(Variant variant, std::span<const std::int16_t> values, Side to_move,
                         bool moves_played);

}  // namespace morvelis
