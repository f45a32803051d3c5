// SPDX-License-Identifier: MIT
// The game state's bookkeeping: the start statistics built value by value during the
// setup, and the current statistics kept up to date move by move.
#include "game/game_state.hpp"

#include <stdexcept>
#include <string>

namespace morvelis {

void GameState::clear_collection() {
    start_value.clear();
    current_value.clear();
}

void GameState::clear_start_statistics() {
    start.sum = 0;
    start.nonzero_count = 0;
    start.above_one_count = 0;
    start.max = 0;
}

void GameState::count_start_value(std::int16_t v) {
    if (v == 0) {
        return;
    }
    ++start.nonzero_count;
    if (v > 1) {
        ++start.above_one_count;
    }
    if (v > start.max) {
        start.max = v;
    }
}

void GameState::finish_start_statistics() {
    // Both computed afresh, so finishing a start twice cannot count it twice.
    int sum = 0;
    int nim_sum = 0;
    for (int slot = 1; slot <= number_count; ++slot) {
        sum += start_value[slot];
        if (start_value[slot] != 0) {
            nim_sum ^= start_value[slot];
        }
    }
    start.sum = static_cast<std::int16_t>(sum);
    start.nim_sum = static_cast<std::int16_t>(nim_sum);
}

void GameState::begin_match() {
    for (int slot = 1; slot <= number_count; ++slot) {
        current_value[slot] = start_value[slot];
    }
    current = start;
    player_moves = 0;
    last_move_row = 2;
    analyses_requested = 0;
    analysis_available = true;
}

void GameState::apply_replacement(int slot, std::int16_t new_value) {
    if (slot < 1 || slot > number_count || number_count > max_numbers) {
        throw std::logic_error("apply_replacement: slot " + std::to_string(slot) +
                               " is not in use (number_count " + std::to_string(number_count) + ")");
    }
    const std::int16_t old_value = current_value[slot];
    if (new_value < 0 || new_value >= old_value) {
        throw std::logic_error("apply_replacement: slot " + std::to_string(slot) + " holds " +
                               std::to_string(old_value) + ", cannot become " + std::to_string(new_value));
    }

    if (old_value > 1 && new_value < 2) {
        --current.above_one_count;
    }
    current_value[slot] = new_value;
    current.nim_sum = static_cast<std::int16_t>(current.nim_sum ^ new_value ^ old_value);
    current.sum = static_cast<std::int16_t>(current.sum - old_value + new_value);
    if (new_value == 0) {
        --current.nonzero_count;
    }
    if (current.max == old_value) {
        // Runs after the slot holds its new value, so that value takes part.
        current.max = current_value[1];
        for (int other = 2; other <= number_count; ++other) {
            if (current_value[other] > current.max) {
                current.max = current_value[other];
            }
        }
    }
}

}  // namespace morvelis
