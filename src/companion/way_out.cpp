// SPDX-License-Identifier: MIT
// Where the game takes an empty line for 0, these questions take it for the wish to go
// back; a 0 is typed as 0.
#include "companion/way_out.hpp"

#include "engine/player_turn.hpp"
#include "game/prompt_area.hpp"

namespace morvelis {

namespace {

std::optional<std::string> line_or_leave(Console& console) {
    std::optional<std::string> line = console.read_line_or_leave("");
    if (line && line->empty()) {
        return std::nullopt;
    }
    return line;
}

}  // namespace

std::optional<std::string> read_answer_or_leave(Console& console) {
    std::optional<std::string> line = line_or_leave(console);
    clear_prompt_area(console);
    return line;
}

std::optional<std::int16_t> ask_replacement_or_leave(Console& console, std::int16_t old_value,
                                                     std::int16_t largest) {
    return ask_number_in_range_or_leave(console, 0, largest, [&console, old_value, largest] {
        show_replacement_question(console, old_value, largest);
        return line_or_leave(console);
    });
}

}  // namespace morvelis
