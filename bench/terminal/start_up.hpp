// SPDX-License-Identifier: MIT
// A program started on a pseudo-terminal as a player starts it: the time from the exec
// to the arrival of a text it shows first (the game's "MORVELIS" of the title), and its
// processor time and peak resident memory then.
#pragma once

#include <string>
#include <vector>

namespace morvelis::bench {

struct StartUp {
    double milliseconds_to_text = 0;
    double processor_milliseconds = 0;
    double peak_resident_mib = 0;
};

StartUp start_once(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& directory, const std::string& text);

}  // namespace morvelis::bench
