// SPDX-License-Identifier: MIT
// The numbers of an analysed position in binary at the right edge of the screen, set
// out as a sum is written on paper: the place values over the columns, each number on
// its own row, a rule, and under it what the columns add up to.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "console/console.hpp"
#include "engine/analysis.hpp"

namespace morvelis {

// Left of the rule: how each digit of the nim-sum under it comes about.
inline constexpr std::string_view odd_ones_label = "(perittEs monAdes dInoyn 1)";
// Left of the nim-sum's digits.
inline constexpr std::string_view nim_sum_label = "Nim-Auroisma:";

// The column of the digit worth 2 to the power `bit`: 79 for the units, two columns
// apart for the places written with one figure, three for those written with two.
int binary_digit_column(int bit);

// How many binary digits the largest of `values` needs (at least 1).
int binary_width(std::span<const std::int16_t> values);

// The end game's own sum, in the nim-sum's place: how many numbers exceed 1, how many
// ones there are and whether that count is odd.
std::string ones_count_text(std::span<const std::int16_t> values);

// Row 1 from the place values' block to the screen's edge: the place values (as many as
// the widest number needs); every number's digits on its row; beside each good move of
// the nim-sum listing the target in binary ("0 0 1 <- 0 1 1"); in the rows the board
// leaves free above the verdict the rule and the nim-sum, with only one such row the
// nim-sum alone. The column that decides (the nim-sum's highest 1) is drawn in inverse
// colours. In the end-game listing nothing is marked and no target written, and the
// counts of ones_count_text stand where the nim-sum would. `values` are not all 0.
void show_binary_forms(Console& console, std::span<const std::int16_t> values,
                       const PositionAnalysis& analysis);

}  // namespace morvelis
