// SPDX-License-Identifier: MIT
// Where the game takes an empty line for 0, these questions take it for the wish to go
// back; a 0 is typed as 0, and a reply without a figure is no number at all.
#include "companion/way_out.hpp"

#include "console/numbers.hpp"
#include "engine/player_turn.hpp"
#include "game/prompt_area.hpp"

namespace morvelis {

void show_way_back(Console& console) {
    console.locate(prompt_first_row + 2, way_back_column);
    console.print_text(way_back_hint);
}

bool begins_with_number(std::string_view reply) {
    std::size_t i = reply.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return false;
    }
    if (reply[i] == '+' || reply[i] == '-') {
        ++i;
    }
    if (i < reply.size() && reply[i] == '.') {
        ++i;
    }
    return i < reply.size() && reply[i] >= '0' && reply[i] <= '9';
}

std::optional<std::string> line_or_leave(Console& console, std::string_view prompt) {
    std::optional<std::string> line = console.read_line_or_leave(prompt);
    if (line && line->empty()) {
        return std::nullopt;
    }
    return line;
}

std::optional<std::string> read_answer_or_leave(Console& console) {
    std::optional<std::string> line = line_or_leave(console, "");
    clear_prompt_area(console);
    return line;
}

std::optional<std::int16_t> ask_number_or_leave(Console& console, int lowest, int highest, WayBack way_back,
                                                const std::function<std::optional<std::string>()>& ask) {
    for (;;) {
        if (way_back == WayBack::offered) {
            show_way_back(console);
        }
        const std::optional<std::string> line = ask();
        clear_prompt_area(console);
        if (!line) {
            if (way_back == WayBack::offered) {
                return std::nullopt;
            }
        } else if (begins_with_number(*line)) {
            const std::int16_t value = to_integer(number_value(*line));
            if (value >= lowest && value <= highest) {
                return value;
            }
        }
        console.beep();
    }
}

std::optional<std::int16_t> ask_replacement_or_leave(Console& console, std::int16_t old_value,
                                                     std::int16_t largest) {
    return ask_number_or_leave(console, 0, largest, WayBack::offered, [&console, old_value, largest] {
        show_replacement_question(console, old_value, largest);
        return line_or_leave(console, "");
    });
}

}  // namespace morvelis
