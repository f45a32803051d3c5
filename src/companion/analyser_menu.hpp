// SPDX-License-Identifier: MIT
// The question after each analysis: what to look at next.
#pragma once

#include <string>
#include <string_view>

#include "console/console.hpp"

namespace morvelis {

enum class AnalyserChoice {
    new_position,   // key 1: the whole entry again, from the variant
    other_variant,  // key 2: the same numbers under the other rule
    change_number,  // key 3: one number given a new value
    play_move,      // key 4: a move played, the other side then to move
    step_back,      // key 5: the position before the last move played
    help,           // key 6: how to read the screen, the rules and why they hold
};

// Which of the choices that are not always there the position offers.
struct MenuOffers {
    bool play_move = false;  // the game is not over
    bool step_back = false;  // a move has been played
};

// Rows 21 to 23, answered with one key; a choice the position does not offer is not
// shown and its key is refused. The prompt area is blank afterwards.
AnalyserChoice ask_analyser_choice(Console& console, MenuOffers offers);

// Waits for one of `keys` (single characters); beeps at every other key. A key typed
// ahead answers at once.
std::string read_menu_key(Console& console, std::string_view keys);

}  // namespace morvelis
