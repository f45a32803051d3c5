// The program's shell: the start sequence and the seed from the clock.
#pragma once

#include "game/context.hpp"

namespace morvelis {

// Stop check, normal colours, cleared screen, seed from the clock, title screen.
[[noreturn]] void start_program(Context& context);
void seed_from_clock(Console& console);

}  // namespace morvelis
