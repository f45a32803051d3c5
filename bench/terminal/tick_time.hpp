// SPDX-License-Identifier: MIT
// The 1,193,180 / 65,536 Hz tick clock, computed here on its own (not with the game's
// code) so that the timing figures also check the game's idea of a tick.
#pragma once

#include <cstdint>

namespace morvelis::bench {

inline constexpr double ns_per_tick = 65'536.0 * 1e9 / 1'193'180.0;  // about 54.925 ms

// Plain 64-bit arithmetic holds for the first two hours after the origin, far more than
// a benchmark program lives.

// The tick that the time `ns` (since the clock's origin) falls in.
constexpr std::int64_t tick_of(std::int64_t ns) { return ns * 1'193'180 / (65'536LL * 1'000'000'000); }

// The first nanosecond of tick `tick`.
constexpr std::int64_t start_of_tick(std::int64_t tick) {
    return (tick * 65'536LL * 1'000'000'000 + 1'193'180 - 1) / 1'193'180;
}

}  // namespace morvelis::bench
