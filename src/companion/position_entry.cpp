// SPDX-License-Identifier: MIT
// The questions stand in the prompt area (rows 21 to 23) in the game's manner: a typed
// number is the leading number of the line rounded half to even, and a value beyond 16
// bits saturates and is refused like any other out of range; unlike the game, a line
// without a number is refused (way_out.hpp).
#include "companion/position_entry.hpp"

#include <string_view>

#include "companion/analyser_menu.hpp"
#include "companion/analyser_screen.hpp"
#include "companion/way_out.hpp"
#include "console/numbers.hpp"
#include "engine/player_turn.hpp"
#include "game/prompt_area.hpp"
#include "game/setup.hpp"
#include "game/starting_position.hpp"

namespace morvelis {

namespace {

constexpr std::string_view change_question = "DVste ton ariumO poy uElete na allAjete";
constexpr std::int16_t largest_value = 99;

}  // namespace

std::optional<Variant> ask_variant_or_leave(Console& console, WayBack way_back) {
    const std::string_view keys = way_back == WayBack::offered ? "12\x1b\r" : "12";
    if (way_back == WayBack::offered) {
        show_way_back(console);
    }
    print_prompt_lines(console, variant_question_lines());
    const std::string key = read_menu_key(console, keys);
    clear_prompt_area(console);
    switch (key.front()) {
        case '1': return Variant::last_loses;
        case '2': return Variant::last_wins;
        default: return std::nullopt;
    }
}

std::optional<std::int16_t> ask_count(Console& console, WayBack way_back) {
    return ask_number_or_leave(console, fewest_numbers, max_numbers, way_back, [&console] {
        print_prompt_line(console, "POsoys ariumoYs Exei h uEsh poy uElete na analyuEi;");
        return line_or_leave(console, "ApO 1 mExri 18");
    });
}

std::optional<std::int16_t> ask_value(Console& console, int slot, WayBack way_back) {
    return ask_number_or_leave(console, 0, largest_value, way_back, [&console, slot] {
        show_start_value_question(console, slot);
        return line_or_leave(console, "");
    });
}

std::optional<int> ask_number_to_change(Context& context) {
    Console& console = context.console;
    for (;;) {
        // Shaped like the game's move question: the answer one blank after the question.
        show_way_back(console);
        console.locate(prompt_first_row, 1);
        console.print_text(change_question);
        console.locate(prompt_first_row, static_cast<int>(change_question.size()) + 2);
        const std::optional<std::string> reply = read_answer_or_leave(console);
        if (!reply) {
            return std::nullopt;
        }
        // Any value on the board may change, a 0 as well, typed as 0.
        if (begins_with_number(*reply)) {
            const int slot = first_slot_holding(context.state, to_integer(number_value(*reply)));
            if (slot != 0) {
                return slot;
            }
        }
        console.beep();
    }
}

bool enter_position(Context& context, WayBack way_back) {
    Console& console = context.console;
    GameState& state = context.state;
    console.set_colour(7, 0);
    console.clear_screen();
    draw_analyser_banner(console, std::nullopt);
    draw_end_hint(console);
    state.clear_collection();
    const std::optional<Variant> variant = ask_variant_or_leave(console, way_back);
    if (!variant) {
        return false;
    }
    state.variant = *variant;
    draw_analyser_banner(console, state.variant);
    const std::optional<std::int16_t> count = ask_count(console, way_back);
    if (!count) {
        return false;
    }
    state.number_count = *count;
    for (int slot = 1; slot <= state.number_count; ++slot) {
        const std::optional<std::int16_t> v = ask_value(console, slot, way_back);
        if (!v) {
            return false;
        }
        state.start_value[slot] = *v;
        draw_board_number(console, slot, *v);
    }
    settle_position(state);
    return true;
}

bool change_one_number(Context& context) {
    GameState& state = context.state;
    const std::optional<int> slot = ask_number_to_change(context);
    if (!slot) {
        return false;
    }
    const std::optional<std::int16_t> value = ask_replacement_or_leave(
        context.console, state.current_value[*slot], largest_value);
    // The same value leaves the position, and so the line that reached it, as it is.
    if (!value || *value == state.current_value[*slot]) {
        return false;
    }
    for (int other = 1; other <= state.number_count; ++other) {
        state.start_value[other] = state.current_value[other];
    }
    state.start_value[*slot] = *value;
    settle_position(state);
    return true;
}

void settle_position(GameState& state) {
    state.clear_start_statistics();
    for (int slot = 1; slot <= state.number_count; ++slot) {
        state.count_start_value(state.start_value[slot]);
    }
    state.finish_start_statistics();
    state.begin_match();
}

}  // namespace morvelis
