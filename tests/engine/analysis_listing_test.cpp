// SPDX-License-Identifier: MIT
// The analysis listing as the player sees it beside the board.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/analysis.hpp"
#include "engine/match_screen_fixture.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis {
namespace {

using enum Variant;

using testing::attribute_at;
using testing::dump;
using testing::MatchScreen;
using testing::row;
using testing::row_of;

// Checks one row, with both column bounds included. EXPECT rather than ASSERT lets the loop go on
// after a mismatch, so a run of wrong cells is reported cell by cell.
void expect_attribute(const Screen& screen, int r, int first, int last, std::uint8_t attribute) {
    for (int c = first; c <= last; ++c) {
        EXPECT_EQ(attribute_at(screen, r, c), attribute) << "row " << r << ", column " << c;
    }
}

// Only the title is in inverse; the two column headings are normal. The last columns follow from
// the text widths: 24 + 8 - 1 = 31, 13 + 19 - 1 = 31 and 49 + 22 - 1 = 70.
void expect_headings(const Screen& screen) {
    EXPECT_EQ(testing::text_at(screen, 2, 24, 8), "AnAlysh:");
    expect_attribute(screen, 2, 24, 31, inverse_attribute);
    EXPECT_EQ(testing::text_at(screen, 3, 13, 19), "EPITREPTeS KINhSEIS");
    expect_attribute(screen, 3, 13, 31, normal_attribute);
    EXPECT_EQ(testing::text_at(screen, 3, 49, 22), "APAGOREYMeNES KINhSEIS");
    expect_attribute(screen, 3, 49, 70, normal_attribute);
}

// The nim-sum of 3, 4, 5 is 2, and each target is the value XOR 2: 1, 6 and 7. Only 3 -> 1 lowers
// its value, so it alone stands on the left. Slot n is on row n + 1.
TEST(AnalysisListing, NimSumListingPutsGoodMovesLeftAndTheRestRightOfTheBoard) {
    MatchScreen match(last_wins, 3, {3, 4, 5});
    // Starting at 2 rather than 0 shows that the listing adds one to the count instead of setting
    // it.
    match.state.analyses_requested = 2;
    show_analysis(match.context);
    const Screen& screen = match.console.screen();

    expect_headings(screen);
    EXPECT_EQ(row(screen, 2), row_of({{24, "AnAlysh:"}, {34, " 1 <-"}, {40, " 3"}})) << dump(screen);
    EXPECT_EQ(
        row(screen, 3),
        row_of({{13, "EPITREPTeS KINhSEIS"}, {40, " 4"}, {43, "->  6"}, {49, "APAGOREYMeNES KINhSEIS"}}));
    EXPECT_EQ(row(screen, 4), row_of({{40, " 5"}, {43, "->  7"}}));

    expect_attribute(screen, 2, 34, 35, inverse_attribute);  // the target
    expect_attribute(screen, 2, 36, 38, normal_attribute);   // " <-"
    expect_attribute(screen, 3, 43, 47, normal_attribute);   // "->" and the target
    expect_attribute(screen, 4, 40, 41, inverse_attribute);  // the board is untouched

    EXPECT_FALSE(match.state.analysis_available);
    EXPECT_EQ(match.state.analyses_requested, 3);
    EXPECT_TRUE(match.platform.bells().empty());
}

// A nim-sum of 0 makes each target equal to its own value, which is no reduction, so the left side
// stays empty.
TEST(AnalysisListing, NimSumListingWithoutAGoodMoveAndWithAZero) {
    MatchScreen zero_sum(last_wins, 3, {1, 2, 3});
    show_analysis(zero_sum.context);
    EXPECT_EQ(row(zero_sum.console.screen(), 4), row_of({{40, " 3"}, {43, "->  3"}}));
    EXPECT_TRUE(testing::blank(zero_sum.console.screen(), 2, 32, 39));

    // The nim-sum is 5: 7 goes down to 2, while the 0 would have to rise to 5 and so is listed on
    // the right like other values without a good move.
    MatchScreen with_zero(last_wins, 3, {7, 0, 2});
    show_analysis(with_zero.context);
    const Screen& screen = with_zero.console.screen();
    EXPECT_EQ(testing::text_at(screen, 2, 34, 5), " 2 <-");
    EXPECT_EQ(testing::text_at(screen, 3, 43, 5), "->  5");
    EXPECT_EQ(row(screen, 4), row_of({{40, " 2"}, {43, "->  7"}}));

    // The nim-sum is 3, so the last value can go to 0 (3 XOR 3) and 12 gives 15, a target of two
    // digits.
    MatchScreen four(last_wins, 3, {12, 9, 5, 3});
    show_analysis(four.context);
    EXPECT_EQ(row(four.console.screen(), 5), row_of({{34, " 0 <-"}, {40, " 3"}}));
    EXPECT_EQ(testing::text_at(four.console.screen(), 2, 43, 5), "-> 15");
}

// The nim-sum is 2, giving targets 7, 4 and 3; only 6 -> 4 is a reduction.
TEST(AnalysisListing, VariantXWithTwoNumbersAboveOneUsesTheNimSum) {
    MatchScreen match(last_loses, 3, {5, 6, 1});
    show_analysis(match.context);
    const Screen& screen = match.console.screen();
    expect_headings(screen);
    EXPECT_EQ(testing::text_at(screen, 2, 43, 5), "->  7");
    EXPECT_EQ(testing::text_at(screen, 3, 34, 5), " 4 <-");
    EXPECT_EQ(row(screen, 4), row_of({{40, " 1"}, {43, "->  3"}}));
}

// With a single value above 1, the good move leaves an odd number of ones. Beside one 1 the 5 goes
// to 0; beside two ones, as in the second match, it goes to 1.
TEST(AnalysisListing, EndGameListingShowsTheOneGoodMoveInInverse) {
    MatchScreen match(last_loses, 3, {5, 1, 0});
    show_analysis(match.context);
    const Screen& screen = match.console.screen();

    expect_headings(screen);
    EXPECT_EQ(row(screen, 2), row_of({{24, "AnAlysh:"}, {35, " 0-"}, {40, " 5"}})) << dump(screen);
    // A row without a good move keeps its dash in column 37, with the number's two columns blank.
    EXPECT_EQ(row(screen, 3),
              row_of({{13, "EPITREPTeS KINhSEIS"}, {35, "  -"}, {40, " 1"}, {49, "APAGOREYMeNES KINhSEIS"}}));
    EXPECT_EQ(row(screen, 4), row_of({{35, "  -"}, {40, " 0"}}));
    expect_attribute(screen, 2, 35, 36, inverse_attribute);
    expect_attribute(screen, 2, 37, 37, normal_attribute);
    expect_attribute(screen, 3, 35, 37, normal_attribute);
    EXPECT_TRUE(testing::blank(screen, 4, 42, 80)) << "nothing in the forbidden column";
    EXPECT_FALSE(match.state.analysis_available);
    EXPECT_EQ(match.state.analyses_requested, 1);

    MatchScreen odd(last_loses, 3, {5, 1, 1});
    show_analysis(odd.context);
    EXPECT_EQ(testing::text_at(odd.console.screen(), 2, 35, 3), " 1-");
    expect_attribute(odd.console.screen(), 2, 35, 36, inverse_attribute);
}

// Three ones are an odd count, so no move is good: each row shows its own value and nothing is in
// inverse.
TEST(AnalysisListing, EndGameListingOfOnesAndZeros) {
    MatchScreen lost(last_loses, 3, {1, 1, 0, 1});
    show_analysis(lost.context);
    for (int r = 2; r <= 5; ++r) {
        EXPECT_EQ(testing::text_at(lost.console.screen(), r, 35, 3), r == 4 ? " 0-" : " 1-");
        expect_attribute(lost.console.screen(), r, 35, 37, normal_attribute);
    }

    // Two ones are an even count: taking either to 0 leaves a single 1, so both are in inverse.
    // The zero's target of 1 would raise it, so it stays normal.
    MatchScreen even(last_loses, 3, {1, 1, 0});
    show_analysis(even.context);
    const Screen& screen = even.console.screen();
    EXPECT_EQ(testing::text_at(screen, 2, 35, 3), " 0-");
    EXPECT_EQ(testing::text_at(screen, 3, 35, 3), " 0-");
    EXPECT_EQ(testing::text_at(screen, 4, 35, 3), " 1-");
    expect_attribute(screen, 2, 35, 36, inverse_attribute);
    expect_attribute(screen, 3, 35, 36, inverse_attribute);
    expect_attribute(screen, 4, 35, 36, normal_attribute);
}

// Slot 18 falls on row 19, the last row the listing may use; the rows from 20 down must stay
// blank.
TEST(AnalysisListing, EighteenNumbersEndAboveThePromptArea) {
    std::vector<int> values(18, 1);
    values[17] = 2;
    MatchScreen match(last_wins, 3, values);  // nim-sum 3: only the 2 has a good move, to 1
    show_analysis(match.context);
    const Screen& screen = match.console.screen();
    EXPECT_EQ(row(screen, 19), row_of({{34, " 1 <-"}, {40, " 2"}}));
    EXPECT_EQ(row(screen, 18), row_of({{40, " 1"}, {43, "->  2"}}));
    for (int r = 20; r <= 25; ++r) {
        EXPECT_TRUE(testing::blank(screen, r)) << "row " << r << "\n" << dump(screen);
    }
}

}  // namespace
}  // namespace morvelis
