// SPDX-License-Identifier: MIT
// The end of a match in the prompt area under the board, the key wait that closes it,
// and the replay menu on a cleared screen.
#include "match/end_screens.hpp"

#include <string_view>

#include "game/prompt_area.hpp"

namespace morvelis {

namespace {

constexpr std::string_view player_won_text = "SYGXARHThRIA!!   KerdIsate.  PlHuos kinHsevn poy kAmate:";
constexpr std::string_view analyses_text = "PlHuos analYsevn poy zhtHsate:";
constexpr std::string_view no_analysis_text = "Den zhtHsate oYte mia anAlysh.";
constexpr std::string_view praise_text = "Paizete polY dynatO paixnIdi.";
constexpr std::string_view computer_won_text = "LypoYmai. Den prosEjate polY.";
constexpr std::string_view closing_text = "PatHste Ena koympI gia synExish.";

constexpr std::string_view replay_offers[] = {
    "An uElete n'arxIsome apO thn Idia afethrIa patHste 1",
    "                          Gia nEa afethrIa patHste 2",
};

// A strong game: won at the top strength, without help, from a start that was not
// trivial (at least four numbers, three of them above 1, one of at least 7).
bool deserves_praise(const GameState& state) {
    return state.strength == 3 && state.start.max >= 7 && state.start.above_one_count >= 3 &&
           state.start.nonzero_count >= 4;
}

void begin_end_screen(Console& console) {
    console.locate(prompt_first_row, 1);
    console.beep();
    console.set_colour(0, 7);
}

void closing_prompt(Console& console) {
    console.print_text(closing_text);
    console.end_line();
    console.set_colour(7, 0);
    wait_for_any_key(console);
}

void discard_waiting_keys(Console& console) {
    while (console.key_waiting()) {
        console.poll_key();
    }
}

}  // namespace

void show_player_won(Context& context) {
    Console& console = context.console;
    const GameState& state = context.state;
    begin_end_screen(console);
    console.print_text(player_won_text);
    console.print_number(state.player_moves);
    console.end_line();
    if (state.analyses_requested != 0) {
        console.print_text(analyses_text);
        console.print_number(state.analyses_requested);
        console.end_line();
    } else {
        console.print_text(no_analysis_text);
        console.end_line();
        if (deserves_praise(state)) {
            console.print_text(praise_text);
            console.end_line();
        }
    }
    closing_prompt(console);
}

void show_computer_won(Context& context) {
    Console& console = context.console;
    begin_end_screen(console);
    console.print_text(computer_won_text);
    console.end_line();
    closing_prompt(console);
}

// Keys typed while the match was still being played, or before its end had reached the
// screen, must not skip the end screen.
void wait_for_any_key(Console& console) {
    console.present_and_wait_until_shown();
    discard_waiting_keys(console);
    while (!console.key_waiting()) {
        console.block_until_key();
    }
    discard_waiting_keys(console);
}

ReplayChoice replay_menu(Console& console) {
    console.set_colour(7, 0);
    console.clear_screen();
    const int key = ask_one_or_two(console, replay_offers, PromptClearing::after_every_key);
    return key == 2 ? ReplayChoice::new_start : ReplayChoice::same_start;
}

}  // namespace morvelis
