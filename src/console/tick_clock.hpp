// SPDX-License-Identifier: MIT
// The tick clock of pauses: 1,193,180 / 65,536 Hz counted from the Platform's origin.
// Ticks and nanoseconds convert exactly in 64-bit integers, so pauses stay on tick
// boundaries however long the program runs.
#pragma once

#include <cstdint>
#include <limits>

#include "console/platform.hpp"

namespace morvelis {

// ticks = floor(ns * 1,193,180 / (65,536 * 10^9)) = floor(ns * 59,659 / 3,276,800,000,000)
inline constexpr std::int64_t tick_numerator = 59'659;
inline constexpr std::int64_t tick_denominator = 3'276'800'000'000;

// Below these bounds (about 42 hours of running) the products of the formulas fit in
// 64 bits, so the conversions take one multiplication and one division; every pause
// converts twice. Beyond them the time is split into whole tick periods first.
inline constexpr std::int64_t largest_int64 = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t direct_ns_limit = largest_int64 / tick_numerator;
inline constexpr std::int64_t direct_tick_limit = (largest_int64 - tick_numerator) / tick_denominator;

// The tick count at a time (times before the origin count as tick 0).
constexpr std::int64_t tick_at(MonoTime time) {
    const std::int64_t ns = time.count() > 0 ? time.count() : 0;
    if (ns <= direct_ns_limit) return ns * tick_numerator / tick_denominator;
    const std::int64_t whole = ns / tick_denominator;
    const std::int64_t rest = ns % tick_denominator;  // rest * numerator < 2^63
    return whole * tick_numerator + rest * tick_numerator / tick_denominator;
}

// The first nanosecond whose tick count is `tick`.
constexpr MonoTime tick_boundary(std::int64_t tick) {
    if (tick >= 0 && tick <= direct_tick_limit) {
        return MonoTime{(tick * tick_denominator + tick_numerator - 1) / tick_numerator};
    }
    const std::int64_t whole = tick / tick_numerator;
    const std::int64_t rest = tick % tick_numerator;  // rest * denominator < 2^63
    const std::int64_t part = (rest * tick_denominator + tick_numerator - 1) / tick_numerator;
    return MonoTime{whole * tick_denominator + part};
}

// 1,193,180 / 65,536 exactly.
inline constexpr double ticks_per_second = 1193180.0 / 65536.0;

}  // namespace morvelis
