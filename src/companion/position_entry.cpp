// The questions stand in the prompt area (rows 21 to 23) in the game's manner: a typed
// number is the leading number of the line rounded half to even, a line without one is
// 0, and a value beyond 16 bits saturates and is refused like any other out of range.
#include "companion/position_entry.hpp"

#include <string_view>

#include "companion/analyser_screen.hpp"
#include "console/numbers.hpp"
#include "game/prompt_area.hpp"
#include "game/setup.hpp"
#include "game/starting_position.hpp"

namespace morvelis {

namespace {

// The question's line from row 21, then the line typed after `prompt`.
std::string typed_line(Console& console, std::string_view question, const std::string& prompt) {
    print_prompt_line(console, question);
    return console.read_line(prompt);
}

}  // namespace

std::int16_t ask_count(Console& console) {
    return ask_number_in_range(console, fewest_numbers, max_numbers, [&console] {
        return typed_line(console, "POsoys ariumoYs Exei h uEsh poy uElete na analyuEi;", "ApO 1 mExri 18");
    });
}

int ask_number_to_change(Console& console, int count) {
    return ask_number_in_range(console, 1, count, [&console, count] {
        return typed_line(console, "Poion ariumO uElete na allAjete;", "ApO 1 mExri" + number_text(count));
    });
}

void enter_position(Context& context) {
    Console& console = context.console;
    GameState& state = context.state;
    console.set_colour(7, 0);
    console.clear_screen();
    draw_analyser_banner(console, std::nullopt);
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

void change_one_number(Context& context) {
    GameState& state = context.state;
    const int slot = ask_number_to_change(context.console, state.number_count);
    state.start_value[slot] = ask_start_value(context.console, slot);
    draw_board_number(context.console, slot, state.start_value[slot]);
    settle_position(state);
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
