// SPDX-License-Identifier: MIT
// The analyser's dialogue: a position is entered, analysed and shown; the menu then
// asks for a new position, the same one under the other rule, one number changed, a
// move played, the last move taken back, or the help page. A question left half-way,
// the new position's included, changes nothing: the same screen comes back.
#include "companion/analyser.hpp"

#include "companion/analyser_help.hpp"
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
    // The first position has nothing to go back to.
    enter_position(context, WayBack::none);
    MoveLine line;
    bool made_by_change = false;  // the line starts from a position a change made
    for (;;) {
        show_position_analysis(context, line, made_by_change);
        const MenuOffers offers{state.current.nonzero_count > 0, !line.at_start()};
        switch (ask_analyser_choice(console, offers)) {
            case AnalyserChoice::new_position: {
                // Entered apart, so that leaving it keeps the position and its line.
                GameState entered;
                Context entry{console, entered};
                if (enter_position(entry, WayBack::offered)) {
                    state = entered;
                    line = MoveLine{};
                    made_by_change = false;
                }
                break;
            }
            case AnalyserChoice::other_variant: state.variant = other_variant(state.variant); break;
            case AnalyserChoice::change_number:
                // Left, or the value kept: the line goes on as it was.
                if (change_one_number(context)) {
                    line.forget();
                    made_by_change = true;
                }
                break;
            case AnalyserChoice::play_move: play_one_move(context, line); break;
            case AnalyserChoice::step_back: line.step_back(state); break;
            case AnalyserChoice::help: show_analyser_help(console); break;
        }
    }
}

}  // namespace morvelis
