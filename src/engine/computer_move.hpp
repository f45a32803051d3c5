// SPDX-License-Identifier: MIT
// The computer's side of a match: the tests at the start of its turn, the choice of its
// move by variant and strength, the slide that shows it, and the tests after it.
//
// The choice is pure: it reads the game state and takes at most one random draw, through
// a callable, only when the move it makes is the random one. Tests pass their own draw;
// the turn passes the console's random generator. The code: computer_move_choice.cpp
// (the choice) and computer_turn.cpp (the turn and its slide).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "game/context.hpp"

namespace morvelis {

enum class TurnOutcome { player_to_move, computer_won, player_won };

struct ComputerMove {
    int slot = 0;  // 1..number_count
    std::int16_t old_value = 0;
    std::int16_t new_value = 0;
    friend bool operator==(const ComputerMove&, const ComputerMove&) = default;
};

// One value r with 0 <= r < 1.
using RandomDraw = std::function<double()>;

// How the computer meets the position at the start of its turn, in the order the tests
// are made; the first that applies decides.
enum class TurnPlan {
    concede,                   // last loses, only an odd number of ones; or every value 0: the player has won
    endgame_random_move,       // last loses, only an even number of ones: a 1 becomes 0
    endgame_move,              // last loses, exactly one value above 1
    gate_random_move,          // a large collection above the strength's ceiling
    zero_nim_sum_random_move,  // no move leaves a nim-sum of 0
    nim_move,
};

TurnPlan plan_turn(const GameState& state);

// The move of the turn, or none when the player has already won.
std::optional<ComputerMove> choose_turn_move(const GameState& state, const RandomDraw& draw);

// The strength gate, the nim move and the random move.
ComputerMove choose_computer_move(const GameState& state, const RandomDraw& draw);

// The last replacement losing, with exactly one value above 1: that value becomes 0 or 1 so that the
// player is left an odd number of ones and nothing else.
ComputerMove choose_endgame_move(const GameState& state);

// The first non-zero slot whose value v has (v XOR nim-sum) < v, replaced by that.
std::optional<ComputerMove> nim_move(const GameState& state);

// Slot k = to_integer((number_count - 1) * r + 1), or the next non-zero slot above it,
// or else the nearest below; its value is halved (rounding down) while the sum is above
// 20, otherwise lowered by 1. Needs a non-zero value.
ComputerMove random_move(const GameState& state, double r);

// The tests after the computer's move, on the state the move has left.
TurnOutcome outcome_after_move(const GameState& state);

// Applies the move and shows it: erases the analysis listing and the player's marker,
// slides the old value out to the left of the board and shows the new value.
void show_computer_move(Context& context, const ComputerMove& move);

TurnOutcome computer_turn(Context& context);

}  // namespace morvelis
