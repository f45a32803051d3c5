// SPDX-License-Identifier: MIT
// The start sequence, from the first stop check to the title screen.
#include "app/shell.hpp"

#include "screens/front_screens.hpp"

namespace morvelis {

void start_program(Context& context) {
    Console& console = context.console;
    console.stop_check();
    console.set_colour(7, 0);
    console.clear_screen();
    seed_from_clock(console);
    show_title_screen(context);
}

void run_game(Console& console) {
    GameState state;
    Context context{console, state};
    start_program(context);
}

}  // namespace morvelis
