// SPDX-License-Identifier: MIT
// The game tree is searched depth first; positions are normalised (zeros dropped,
// values sorted) before they are looked up, which keeps the memo small enough that
// every position of four numbers up to 15 is decided in a fraction of a second.
#include "support/game_tree.hpp"

#include <algorithm>
#include <stdexcept>

namespace morvelis::testing {

namespace {

std::vector<int> normalised(std::vector<int> values) {
    std::erase(values, 0);
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace

GameTree::GameTree(Variant variant) : last_replacement_wins_(variant == Variant::last_wins) {}

bool GameTree::side_to_move_wins(std::vector<int> values) {
    for (int v : values) {
        if (v < 0) {
            throw std::invalid_argument("values must be natural numbers");
        }
    }
    return decide(normalised(std::move(values)));
}

bool GameTree::side_to_move_wins(const GameState& state) { return side_to_move_wins(current_values(state)); }

bool GameTree::move_wins(std::vector<int> values, std::size_t index, int new_value) {
    if (index >= values.size() || new_value < 0 || new_value >= values[index]) {
        throw std::invalid_argument("not a move");
    }
    values[index] = new_value;
    return !side_to_move_wins(std::move(values));
}

bool GameTree::decide(const std::vector<int>& key) {
    if (key.empty()) {
        // The other side made the last replacement.
        return !last_replacement_wins_;
    }
    if (auto found = decided_.find(key); found != decided_.end()) {
        return found->second;
    }
    bool wins = false;
    for (std::size_t i = 0; i < key.size() && !wins; ++i) {
        if (i > 0 && key[i] == key[i - 1]) {
            continue;  // the same move as on the equal number before
        }
        for (int n = 0; n < key[i] && !wins; ++n) {
            std::vector<int> next = key;
            next[i] = n;
            wins = !decide(normalised(std::move(next)));
        }
    }
    decided_.emplace(key, wins);
    return wins;
}

std::vector<int> current_values(const GameState& state) {
    std::vector<int> values;
    for (int slot = 1; slot <= state.number_count; ++slot) {
        values.push_back(state.current_value[slot]);
    }
    return values;
}

}  // namespace morvelis::testing
