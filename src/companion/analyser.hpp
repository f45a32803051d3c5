// SPDX-License-Identifier: MIT
// The companion analyser: any position, entered by the player, analysed by the game's
// own rules, over and over until the stop request ends the program.
#pragma once

#include "console/console.hpp"

namespace morvelis {

// Stop check, normal colours, cleared screen, then the dialogue. Never returns: the
// program ends by the stop request (ProgramEnd), as the game does.
[[noreturn]] void run_analyser(Console& console);

}  // namespace morvelis
