// SPDX-License-Identifier: MIT
// The questions are the game's own (engine/player_turn.hpp); the slide of the player's
// marker is left out, since the analysis of the new position redraws the screen at once.
#include "companion/move_question.hpp"

#include <optional>

#include "companion/way_out.hpp"
#include "engine/player_turn.hpp"

namespace morvelis {

bool play_one_move(Context& context, MoveLine& line) {
    Console& console = context.console;
    for (;;) {
        show_way_back(console);
        show_move_question(console, false, false);
        const std::optional<std::string> reply = read_answer_or_leave(console);
        if (!reply) {
            return false;
        }
        if (const std::optional<NamedNumber> named = named_number(context.state, *reply)) {
            std::optional<std::int16_t> new_value = 0;  // a 1 can only become 0
            if (named->old_value != 1) {
                new_value = ask_replacement_or_leave(console, named->old_value,
                                                     static_cast<std::int16_t>(named->old_value - 1));
            }
            if (!new_value) {
                return false;
            }
            line.play(context.state, named->slot, *new_value);
            return true;
        }
        console.beep();
    }
}

}  // namespace morvelis
