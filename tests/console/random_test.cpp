// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "console/random.hpp"

namespace morvelis {
namespace {

// Checks a 32-bit congruential generator: seed sets the state to the bits of the seed as a
// single-precision float, and next_unit steps the state and derives the draw from the new value.
// The seed 0.1 is rounded to single precision first, giving 0x3DCCCCCD.
TEST(RandomGenerator, SeedIsTheSinglePrecisionBitPattern) {
    RandomGenerator random;
    const struct {
        double seed;
        std::uint32_t state;
    } cases[] = {
        {1, 0x3F800000u}, {0, 0u}, {-2, 0xC0000000u}, {361, 0x43B48000u}, {0.1, 0x3DCCCCCDu},
    };
    for (const auto& c : cases) {
        random.seed(c.seed);
        EXPECT_EQ(random.state(), c.state) << c.seed;
    }
}

TEST(RandomGenerator, SeedOneGivesTheKnownFirstDraw) {
    RandomGenerator random;
    random.seed(1);
    EXPECT_EQ(random.next_unit(), 0.240234375);
    // Half of this state is 0x1EC00000, and divided by 2^31 that is 492/2048 = 0.240234375, the
    // draw above.
    EXPECT_EQ(random.state(), 0x3D800001u);
}

TEST(RandomGenerator, StepsTheCongruenceModulo2To32) {
    RandomGenerator random;
    random.seed(1);
    std::uint32_t state = 0x3F800000u;
    for (int i = 0; i < 1000; ++i) {
        // The product is formed in 64 bits and then reduced, which keeps the reference independent
        // of 32-bit wrap-around.
        state = static_cast<std::uint32_t>((std::uint64_t{state} * 134775813u + 1u) %
                                           (std::uint64_t{1} << 32));
        const double r = random.next_unit();
        ASSERT_EQ(random.state(), state) << i;
        // Halving drops the lowest bit and leaves a number below 2^31, so the draw stays below 1.
        ASSERT_EQ(r, static_cast<double>(state / 2) / 2147483648.0);
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(RandomGenerator, SameSeedSameDraws) {
    RandomGenerator a, b;
    a.seed(10444);
    b.seed(10444);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next_unit(), b.next_unit());
}

}  // namespace
}  // namespace morvelis
