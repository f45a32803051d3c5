// SPDX-License-Identifier: MIT
// The match flow: each match from its start screen through the alternating turns to its
// end screen, then the replay menu, over and over. Every end of a match is decided by
// the computer's turn; the player's turn can only abandon the match.
#include "match/match_flow.hpp"

#include <string_view>

#include "engine/computer_move.hpp"
#include "engine/player_turn.hpp"
#include "game/credit_line.hpp"
#include "game/prompt_area.hpp"
#include "game/setup.hpp"
#include "game/starting_position.hpp"
#include "match/end_screens.hpp"

namespace morvelis {

namespace {

// play_matches holds two nested loops: the outer one runs setup and builds a starting position,
// the inner one replays that position for as long as the replay menu returns same_start. In each
// replay start_match must finish before play_turns begins, because it draws the screen, resets the
// state through begin_match and supplies the first mover. Setup, turns and end screens all receive
// the same Context, whose state carries the position from one to the next.
constexpr std::string_view banner_start = "                   O paIkths poy ua paIjei teleytaIos ";
// Either ending is 26 characters wide, so together with the 54 of banner_start the banner fills 80
// columns.
constexpr std::string_view banner_loses = "  XaNEI                   ";
constexpr std::string_view banner_wins = "KERDiZEI                  ";

constexpr std::string_view who_moves_first_offers[] = {
    "Gia na paIjei prVtos o paIkths patHste 1",
    "                        AlliVs patHste 2",
};

enum class MatchEnd { player_won, computer_won, abandoned };

void draw_match_screen(Context& context) {
    Console& console = context.console;
    const GameState& state = context.state;
    console.set_colour(0, 7);
    console.locate(1, 1);
    console.print_text(banner_start);
    console.print_text(state.variant == Variant::last_loses ? banner_loses : banner_wins);
    console.end_line();
    // Row 1 holds the banner and the next number_count rows are left for the board: 18 numbers put
    // the credit line in row 20.
    console.locate(state.number_count + 2, 1);
    console.print_text(credit_line);
    console.end_line();
    console.set_colour(7, 0);
}

FirstMover ask_who_moves_first(Console& console) {
    const int key = ask_one_or_two(console, who_moves_first_offers);
    return key == 1 ? FirstMover::player : FirstMover::computer;
}

MatchEnd play_turns(Context& context, FirstMover first) {
    bool player_moves_next = first == FirstMover::player;
    for (;;) {
        // The short circuit skips the player's turn only while the computer is to open; once a
        // computer turn returns player_to_move, it runs on every pass.
        if (player_moves_next && player_turn(context) == PlayerTurnResult::new_game) {
            return MatchEnd::abandoned;
        }
        switch (computer_turn(context)) {
            case TurnOutcome::player_to_move: player_moves_next = true; break;
            case TurnOutcome::computer_won: return MatchEnd::computer_won;
            case TurnOutcome::player_won: return MatchEnd::player_won;
        }
    }
}

}  // namespace

FirstMover start_match(Context& context) {
    draw_match_screen(context);
    // Comes before the drawing loop, which reads current_value for slots 1 to number_count.
    context.state.begin_match();
    for (int slot = 1; slot <= context.state.number_count; ++slot) {
        draw_board_number(context.console, slot, context.state.current_value[slot]);
    }
    context.console.set_colour(7, 0);
    return ask_who_moves_first(context.console);
}

void play_matches(Context& context) {
    for (;;) {
        if (run_setup(context) == StartKind::drawn) {
            drawn_start(context);
        } else {
            typed_start(context);
        }
        ReplayChoice choice = ReplayChoice::same_start;
        while (choice == ReplayChoice::same_start) {
            switch (play_turns(context, start_match(context))) {
                case MatchEnd::player_won: show_player_won(context); break;
                case MatchEnd::computer_won: show_computer_won(context); break;
                // An abandoned match shows no end screen and goes straight to the replay menu.
                case MatchEnd::abandoned: break;
            }
            choice = replay_menu(context.console);
        }
    }
}

}  // namespace morvelis
