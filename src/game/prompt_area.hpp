// SPDX-License-Identifier: MIT
// The prompt area under the board, rows 21 to 23, where every question of a match
// stands, the two shapes of question asked there, and the board cell of one number.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace morvelis {

inline constexpr int prompt_first_row = 21;
inline constexpr int prompt_rows = 3;

// The column of the board, where each number of the position stands on a row of its own.
inline constexpr int board_column = 40;

// Waits for "1", "2" or "3"; beeps at every other key. A key typed ahead answers at once.
std::string read_choice_key(Console& console);

// Blanks rows 21-23, column 80 included (where a long typed answer wraps); leaves the
// cursor at row 24, column 1.
void clear_prompt_area(Console& console);

// Prints `lines` from row 21, column 1, each followed by a line end.
void print_prompt_lines(Console& console, std::span<const std::string_view> lines);
void print_prompt_line(Console& console, std::string_view line);

// When a one-key question blanks the prompt area: once it is answered, or after every
// key, the refused one included (before its beep).
enum class PromptClearing { after_answer, after_every_key };

// The one-key question with two answers: its lines printed, then read_choice_key; a
// "3" is refused with one beep and the lines printed again. Returns 1 or 2 and leaves
// the prompt area blank.
int ask_one_or_two(Console& console, std::span<const std::string_view> lines,
                   PromptClearing clearing = PromptClearing::after_answer);

// The number question: `ask` prints the question and returns the line typed; the prompt
// area is then blanked, and a number outside lowest..highest is refused with one beep
// and asked again. A value beyond 16 bits saturates and is refused like any other.
std::int16_t ask_number_in_range(Console& console, int lowest, int highest,
                                 const std::function<std::string()>& ask);
// The same question, left when `ask` returns no line: nullopt, the prompt area blank.
std::optional<std::int16_t> ask_number_in_range_or_leave(
    Console& console, int lowest, int highest, const std::function<std::optional<std::string>()>& ask);

// Value v of number `slot` at row slot + 1, board_column, in the field "##", inverse colours.
void draw_board_number(Console& console, int slot, std::int16_t v);

}  // namespace morvelis
