// SPDX-License-Identifier: MIT
// The questions are the game's own (engine/player_turn.hpp); the slide of the player's
// marker is left out, since the analysis of the new position redraws the screen at once.
#include "companion/move_question.hpp"

#include <optional>

#include "engine/player_turn.hpp"

namespace morvelis {

void play_one_move(Context& context, MoveLine& line) {
    Console& console = context.console;
    for (;;) {
        const std::string reply = read_move_answer(console, false, false);
        if (const std::optional<NamedNumber> named = named_number(context.state, reply)) {
            const std::int16_t new_value = ask_new_value(console, named->old_value);
            line.play(context.state, named->slot, new_value);
            return;
        }
        console.beep();
    }
}

}  // namespace morvelis
