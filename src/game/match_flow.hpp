// The match flow: setup, game start, alternating turns, end screens and replay menu,
// for as long as the program lives.
#pragma once

#include "game/context.hpp"

namespace morvelis {

[[noreturn]] void play_matches(Context& context);
void start_match(Context& context);

}  // namespace morvelis
