// SPDX-License-Identifier: MIT
// The analyser's dialogue: a position is entered, analysed and shown; the menu then
// asks for a new position, the same one under the other rule, one number changed, a
// move played, or the last move taken back. A change or a move left half-way changes
// nothing.
#include "companion/analyser.hpp"

#include "companion/analyser_menu.hpp"
#include "companion/analyser_screen.hpp"
#include "companion/move_line.hpp"
#include "companion/move_question.hpp"
#include "companion/position_entry.hpp"
#include "game/context.hpp"

namespace morvelis {

void run_analyser(Console& console) {
    // The screen inherited from the game is its start menu; this program's model of it
    // starts blank, and clearing makes both agree.
    console.stop_check();
    console.set_colour(7, 0);
    console.clear_screen();

    GameState state;
    Context context{console, state};
    for (;;) {
        enter_position(context);
        MoveLine line;
        bool new_start = false;
        for (bool same_position = true; same_position;) {
            show_position_analysis(context, line);
            const MenuOffers offers{state.current.nonzero_count > 0, !line.at_start(), new_start};
            new_start = false;
            switch (ask_analyser_choice(console, offers)) {
                case AnalyserChoice::new_position: same_position = false; break;
                case AnalyserChoice::other_variant: state.variant = other_variant(state.variant); break;
                case AnalyserChoice::change_number:
                    // Left, or the value kept: the line goes on as it was.
                    if (change_one_number(context)) {
                        line.forget();
                        new_start = true;
                    }
                    break;
                case AnalyserChoice::play_move: play_one_move(context, line); break;
                case AnalyserChoice::step_back: line.step_back(state); break;
            }
        }
    }
}

}  // namespace morvelis
