// SPDX-License-Identifier: MIT
// Beside the board of an analysed position: the listing of the good moves and of the
// values the other numbers would need, with its headings and a legend left of it.
#pragma once

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "engine/analysis.hpp"

namespace morvelis {

// The headings, left of the listing: each over the other, both ending at column 31.
inline constexpr std::string_view allowed_heading = "EPITREPTeS KINhSEIS";
inline constexpr std::string_view forbidden_heading = "APAGOREYMeNES KINhSEIS";
// Under the headings when the position offers no good move.
inline constexpr std::string_view no_good_move = "KamIa kalH kInhsh";

// The rows of the left column (columns 1 to 32, which the listing never reaches).
inline constexpr int no_good_move_row = 5;
inline constexpr int legend_row = 6;
inline constexpr int line_note_row = 7;  // the last move, or a new start

// The legend of an entry of the other column, on the example of `entry` (a number and
// the larger value it would need): " 4 ->  6: ua Eprepe na megalVsei".
std::string forbidden_legend(std::int16_t number, std::int16_t needed);

// "AnAlysh:" on row 2, the headings, then every good move as "value <-" left of its
// number (the end game's as the nim-sum's), and in the nim-sum listing every other
// number's needed value as "-> value" right of it. The end game's entries that stand
// for no move are left out; without a good move the words no_good_move stand under the
// headings, and a legend explains the first entry of the other column. The position
// is not finished; `values` are its numbers in slot order.
void show_analyser_listing(Console& console, std::span<const std::int16_t> values,
                           const PositionAnalysis& analysis);

}  // namespace morvelis
