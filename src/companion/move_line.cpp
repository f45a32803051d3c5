// SPDX-License-Identifier: MIT
// A step back plays the line again from its start without its last move, so every
// position and statistic comes from the game state's own operations.
#include "companion/move_line.hpp"

namespace morvelis {

void MoveLine::play(GameState& state, int slot, std::int16_t new_value) {
    moves_.push_back({slot, state.current_value[slot], new_value});
    state.apply_replacement(slot, new_value);
}

void MoveLine::step_back(GameState& state) {
    if (moves_.empty()) {
        return;
    }
    moves_.pop_back();
    state.begin_match();
    for (const Move& move : moves_) {
        state.apply_replacement(move.slot, move.new_value);
    }
}

std::optional<MoveLine::Move> MoveLine::last_move() const {
    if (moves_.empty()) {
        return std::nullopt;
    }
    return moves_.back();
}

}  // namespace morvelis
