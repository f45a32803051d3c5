// SPDX-License-Identifier: MIT
// What every piece of game code works on: the console and the one game state.
#pragma once

#include "console/console.hpp"
#include "game/game_state.hpp"

namespace morvelis {

struct Context {
    Console& console;
    GameState& state;
};

}  // namespace morvelis
