// SPDX-License-Identifier: MIT
// The C library's conversions of doubles give exactly what the standard library's
// to_chars and from_chars give: checked against them on doubles of every kind.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "console/decimal_text.hpp"

namespace morvelis {
namespace {

// Holds two conversions between doubles and decimal text to the results of the standard library,
// which serves as the reference for both directions. Writing is compared as text over chosen edge
// values and two seeded random series, so a failure can be repeated. Reading is compared bit for
// bit, together with whether the number is in range at all.
std::string standard_shortest(double value) {
    char buffer[64];
    // Without a format, to_chars picks the shorter of fixed and scientific notation. It writes no
    // terminating zero, so the returned pointer marks the end; the longest result, such as
    // -2.2250738585072014e-308, has 24 characters.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

TEST(ShortestDecimal, WritesWhatToCharsWrites) {
    const double chosen[] = {
        2.5,
        0.25,
        0.1,
        1.0 / 3.0,
        100.0,
        1e15,
        1e16,
        1234567890123456.0,
        123456789012345680.0,
        1e21,
        1e22,
        1e-5,
        1.5e-7,
        0.001,
        5e-324,
        2.2250738585072014e-308,
        std::numeric_limits<double>::max(),
        9007199254740993.0,
        32767.5,
        -0.5,
        -1e300,
        -0.0,
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
    };
    for (const double value : chosen) EXPECT_EQ(shortest_decimal(value), standard_shortest(value)) << value;

    // Doubles of every size: random bit patterns, and short decimal fractions, whose
    // shortest forms are where fixed and scientific lengths come close.
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(random());
        // The text to_chars gives a NaN can vary with its sign and the library, so NaN is checked
        // apart, against a fixed text.
        if (std::isnan(value)) continue;
        ASSERT_EQ(shortest_decimal(value), standard_shortest(value)) << std::bit_cast<std::uint64_t>(value);
    }
    for (int i = 0; i < 20000; ++i) {
        const auto digits = static_cast<double>(random() % 100000);
        // The remainder becomes an int before 22 is taken off, since an unsigned subtraction would
        // wrap. Exponents run from -22 to 21.
        const double value = digits * std::pow(10.0, static_cast<int>(random() % 44) - 22);
        ASSERT_EQ(shortest_decimal(value), standard_shortest(value)) << value;
    }
    EXPECT_EQ(shortest_decimal(std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(ReadDecimal, ReadsWhatFromCharsReads) {
    const char* texts[] = {
        "0e0",
        "7e0",
        "25e-1",
        "1e15",
        "123456789012345678901234567890e-10",
        "17976931348623157e292",
        "17976931348623159e292",
        "1e309",
        "1e-300",
        "4e-324",
        "2e-324",
        "1e-330",
        "1e-400",
        "9007199254740993e0",
        "1e22",
        "1e23",
        "5e-1",
        "33333333333333333333333333e-26",
    };
    for (const std::string text : texts) {
        double expected = -1.0;
        const auto standard = std::from_chars(text.data(), text.data() + text.size(), expected);
        // 17976931348623157e292 is the largest double, while the same number ending in 159 rounds
        // past it and is out of range. At the small end 4e-324 rounds up to the least subnormal,
        // but 2e-324 rounds to zero.
        const bool in_range = standard.ec != std::errc::result_out_of_range;
        double value = -1.0;
        EXPECT_EQ(read_decimal(text, value), in_range) << text;
        if (in_range) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
        } else {
            EXPECT_EQ(value, -1.0) << text << ": left untouched";
        }
    }
}

}  // namespace
}  // namespace morvelis
