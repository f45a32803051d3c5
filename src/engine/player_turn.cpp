// SPDX-License-Identifier: MIT
// The player's turn from the move question to the move on the board, and the slide of
// the player's marker from the board column out to the right.
#include "engine/player_turn.hpp"

#include <string>

#include "game/prompt_area.hpp"

namespace morvelis {

namespace {

constexpr int marker_first_column = 37;  // the step that covers the board column
constexpr int marker_last_column = 71;   // the block then stands at columns 71-77
constexpr double slide_step_seconds = 0.06;

// Wipes the previous move's marker: the computer's stands at columns 4-8 of its row.
void erase_last_marker(Console& console, const GameState& state) {
    console.locate(state.last_move_row, 1);
    console.print_text(spaces(10));
    console.end_line();
}

}  // namespace

void slide_player_marker(Console& console, int row, std::int16_t value) {
    const std::string value_block = " " + format_field("##", value) + " ";
    for (int column = marker_first_column; column <= marker_last_column; ++column) {
        console.pause(slide_step_seconds);
        console.locate(row, column);
        console.set_colour(7, 0);
        console.print_text(" ");
        console.set_colour(16, 7);
        console.print_text(" P");
        console.set_colour(0, 7);
        console.print_text(value_block);
        console.end_line();
        console.set_colour(7, 0);
    }
}

PlayerTurnResult player_turn(Context& context) {
    Console& console = context.console;
    GameState& state = context.state;
    state.analysis_available = true;

    const std::optional<NamedNumber> named = ask_player_move(context);
    if (!named) {
        return PlayerTurnResult::new_game;
    }

    // From here on the move cannot be withdrawn.
    erase_last_marker(console, state);
    ++state.player_moves;
    state.last_move_row = static_cast<std::int16_t>(named->slot + 1);

    slide_player_marker(console, state.last_move_row, named->old_value);
    const std::int16_t new_value = ask_new_value(console, named->old_value);

    state.apply_replacement(named->slot, new_value);
    draw_board_number(console, named->slot, new_value);
    return PlayerTurnResult::move_made;
}

}  // namespace morvelis
