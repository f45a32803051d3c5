// SPDX-License-Identifier: MIT
// The linear congruential generator behind the random start and the computer's
// random moves.
#include "console/random.hpp"

#include <limits>

#include "console/compat.hpp"

namespace morvelis {

namespace {

constexpr std::uint32_t multiplier = 0x08088405u;

// Rounds to single precision. A value beyond the largest float becomes infinite instead
// of being converted out of range (the game seeds with 1 to 31,330).
float to_single(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (value > largest) return infinity;
    if (value < -largest) return -infinity;
    return static_cast<float>(value);
}

}  // namespace

void RandomGenerator::seed(double value) { state_ = compat::bit_pattern(to_single(value)); }

double RandomGenerator::next_unit() {
    state_ = state_ * multiplier + 1u;  // unsigned: wraps modulo 2^32
    return static_cast<double>(state_ >> 1) / 2147483648.0;
}

}  // namespace morvelis
