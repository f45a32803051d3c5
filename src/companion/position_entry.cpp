// The questions stand in the prompt area (rows 21 to 23) in the game's manner: a typed
// number is the leading number of the line rounded half to even, a line without one is
// 0, and a value beyond 16 bits saturates and is refused like any other out of range.
#include "companion/position_entry.hpp"

#include <string_view>

#include "companion/analyser_screen.hpp"
#include "console/numbers.hpp"
#include "engine/player_turn.hpp"
#include "game/setup.hpp"
#include "game/starting_position.hpp"

namespace morvelis {

namespace {

constexpr int prompt_row = 21;
constexpr std::string_view change_question = "DVste ton ariumO poy uElete na allAjete";
constexpr std::int16_t largest_value = 99;

void print_line(Console& console, std::string_view text) {
    console.print_text(text);
    console.end_line();
}

std::int16_t typed_number(Console& console, std::string_view prompt) {
    const std::string line = console.read_line(prompt);
    clear_prompt_area(console);
    return to_integer(number_value(line));
}

}  // namespace

std::int16_t ask_count(Console& console) {
    for (;;) {
        console.locate(prompt_row, 1);
        print_line(console, "POsoys ariumoYs Exei h uEsh poy uElete na analyuEi;");
        const std::int16_t count = typed_number(console, "ApO 1 mExri 18");
        if (count >= fewest_numbers && count <= max_numbers) {
            return count;
        }
        console.beep();
    }
}

int ask_number_to_change(Context& context) {
    Console& console = context.console;
    for (;;) {
        // Shaped like the game's move question: the answer one blank after the question.
        console.locate(prompt_row, 1);
        console.print_text(change_question);
        console.locate(prompt_row, static_cast<int>(change_question.size()) + 2);
        // Any value on the board may change, a 0 as well.
        const int slot = first_slot_holding(context.state, typed_number(console, ""));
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
    draw_analyser_banner(console, "");
    draw_end_hint(console);
    state.clear_collection();
    state.variant = ask_variant(console);
    draw_analyser_banner(console, state.variant);
    state.number_count = ask_count(console);
    for (int i = 1; i <= state.number_count; ++i) {
        const std::int16_t v = ask_start_value(console, i);
        state.start_value[i] = v;
        draw_board_number(console, i, v);
    }
    settle_position(state);
}

void change_one_number(Context& context) {
    GameState& state = context.state;
    const int slot = ask_number_to_change(context);
    const std::int16_t value = ask_replacement_value(context.console, state.current_value[slot], largest_value);
    for (int i = 1; i <= state.number_count; ++i) {
        state.start_value[i] = state.current_value[i];
    }
    state.start_value[slot] = value;
    draw_board_number(context.console, slot, value);
    settle_position(state);
}

void settle_position(GameState& state) {
    state.clear_start_statistics();
    for (int i = 1; i <= state.number_count; ++i) {
        state.count_start_value(state.start_value[i]);
    }
    state.finish_start_statistics();
    state.begin_match();
}

}  // namespace morvelis
