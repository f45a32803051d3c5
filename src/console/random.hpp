// SPDX-License-Identifier: MIT
// The pseudo-random generator: a 32-bit linear congruential state seeded from the
// single-precision bit pattern of a number.
#pragma once

#include <cstdint>

namespace morvelis {

class RandomGenerator {
public:
    void seed(double value);
    double next_unit();  // 0 <= r < 1
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 0;
};

}  // namespace morvelis
