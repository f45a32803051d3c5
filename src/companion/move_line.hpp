// SPDX-License-Identifier: MIT
// A line of moves played from the position typed in: the state's start values hold that
// position, its current values the position the line has reached.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "companion/verdict.hpp"
#include "game/game_state.hpp"

namespace morvelis {

class MoveLine {
public:
    // Replaces slot's current value by new_value (smaller, as in the game).
    void play(GameState& state, int slot, std::int16_t new_value);
    // The position before the last move played; nothing to do at the position typed in.
    void step_back(GameState& state);
    // The current position becomes the one the line starts from.
    void forget() { moves_.clear(); }

    bool at_start() const { return moves_.empty(); }
    Side side_to_move() const { return moves_.size() % 2 == 0 ? Side::first : Side::second; }

    struct Move {
        int slot;
        std::int16_t old_value;
        std::int16_t new_value;
    };
    // The move played last; nullopt at the position typed in.
    std::optional<Move> last_move() const;

private:
    std::vector<Move> moves_;
};

}  // namespace morvelis
