// SPDX-License-Identifier: MIT
// Every question of the analyser but its very first entry can be left: Esc or Enter on
// an empty line (Esc or Enter at the variant's one-key question) goes back to the menu
// with everything as it was, and row 23 says so beside the question. A number is typed
// with its figures: a reply that does not begin with one is refused, 0 included.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace morvelis {

enum class WayBack { offered, none };

// Row 23, from the column of the menu's second column: how a question is left.
inline constexpr std::string_view way_back_hint = "PIsv sto menoY: Esc h'ENTER";
inline constexpr int way_back_column = 52;

void show_way_back(Console& console);

// After any blanks, an optional sign and an optional decimal point, a figure.
bool begins_with_number(std::string_view reply);

// A line typed where the cursor stands after `prompt`: its first item, or nullopt for
// an empty one and for Esc on an empty line.
std::optional<std::string> line_or_leave(Console& console, std::string_view prompt);

// The same line, the prompt area then blank.
std::optional<std::string> read_answer_or_leave(Console& console);

// Asks (`ask` prints the question and reads the line, nullopt when it is left) until a
// number from lowest to highest is typed; the prompt area is then blank. With the way
// back offered the hint stands beside each question and a left question gives nullopt;
// without it leaving is refused as any other answer: one beep, the question again.
std::optional<std::int16_t> ask_number_or_leave(Console& console, int lowest, int highest, WayBack way_back,
                                                const std::function<std::optional<std::string>()>& ask);

// The game's replacement question for `old_value` with its answers from 0 to `largest`,
// asked until one of them is typed, or nullopt when it is left.
std::optional<std::int16_t> ask_replacement_or_leave(Console& console, std::int16_t old_value,
                                                     std::int16_t largest);

}  // namespace morvelis
