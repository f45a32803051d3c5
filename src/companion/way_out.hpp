// SPDX-License-Identifier: MIT
// The questions of a change or a move can be left: an empty line, or Esc on an empty
// line, goes back to the menu with nothing changed. The answers otherwise are read as
// the game reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/console.hpp"

namespace morvelis {

// A line typed where the cursor stands: its first item, or nullopt for an empty one
// and for Esc on an empty line. The prompt area is blank afterwards.
std::optional<std::string> read_answer_or_leave(Console& console);

// The game's replacement question for `old_value` with its answers from 0 to `largest`,
// asked until one of them is typed, or nullopt when it is left.
std::optional<std::int16_t> ask_replacement_or_leave(Console& console, std::int16_t old_value,
                                                     std::int16_t largest);

}  // namespace morvelis
