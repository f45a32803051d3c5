// SPDX-License-Identifier: MIT
// The game started on a pseudo-terminal as a player starts it: the time from the exec
// to the title screen's "MORVELIS" on the terminal, and its peak resident memory then.
#pragma once

#include <string>

namespace morvelis::bench {

struct StartUp {
    double milliseconds_to_title = 0;
    double peak_resident_mib = 0;
};

StartUp start_game_once(const std::string& game_program, const std::string& directory);

}  // namespace morvelis::bench
