// SPDX-License-Identifier: MIT
// The printed forms of numbers, blank runs and the byte order of texts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "console/numbers.hpp"

namespace morvelis {
namespace {

// Covers the text forms of numbers, with and without a field pattern, along with runs of blanks
// and the ordering of texts. A plain number has a sign position in front, blank or minus, and one
// blank behind; a field instead pads to the width of its pattern. Negative zero prints as zero,
// without a minus.
TEST(NumberText, SignPositionDigitsAndOneTrailingBlank) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, " 0 "},         {-0.0, " 0 "},       {7, " 7 "},
        {15, " 15 "},       {-3, "-3 "},         {-12, "-12 "},
        {32767, " 32767 "}, {-32768, "-32768 "}, {1e14, " 100000000000000 "},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

TEST(NumberText, NonWholeValuesKeepTheFrame) {
    EXPECT_EQ(number_text(2.5), " 2.5 ");
    EXPECT_EQ(number_text(-0.25), "-0.25 ");
}

// The width is the number of # signs, and a minus takes up one of them: -5 fits "##", but -10
// needs three places. A number that does not fit is written in full after a percent sign, with a
// trailing blank and no blank for the sign, so 100 in "##" gives "%100 ".
TEST(FormatField, RightAlignedOrOverflowing) {
    const struct {
        const char* pattern;
        double value;
        const char* text;
    } cases[] = {
        {"##", 5, " 5"},         {"##", 42, "42"},    {"##", 7, " 7"},      {"##", 0, " 0"},
        {"##", -5, "-5"},        {"##", -7, "-7"},    {"##", 100, "%100 "}, {"##", -10, "%-10 "},
        {"###", 5, "  5"},       {"###", 999, "999"}, {"###", -99, "-99"},  {"###", 1000, "%1000 "},
        {"###", -100, "%-100 "}, {"#", 9, "9"},       {"#", 10, "%10 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_field(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
    }
}

// Counts above 80, the width of a screen row, are not cut short.
TEST(Spaces, CountBlanksAndNothingForZeroOrLess) {
    EXPECT_EQ(spaces(3), "   ");
    EXPECT_EQ(spaces(79), std::string(79, ' '));
    EXPECT_EQ(spaces(0), "");
    EXPECT_EQ(spaces(-4), "");
    EXPECT_EQ(spaces(80), std::string(80, ' '));
    EXPECT_EQ(spaces(81), std::string(81, ' '));
    EXPECT_EQ(spaces(32767), std::string(32767, ' '));
}

// The first differing byte decides, so "2" comes after "12" although it is the smaller number. As
// unsigned bytes, \x80 is 128 and sorts after "z", which is 122; a signed char would reverse that.
TEST(CompareText, BytewiseUnsignedWithPrefixesFirst) {
    using std::strong_ordering;
    const struct {
        std::string a, b;
        strong_ordering order;
    } cases[] = {
        {"", "1", strong_ordering::less},
        {"", "", strong_ordering::equal},
        {"1", "1", strong_ordering::equal},
        {"1", "12", strong_ordering::less},
        {"2", "12", strong_ordering::greater},
        {std::string{'\0', 'K'}, "1", strong_ordering::less},  // an extended key
        {std::string{'\0', 'K'}, "", strong_ordering::greater},
        {"\x80", "z", strong_ordering::greater},  // bytes are unsigned
        {"\xFF", "\x7F", strong_ordering::greater},
        {"a", "A", strong_ordering::greater},
        {std::string{'a', '\0'}, "a", strong_ordering::greater},  // same bytes, longer
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compare_text(c.a, c.b), c.order) << '"' << c.a << "\" vs \"" << c.b << '"';
        // Swapping the arguments must reverse the order. Comparing an ordering with 0 gives it
        // back unchanged, and putting the 0 on the left turns less into greater and keeps equal.
        EXPECT_EQ(compare_text(c.b, c.a), 0 <=> (compare_text(c.a, c.b) <=> 0));
    }
}

}  // namespace
}  // namespace morvelis
