// SPDX-License-Identifier: MIT
// The end of a match: the player-won summary, the computer-won message, their closing
// prompt, and the replay menu.
#pragma once

#include "game/context.hpp"

namespace morvelis {

enum class ReplayChoice { same_start, new_start };

void show_player_won(Context& context);
void show_computer_won(Context& context);
void wait_for_any_key(Console& console);
ReplayChoice replay_menu(Console& console);

}  // namespace morvelis
