// SPDX-License-Identifier: MIT
// A game state for the pure tests of the engine, filled directly from a list of
// values, so the choice and the analysis can be tested on any position.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_state.hpp"
#include "support/variant_printing.hpp"

namespace morvelis::testing {

inline std::int16_t ceiling_of(int strength) {
    return static_cast<std::int16_t>(strength == 1 ? 3 : strength == 2 ? 7 : 99);
}

// The position as the computer finds it at the start of its turn: values in slots 1..n
// and the current statistics that belong to them.
inline GameState position(Variant variant, int strength, const std::vector<int>& values) {
    GameState state;
    state.variant = variant;
    state.strength = static_cast<std::int16_t>(strength);
    state.perfect_play_ceiling = ceiling_of(strength);
    state.number_count = static_cast<std::int16_t>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto v = static_cast<std::int16_t>(values[i]);
        const int slot = static_cast<int>(i) + 1;
        state.start_value[slot] = v;
        state.current_value[slot] = v;
        state.current.sum = static_cast<std::int16_t>(state.current.sum + v);
        state.current.nonzero_count += v != 0 ? 1 : 0;
        state.current.above_one_count += v > 1 ? 1 : 0;
        state.current.max = std::max(state.current.max, v);
        state.current.nim_sum = static_cast<std::int16_t>(state.current.nim_sum ^ v);
    }
    state.last_move_row = 2;
    state.analysis_available = true;
    return state;
}

inline std::vector<int> values_after(std::vector<int> values, int slot, int new_value) {
    values.at(static_cast<std::size_t>(slot - 1)) = new_value;
    return values;
}

}  // namespace morvelis::testing
