// SPDX-License-Identifier: MIT
// The computer's turn on the match screen: the move is applied, then shown by sliding
// the old value out of the board column to the computer's marker at columns 4-8.
#include "engine/computer_move.hpp"

#include <string>

#include "console/numbers.hpp"
#include "game/prompt_area.hpp"

namespace morvelis {

namespace {

// The listing beside the board: columns 13-39 and 42-71 of every board row.
constexpr int listing_left_column = 13;
constexpr int listing_left_width = 27;
constexpr int listing_right_column = 42;
constexpr int listing_right_width = 30;

constexpr int player_marker_column = 72;
constexpr int player_marker_width = 6;

constexpr int computer_marker_column = 4;

constexpr double pause_before_slide = 0.4;
constexpr double slide_step_pause = 0.06;

void blank_out(Console& console, int row, int column, int width) {
    console.locate(row, column);
    console.print_text(spaces(width));
}

void erase_analysis_listing(Context& context) {
    for (int row = 2; row <= context.state.number_count + 1; ++row) {
        blank_out(context.console, row, listing_left_column, listing_left_width);
        blank_out(context.console, row, listing_right_column, listing_right_width);
    }
}

// Each step draws the marker one column further left; its trailing normal blank wipes
// the cell the step before left behind.
void slide_to_computer_marker(Console& console, int row, std::int16_t old_value) {
    const std::string value_block = format_field("##", old_value) + " ";
    for (int column = board_column; column >= computer_marker_column; --column) {
        console.pause(slide_step_pause);
        console.locate(row, column);
        console.set_cursor_visible(false);
        console.set_colour(0, 7);
        console.print_text(value_block);
        console.set_colour(16, 7);
        console.print_text("C ");
        console.set_colour(7, 0);
        console.print_text(" ");
    }
}

}  // namespace

void show_computer_move(Context& context, const ComputerMove& move) {
    Console& console = context.console;
    GameState& state = context.state;
    console.set_colour(7, 0);
    if (!state.analysis_available) {
        erase_analysis_listing(context);
    }
    blank_out(console, state.last_move_row, player_marker_column, player_marker_width);

    state.apply_replacement(move.slot, move.new_value);
    state.last_move_row = static_cast<std::int16_t>(1 + move.slot);

    console.pause(pause_before_slide);
    slide_to_computer_marker(console, state.last_move_row, move.old_value);
    draw_board_number(console, move.slot, move.new_value);
}

TurnOutcome computer_turn(Context& context) {
    const auto move = choose_turn_move(context.state, [&context] { return context.console.random_unit(); });
    if (!move) {
        return TurnOutcome::player_won;
    }
    show_computer_move(context, *move);
    return outcome_after_move(context.state);
}

}  // namespace morvelis
