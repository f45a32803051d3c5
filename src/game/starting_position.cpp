// SPDX-License-Identifier: MIT
// The starting collection, typed in by the player number by number or drawn at random
// in a range set by the strength.
#include "game/starting_position.hpp"

#include <string>

#include "console/numbers.hpp"
#include "game/prompt_area.hpp"

namespace morvelis {

namespace {

constexpr std::int16_t largest_start_value = 99;

std::int16_t draw_span_for(std::int16_t strength) {
    switch (strength) {
        case 1: return 6;
        case 2: return 14;
        default: return 98;
    }
}

}  // namespace

std::int16_t ask_start_value(Console& console, int slot) {
    return ask_number_in_range(console, 0, largest_start_value, [&console, slot] {
        show_start_value_question(console, slot);
        return console.read_line("");
    });
}

void show_start_value_question(Console& console, int slot) {
    console.locate(prompt_first_row + 1, 1);
    console.print_text("AriumOs" + number_text(slot) + "( ApO 0 mExri 99 ) ");
}

void typed_start(Context& context) {
    Console& console = context.console;
    GameState& state = context.state;
    for (;;) {
        state.clear_start_statistics();
        for (int slot = 1; slot <= state.number_count; ++slot) {
            const std::int16_t v = ask_start_value(console, slot);
            state.start_value[slot] = v;
            draw_board_number(console, slot, v);
            state.count_start_value(v);
        }
        if (state.start.nonzero_count >= 2) {
            break;
        }
        // One non-zero number or none leaves no game to play.
        console.beep();
        console.clear_screen();
        console.locate(prompt_first_row, 1);
        console.print_text("PrEpei na ypArxoyn toylAxiston 2 ariumoI mh mhdenikoI.");
        console.end_line();
    }
    state.finish_start_statistics();
}

void drawn_start(Context& context) {
    GameState& state = context.state;
    state.draw_span = draw_span_for(state.strength);
    // The setup cleared these already; clearing again keeps a second draw self-contained.
    state.clear_start_statistics();
    for (int slot = 1; slot <= state.number_count; ++slot) {
        const double r = context.console.random_unit();
        // Rounded, not truncated: 1 and draw_span + 1 come up half as often as the rest.
        const std::int16_t v = to_integer(state.draw_span * r + 1);
        state.start_value[slot] = v;
        state.count_start_value(v);
    }
    state.finish_start_statistics();
}

}  // namespace morvelis
