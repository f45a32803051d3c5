// SPDX-License-Identifier: MIT
// The invariants of the game state, as a list of what is wrong: empty when they hold.
// Fuzz targets check them at every wait of the program and after every turn; tests use
// them to show that a refused answer left the state sound.
#pragma once

#include <string>
#include <vector>

#include "game/game_state.hpp"

namespace morvelis::testing {

// What holds in every phase of the program, the setup included: the options and counts
// in their ranges, every slot with 0 <= current <= start <= 99, the slots past
// number_count at 0.
std::vector<std::string> state_violations(const GameState& state);

// What holds besides once a match runs (from its game start to its replay menu): the
// five current statistics equal the functions of current_value[1..number_count], the
// five start statistics those of start_value, at least two non-zero start values, and
// last_move_row on a row of the board.
std::vector<std::string> match_violations(const GameState& state);

// The fields in which two states differ ("" when none do): a refused answer changes none.
std::vector<std::string> state_differences(const GameState& before, const GameState& after);

// Both lists in one text, for failure messages ("" when all hold).
std::string describe(const std::vector<std::string>& violations);

}  // namespace morvelis::testing
