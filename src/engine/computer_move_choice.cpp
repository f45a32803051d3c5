// SPDX-License-Identifier: MIT
// How the computer picks its move. Everything here reads the game state only; the one
// random draw a random move needs is asked for at the moment that move is chosen.
#include <stdexcept>

#include "console/numbers.hpp"
#include "engine/computer_move.hpp"

namespace morvelis {

namespace {

// Below this total a random move takes 1 away instead of halving the value.
constexpr int halving_threshold = 20;

// The three non-zero values the random play of the lower strengths waits for.
constexpr int random_play_min_numbers = 3;

int first_nonzero_slot(const GameState& state, int from, int to, int step) {
    for (int slot = from; step > 0 ? slot <= to : slot >= to; slot += step) {
        if (state.current_value[slot] != 0) {
            return slot;
        }
    }
    return 0;
}

ComputerMove move_on(const GameState& state, int slot, int new_value) {
    return {slot, state.current_value[slot], static_cast<std::int16_t>(new_value)};
}

// The strength gate: random play while the collection is large, then the nim move
// whenever one exists.
TurnPlan gate(const GameState& state) {
    if (state.current.nonzero_count >= random_play_min_numbers &&
        state.current.max > state.perfect_play_ceiling) {
        return TurnPlan::gate_random_move;
    }
    if (state.current.nim_sum == 0) {
        return TurnPlan::zero_nim_sum_random_move;
    }
    return TurnPlan::nim_move;
}

}  // namespace

TurnPlan plan_turn(const GameState& state) {
    if (state.variant == Variant::last_loses && state.current.above_one_count < 2) {
        if (state.current.above_one_count == 1) {
            return TurnPlan::endgame_move;
        }
        // Only zeros and ones: whoever takes the last one loses.
        return state.current.nonzero_count % 2 == 1 ? TurnPlan::concede : TurnPlan::endgame_random_move;
    }
    if (state.current.nonzero_count == 0) {
        return TurnPlan::concede;  // the player made the last replacement
    }
    return gate(state);
}

std::optional<ComputerMove> choose_turn_move(const GameState& state, const RandomDraw& draw) {
    switch (plan_turn(state)) {
        case TurnPlan::concede: return std::nullopt;
        case TurnPlan::endgame_random_move: return random_move(state, draw());
        case TurnPlan::endgame_move: return choose_endgame_move(state);
        case TurnPlan::gate_random_move:
        case TurnPlan::zero_nim_sum_random_move:
        case TurnPlan::nim_move: return choose_computer_move(state, draw);
    }
    throw std::logic_error("unknown turn plan");
}

ComputerMove choose_computer_move(const GameState& state, const RandomDraw& draw) {
    if (gate(state) == TurnPlan::nim_move) {
        if (auto move = nim_move(state)) {
            return *move;
        }
    }
    return random_move(state, draw());
}

ComputerMove choose_endgame_move(const GameState& state) {
    for (int slot = 1; slot <= state.number_count; ++slot) {
        if (state.current_value[slot] > 1) {
            // Leaves an odd number of ones: the player then takes the last one.
            return move_on(state, slot, state.current.nonzero_count % 2 == 0 ? 0 : 1);
        }
    }
    throw std::logic_error("the end-game move needs a value above 1");
}

std::optional<ComputerMove> nim_move(const GameState& state) {
    for (int slot = 1; slot <= state.number_count; ++slot) {
        const int v = state.current_value[slot];
        if (v == 0) {
            continue;
        }
        const int target = v ^ state.current.nim_sum;
        if (target < v) {
            return move_on(state, slot, target);
        }
    }
    return std::nullopt;
}

ComputerMove random_move(const GameState& state, double r) {
    const int count = state.number_count;
    const int drawn = to_integer((count - 1) * r + 1);
    if (drawn < 1 || drawn > count) {
        throw std::out_of_range("a random draw must lie in [0, 1)");
    }
    int slot = first_nonzero_slot(state, drawn, count, 1);
    if (slot == 0) {
        slot = first_nonzero_slot(state, drawn - 1, 1, -1);
    }
    if (slot == 0) {
        throw std::logic_error("a random move needs a non-zero value");
    }
    const int v = state.current_value[slot];
    return move_on(state, slot, state.current.sum > halving_threshold ? v / 2 : v - 1);
}

TurnOutcome outcome_after_move(const GameState& state) {
    if (state.variant == Variant::last_loses) {
        // The player would have to take the last 1.
        return state.current.sum == 1 ? TurnOutcome::computer_won : TurnOutcome::player_to_move;
    }
    if (state.current.nonzero_count == 0) {
        return TurnOutcome::computer_won;
    }
    // The player's last replacement is forced and not played out.
    return state.current.sum == 1 ? TurnOutcome::player_won : TurnOutcome::player_to_move;
}

}  // namespace morvelis
