// SPDX-License-Identifier: MIT
// The match flow: setup, game start, alternating turns, end screens and replay menu,
// for as long as the program lives.
#pragma once

#include "game/context.hpp"

namespace morvelis {

enum class FirstMover { player, computer };

[[noreturn]] void play_matches(Context& context);

// Banner, credit line, board from the start, counters reset; asks who moves first.
FirstMover start_match(Context& context);

}  // namespace morvelis
