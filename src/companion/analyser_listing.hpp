// SPDX-License-Identifier: MIT
// Beside the board of an analysed position: the game's listing with only the moves that
// are moves under its allowed heading, and the numbers with their nim-sum in binary.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "console/console.hpp"
#include "game/game_state.hpp"

namespace morvelis {

// Under the allowed heading when the position offers no good move.
inline constexpr std::string_view no_good_move = "KamIa kalH kInhsh";
// Left of the nim-sum's binary form: how each of its digits comes about.
inline constexpr std::string_view binary_nim_sum_label = "Nim-Auroisma (perittEs monAdes dInoyn 1):";

// The game's headings and its entries, but of the end-game entries only the good moves:
// the others stand for no move (a 1 kept, a 0 raised to 1, "  -"). The nim-sum entries
// are all the game's, its good moves always real ones. Without a good move the words
// no_good_move stand on row 4 under the allowed heading. The position is not finished.
void show_analyser_listing(Console& console, const GameState& state);

// `value` in binary, `width` digits, leading zeros included.
std::string binary_digits(int value, int width);

// Each number in binary at the right edge of its row (columns 73 to 79 at most, as
// many digits as the largest number needs), and under them, in the rows the board and
// the headings leave free above the verdict, a rule and the nim-sum in binary with its
// label; with only one such row the nim-sum without the rule, with none nothing at all.
// `values` are the numbers in slot order, not all 0.
void show_binary_forms(Console& console, std::span<const std::int16_t> values);

}  // namespace morvelis
