// SPDX-License-Identifier: MIT
// The questions stand in the prompt area (rows 21 to 23) in the game's manner: a typed
// number is the leading number of the line rounded half to even, a line without one is
// 0 (an empty one leaves the questions of a change instead), and a value beyond 16 bits
// saturates and is refused like any other out of range.
#include "companion/position_entry.hpp"

#include <string_view>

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

std::int16_t ask_count(Console& console) {
    return ask_number_in_range(console, fewest_numbers, max_numbers, [&console] {
        print_prompt_line(console, "POsoys ariumoYs Exei h uEsh poy uElete na analyuEi;");
        return console.read_line("ApO 1 mExri 18");
    });
}

std::optional<int> ask_number_to_change(Context& context) {
    Console& console = context.console;
    for (;;) {
        // Shaped like the game's move question: the answer one blank after the question.
        console.locate(prompt_first_row, 1);
        console.print_text(change_question);
        console.locate(prompt_first_row, static_cast<int>(change_question.size()) + 2);
        const std::optional<std::string> reply = read_answer_or_leave(console);
        if (!reply) {
            return std::nullopt;
        }
        // Any value on the board may change, a 0 as well.
        const int slot = first_slot_holding(context.state, to_integer(number_value(*reply)));
        if (slot != 0) {
            return slot;
        }
        console.beep();
    }
}

void enter_position(Context& context) {
    Console& console = context.console;
    GameState& state = context.state;
    console.set_colour(7, 0);
    console.clear_screen();
    draw_analyser_banner(console, std::nullopt);
    draw_end_hint(console);
    state.clear_collection();
    state.variant = ask_variant(console);
    draw_analyser_banner(console, state.variant);
    state.number_count = ask_count(console);
    for (int slot = 1; slot <= state.number_count; ++slot) {
        const std::int16_t v = ask_start_value(console, slot);
        state.start_value[slot] = v;
        draw_board_number(console, slot, v);
    }
    settle_position(state);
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
