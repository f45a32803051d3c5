// SPDX-License-Identifier: MIT
// A player in front of the front screens: a headless console with a script of keys
// and a record of the screens on which the program waited for input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/context.hpp"
#include "game/game_state.hpp"
#include "support/headless_platform.hpp"
#include "support/run.hpp"

namespace morvelis::testing {

// A key as the keyboard gives it: one byte, or byte 0 and a scan code.
inline std::string extended_key(std::uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }

class FrontSession {
public:
    FrontSession();

    // Each key one second after the one before, so the program waits on every screen.
    void type_keys_apart(const std::vector<std::string>& keys);

    // Runs a front screen until the program waits for input the script does not hold,
    // hands over or ends.
    RunResult run(void (*screen)(Context&));

    const Screen& screen() const { return console.screen(); }
    // The names of the screens waited on (see front_screen_name), each time the program
    // came to one.
    const std::vector<std::string>& screens_shown() const { return screens_shown_; }

    HeadlessPlatform platform;
    Console console{platform};
    GameState state;
    Context context{console, state};

private:
    std::vector<std::string> screens_shown_;
    double next_key_time_ = 1;
};

}  // namespace morvelis::testing
