// SPDX-License-Identifier: MIT
// The program's shell: the start sequence (shell.cpp) and the seed from the clock
// (seed.cpp).
#pragma once

#include "game/context.hpp"
#include "game/game_state.hpp"

namespace morvelis {

// Stop check, normal colours, cleared screen, seed from the clock, title screen.
[[noreturn]] void start_program(Context& context);
// The whole game on a console: the one game state, then start_program().
[[noreturn]] void run_game(Console& console);
void seed_from_clock(Console& console);

}  // namespace morvelis
