// SPDX-License-Identifier: MIT
// The example match the game's overview walks through (variant "k", strength 3, the
// typed start 3, 4, 5, the player first), typed from a fixed script on the tests'
// headless platform.
#pragma once

#include "support/headless_platform.hpp"

namespace morvelis::bench {

// Plays it on `platform`, one answer per wait for keys, a player's ten seconds apart:
// every animation has ended before the next answer arrives, so no key is typed ahead.
// True when it stopped at the replay menu with every answer used.
bool play_example_match(testing::HeadlessPlatform& platform);

}  // namespace morvelis::bench
