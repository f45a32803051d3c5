// SPDX-License-Identifier: MIT
// The value of a typed text and the rounding of reals to stored integers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "console/numbers.hpp"

namespace morvelis {
namespace {

// Feeds texts to number_value and doubles to to_integer and round_half_even, and compares the
// results with fixed values or with std::nearbyint. The table here shows that a number is read
// from the front of the text and ends at the first character that can't continue it, so "12 3"
// gives 12 and "abc" gives 0. Later tests chain the two steps: a typed text first becomes a
// double, and only to_integer limits it to -32768 to 32767. The tests share no state and can run
// in any order.
TEST(NumberValue, Table) {
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {" -5", -5},
        {"12 3", 12},
        {"7x", 7},
        {"2.5", 2.5},
        {"1E2", 100},
        {"1e2", 100},
        {"1D2", 100},
        {"1d+2", 100},
        {"25E-1", 2.5},
        {"+8", 8},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1E", 1},
        {"1E-", 1},
        {"3 E2", 3},
        {"1.5.5", 1.5},
        {"\t\n  42", 42},
        {"\r42", 0},
        {"007", 7},
        {"0.0001", 0.0001},
        {"1,2", 1},
        {"- 5", 0},
        {"99", 99},
        {"-0", 0},
        {"1e-400", 0},
        // Bases after an ampersand.
        {"&HFF", 255},
        {"&hff", 255},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H7FFF", 32767},
        {"&H10000", 0},
        {"&H", 0},
        {"&HG", 0},
        {"&B101", 5},
        {"&b2", 0},
        {"&O17", 15},
        {"&Q17", 15},
        {"&17", 15},
        {"&9", 0},
        {"&", 0},
        {"  &H1F rest", 31},
        {"&177777", -1},
        {"&200000", 0},
        {"&H0000000001", 1},
    };
    // The ampersand rows read 16-bit patterns as two's complement: &HFFFF is 65535 and gives -1,
    // and octal &177777 is the same pattern. One more, &H10000 or &200000, no longer fits and
    // gives 0, while leading zeros don't count against the width.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(number_value(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberValue, HugeTextsGiveLargeOrInfiniteValues) {
    EXPECT_DOUBLE_EQ(number_value("99999999999999999999"), 1e20);
    EXPECT_EQ(number_value("1E400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(number_value("-1D400"), -std::numeric_limits<double>::infinity());
    // The exponent has more digits than a built-in integer can hold, yet its sign must still
    // decide between infinity here and 0 on the next line.
    EXPECT_EQ(number_value("1E99999999999999999999999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(number_value("1E-99999999999999999999999"), 0.0);
    EXPECT_DOUBLE_EQ(number_value(std::string(5000, '9')), std::numeric_limits<double>::infinity());
    // The digits alone are 10^-5001, which a double can only hold as 0, so digits and exponent
    // have to be combined before converting: 10^-5001 times 10^5001 is 1.
    EXPECT_DOUBLE_EQ(number_value("0." + std::string(5000, '0') + "1E5001"), 1.0);
}

TEST(ToInteger, NearestWithHalvesToEven) {
    const struct {
        double value;
        int integer;
    } cases[] = {
        {2.5, 2},       {3.5, 4},         {-2.5, -2},       {-3.5, -4},         {0.5, 0}, {1.5, 2},
        {0.49, 0},      {0.51, 1},        {-0.51, -1},      {99.4, 99},         {7, 7},   {-0.0, 0},
        {32767, 32767}, {32767.4, 32767}, {-32768, -32768}, {-32768.4, -32768},
    };
    for (const auto& c : cases) EXPECT_EQ(to_integer(c.value), c.integer) << c.value;
}

// 32767.5 would tie to the even 32768 and is held at 32767, while -32768.5 ties to -32768, which
// is still in range. NaN compares false with every limit, so its result of 32767 is a rule of its
// own.
TEST(ToInteger, SaturatesBeyondSixteenBits) {
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int integer;
    } cases[] = {
        {32767.5, 32767}, {32768, 32767},  {1e20, 32767},       {infinity, 32767},     {-32768.5, -32768},
        {-32769, -32768}, {-1e20, -32768}, {-infinity, -32768}, {std::nan(""), 32767},
    };
    for (const auto& c : cases) EXPECT_EQ(to_integer(c.value), c.integer) << c.value;
}

TEST(ToInteger, TypedNumbersOutOfRangeStayOutOfRange) {
    EXPECT_EQ(to_integer(number_value("99999999999999999999")), 32767);
    EXPECT_EQ(to_integer(number_value("1E400")), 32767);
    EXPECT_EQ(to_integer(number_value("-1D400")), -32768);
    EXPECT_EQ(to_integer(number_value("70000")), 32767);
}

TEST(RoundHalfEven, HasNoSixteenBitLimit) {
    EXPECT_EQ(round_half_even(1573040.5), 1573040.0);
    EXPECT_EQ(round_half_even(1573041.5), 1573042.0);
    EXPECT_EQ(round_half_even(-4.5), -4.0);
}

// The processor's own rounding to nearest, ties to even (the default mode of
// std::nearbyint), over doubles of every size: halves, values near 2^52 and 2^53, and
// random values with and without fractions (a zero's sign aside).
TEST(RoundHalfEven, RoundsAsTheProcessorRoundsToNearest) {
    // 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it gives 1.0 in double
    // arithmetic, so a rounding built as floor(x + 0.5) would return 1 instead of 0.
    // 4503599627370495.5 is the last half below 2^52, from where on doubles have no fraction.
    const double chosen[] = {
        0.0,
        -0.0,
        0.5,
        -0.5,
        1.5,
        -1.5,
        2.5,
        -2.5,
        0.49999999999999994,
        -0.49999999999999994,
        4503599627370495.5,
        -4503599627370495.5,
        4503599627370496.0,
        9007199254740991.0,
        1e300,
        -1e300,
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
    };
    for (const double value : chosen) EXPECT_EQ(round_half_even(value), std::nearbyint(value)) << value;
    std::mt19937_64 random(1224);
    // The shift of 0 to 69 binary places spreads the magnitudes from about 2^63 down to below 1. A
    // shift of 60, for example, leaves a value of at most 8 with many fraction bits.
    for (int i = 0; i < 100000; ++i) {
        // Scaled so that a fraction often remains: a random double is mostly huge or tiny.
        const double value = std::ldexp(static_cast<double>(static_cast<std::int64_t>(random())),
                                        -static_cast<int>(random() % 70));
        ASSERT_EQ(round_half_even(value), std::nearbyint(value)) << value;
    }
}

}  // namespace
}  // namespace morvelis
