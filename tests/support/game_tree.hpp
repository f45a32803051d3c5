// SPDX-License-Identifier: MIT
// A brute-force judge of positions for tests: it searches the whole game tree from the
// rules alone (a move replaces one number by a smaller natural number) and remembers
// every position it has decided. It knows nothing of nim-sums, so it can check the
// program's own reasoning about them.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "game/game_state.hpp"

namespace morvelis::testing {

class GameTree {
public:
    // last_wins: the side making the last replacement wins, so the side to move at all
    // zeros has lost; last_loses: the side making the last replacement loses, so the
    // side to move at all zeros has won.
    explicit GameTree(Variant variant);

    // True when the side to move can force a win, whatever the other side does.
    bool side_to_move_wins(std::vector<int> values);
    bool side_to_move_wins(const GameState& state);

    // True when replacing values[index] (counted from 0) by new_value leaves the other
    // side a position it cannot win. new_value must be smaller than the old value.
    bool move_wins(std::vector<int> values, std::size_t index, int new_value);

    std::size_t positions_decided() const { return decided_.size(); }

private:
    bool decide(const std::vector<int>& key);

    bool last_replacement_wins_;
    // Keyed by the non-zero values in ascending order: neither the order of the numbers
    // nor the zeros among them change who wins.
    std::map<std::vector<int>, bool> decided_;
};

// The current values of slots 1 to number_count.
std::vector<int> current_values(const GameState& state);

}  // namespace morvelis::testing
