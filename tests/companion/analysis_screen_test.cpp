// SPDX-License-Identifier: MIT
// The analysis of an entered position, as the analyser shows it: the side to move and
// the listing in the game's columns beside the board, with only moves under the allowed
// heading; the numbers and their nim-sum in binary at the right; the nim-sum, the rule
// and the verdict on row 20, the menu below and the end hint on row 24.
#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

#include "companion/analyser_rows.hpp"
#include "companion/analyser_screen.hpp"
#include "companion/analyser_session.hpp"

namespace morvelis::testing {
namespace {

void expect_attributes(const Screen& screen, int r, int first, int last, std::uint8_t attribute) {
    for (int c = first; c <= last; ++c) {
        EXPECT_EQ(attribute_at(screen, r, c), attribute) << "row " << r << ", column " << c;
    }
}

void expect_blank_rows(const Screen& screen, int first, int last) {
    for (int r = first; r <= last; ++r) {
        EXPECT_TRUE(blank(screen, r)) << "row " << r << "\n" << dump(screen);
    }
}

TEST(AnalysisScreen, VariantKThreeFourFive) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.run_until_waiting();
    const Screen& screen = s.screen();

    EXPECT_EQ(text_at(screen, 1, 1, 80), analyser_banner(Variant::last_wins));
    EXPECT_EQ(row(screen, 2),
              row_of({{1, first_to_move}, {24, "AnAlysh:"}, {34, " 1 <-"}, {40, " 3"}, {77, "011"}}))
        << dump(screen);
    EXPECT_EQ(
        row(screen, 3),
        row_of({{13, heading_allowed}, {40, " 4"}, {43, "->  6"}, {49, heading_forbidden}, {77, "100"}}));
    EXPECT_EQ(row(screen, 4), row_of({{40, " 5"}, {43, "->  7"}, {77, "101"}}));
    // The nim-sum in binary under the numbers' own: 1 where a column has an odd count
    // of ones.
    EXPECT_EQ(row(screen, 5), row_of({{77, binary_rule(3)}}));
    EXPECT_EQ(row(screen, 6), row_of({{35, binary_label}, {77, "010"}}));
    expect_attributes(screen, 2, 1, 23, normal_attribute);    // the side to move
    expect_attributes(screen, 2, 24, 31, inverse_attribute);  // "AnAlysh:"
    expect_attributes(screen, 2, 34, 35, inverse_attribute);  // the good move: 3 becomes 1
    expect_attributes(screen, 2, 36, 38, normal_attribute);   // " <-"
    expect_attributes(screen, 3, 43, 47, normal_attribute);   // "->  6"
    expect_attributes(screen, 4, 43, 47, normal_attribute);   // "->  7"
    for (const int r : {2, 3, 4}) {
        expect_attributes(screen, r, 40, 41, inverse_attribute);  // the board
        expect_attributes(screen, r, 42, 80, normal_attribute);
    }
    expect_attributes(screen, 5, 1, 80, normal_attribute);
    expect_attributes(screen, 6, 1, 80, normal_attribute);
    expect_blank_rows(screen, 7, 19);
    // Named so that it cannot be read as the plain sum (which is 12); one blank after it.
    EXPECT_EQ(row(screen, 20), "Nim-Auroisma: 2 O prVtos to afHnei 0 kai kerdIzei.");
    expect_attributes(screen, 20, 1, 79, normal_attribute);
    expect_menu(screen);
    expect_attributes(screen, 24, 1, 80, normal_attribute);
    expect_blank_rows(screen, 25, 25);
    EXPECT_EQ(s.bells(), 0);
}

TEST(AnalysisScreen, VariantXFiveOneZeroShowsTheEndGameListingAndSaysTheOnesDecide) {
    AnalyserSession s;
    s.enter("1", {5, 1, 0});
    s.run_until_waiting();
    const Screen& screen = s.screen();

    EXPECT_EQ(text_at(screen, 1, 1, 80), analyser_banner(Variant::last_loses));
    // Only the move of the 5 to 0 is a move: the 1 and the 0 show nothing, where the
    // game's own listing shows "  -".
    EXPECT_EQ(row(screen, 2),
              row_of({{1, first_to_move}, {24, "AnAlysh:"}, {35, " 0-"}, {40, " 5"}, {77, "101"}}))
        << dump(screen);
    EXPECT_EQ(row(screen, 3),
              row_of({{13, heading_allowed}, {40, " 1"}, {49, heading_forbidden}, {77, "001"}}));
    EXPECT_EQ(row(screen, 4), row_of({{40, " 0"}, {77, "000"}}));
    expect_attributes(screen, 2, 35, 36, inverse_attribute);  // 5 becomes 0: a good move
    expect_attributes(screen, 2, 37, 37, normal_attribute);
    EXPECT_EQ(row(screen, 6), row_of({{35, binary_label}, {77, "100"}}));
    // One number above 1 wins for the side to move, whatever the nim-sum says.
    EXPECT_EQ(row(screen, 20), "Nim-Auroisma: 4 Den metrA: o prVtos afHnei perittEs monAdes kai kerdIzei.");
    expect_menu(screen);
}

TEST(AnalysisScreen, TheListingTheBinaryFormsAndTheVerdictOfFurtherPositions) {
    struct Case {
        std::string variant_key;
        std::vector<int> values;
        std::vector<std::string> rows;  // rows 2, 3, ... as far as anything reaches
        std::string verdict_row;
    };
    const std::vector<Case> cases{
        // Nim-sum 0: no good move, every number in the forbidden column, and words for it
        // under the allowed heading.
        {"2",
         {1, 2, 3},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {40, " 1"}, {43, "->  1"}, {78, "01"}}),
          row_of({{13, heading_allowed}, {40, " 2"}, {43, "->  2"}, {49, heading_forbidden}, {78, "10"}}),
          row_of({{13, no_good_move}, {40, " 3"}, {43, "->  3"}, {78, "11"}}), row_of({{78, binary_rule(2)}}),
          row_of({{36, binary_label}, {78, "00"}})},
         "Nim-Auroisma: 0 O prVtos to brIskei 0 kai xAnei."},
        // 2 and 2: the plain sum is 4, the nim-sum 0.
        {"2",
         {2, 2},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {40, " 2"}, {43, "->  2"}, {78, "10"}}),
          row_of({{13, heading_allowed}, {40, " 2"}, {43, "->  2"}, {49, heading_forbidden}, {78, "10"}}),
          row_of({{13, no_good_move}, {78, binary_rule(2)}}), row_of({{36, binary_label}, {78, "00"}})},
         "Nim-Auroisma: 0 O prVtos to brIskei 0 kai xAnei."},
        // Variant "x" with two numbers above 1 uses the nim-sum listing.
        {"1",
         {5, 6, 1},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {40, " 5"}, {43, "->  7"}, {77, "101"}}),
          row_of({{13, heading_allowed}, {34, " 4 <-"}, {40, " 6"}, {49, heading_forbidden}, {77, "110"}}),
          row_of({{40, " 1"}, {43, "->  3"}, {77, "001"}}), row_of({{77, binary_rule(3)}}),
          row_of({{35, binary_label}, {77, "010"}})},
         "Nim-Auroisma: 2 O prVtos to afHnei 0 kai kerdIzei."},
        {"1",
         {2, 2},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {40, " 2"}, {43, "->  2"}, {78, "10"}}),
          row_of({{13, heading_allowed}, {40, " 2"}, {43, "->  2"}, {49, heading_forbidden}, {78, "10"}}),
          row_of({{13, no_good_move}, {78, binary_rule(2)}}), row_of({{36, binary_label}, {78, "00"}})},
         "Nim-Auroisma: 0 O prVtos to brIskei 0 kai xAnei."},
        // Three ones in "x": lost for the side to move; no 1 kept as a 1 is listed.
        {"1",
         {1, 1, 0, 1},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {40, " 1"}, {79, "1"}}),
          row_of({{13, heading_allowed}, {40, " 1"}, {49, heading_forbidden}, {79, "1"}}),
          row_of({{13, no_good_move}, {40, " 0"}, {79, "0"}}), row_of({{40, " 1"}, {79, "1"}}),
          row_of({{79, binary_rule(1)}}), row_of({{37, binary_label}, {79, "1"}})},
         "Nim-Auroisma: 1 Den metrA: o prVtos brIskei perittEs monAdes kai xAnei."},
        // Two ones in "x": nim-sum 0, and yet the side to move wins; no 0 raised to 1.
        {"1",
         {1, 1, 0},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {35, " 0-"}, {40, " 1"}, {79, "1"}}),
          row_of({{13, heading_allowed}, {35, " 0-"}, {40, " 1"}, {49, heading_forbidden}, {79, "1"}}),
          row_of({{40, " 0"}, {79, "0"}}), row_of({{79, binary_rule(1)}}),
          row_of({{37, binary_label}, {79, "0"}})},
         "Nim-Auroisma: 0 Den metrA: o prVtos afHnei perittEs monAdes kai kerdIzei."},
        // One number above 1 and an odd count of numbers: the 5 becomes 1.
        {"1",
         {5, 1, 1},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {35, " 1-"}, {40, " 5"}, {77, "101"}}),
          row_of({{13, heading_allowed}, {40, " 1"}, {49, heading_forbidden}, {77, "001"}}),
          row_of({{40, " 1"}, {77, "001"}}), row_of({{77, binary_rule(3)}}),
          row_of({{35, binary_label}, {77, "101"}})},
         "Nim-Auroisma: 5 Den metrA: o prVtos afHnei perittEs monAdes kai kerdIzei."},
        // One number: the headings reach below the board, and the binary forms go on
        // under them.
        {"2",
         {7},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {34, " 0 <-"}, {40, " 7"}, {77, "111"}}),
          row_of({{13, heading_allowed}, {49, heading_forbidden}}), row_of({{77, binary_rule(3)}}),
          row_of({{35, binary_label}, {77, "111"}})},
         "Nim-Auroisma: 7 O prVtos to afHnei 0 kai kerdIzei."},
        {"1",
         {1},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {40, " 1"}, {79, "1"}}),
          row_of({{13, heading_allowed}, {49, heading_forbidden}}),
          row_of({{13, no_good_move}, {79, binary_rule(1)}}), row_of({{37, binary_label}, {79, "1"}})},
         "Nim-Auroisma: 1 Den metrA: o prVtos brIskei perittEs monAdes kai xAnei."},
        // As many digits as the largest number needs, a 0 among them.
        {"2",
         {99, 0, 28},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {34, "28 <-"}, {40, "99"}, {73, "1100011"}}),
          row_of(
              {{13, heading_allowed}, {40, " 0"}, {43, "->127"}, {49, heading_forbidden}, {73, "0000000"}}),
          row_of({{40, "28"}, {43, "-> 99"}, {73, "0011100"}}), row_of({{73, binary_rule(7)}}),
          row_of({{31, binary_label}, {73, "1111111"}})},
         "Nim-Auroisma: 127 O prVtos to afHnei 0 kai kerdIzei."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant key " + c.variant_key + ", values " + ::testing::PrintToString(c.values));
        AnalyserSession s;
        s.enter(c.variant_key, c.values);
        s.run_until_waiting();
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(row(s.screen(), static_cast<int>(i) + 2), c.rows[i]) << dump(s.screen());
        }
        expect_blank_rows(s.screen(), static_cast<int>(c.rows.size()) + 2, 19);
        EXPECT_EQ(row(s.screen(), 20), c.verdict_row);
        expect_menu(s.screen());
    }
}

TEST(AnalysisScreen, NoGoodMoveIsSaidInTheNormalColoursAndNothingInverseStandsBesideIt) {
    AnalyserSession s;
    s.enter("1", {1, 1, 1});
    s.run_until_waiting();
    EXPECT_EQ(text_at(s.screen(), 4, 13, 17), no_good_move) << dump(s.screen());
    expect_attributes(s.screen(), 4, 13, 29, normal_attribute);
    for (int r = 2; r <= 4; ++r) {
        expect_attributes(s.screen(), r, 32, 39, normal_attribute);
        EXPECT_TRUE(blank(s.screen(), r, 32, 39)) << "row " << r;
    }
}

// The rows left below the board decide how much of the binary forms is shown: a rule
// and the nim-sum with two rows or more, the nim-sum alone with one, nothing with none.
TEST(AnalysisScreen, TheBinaryFormsTakeTheRowsTheBoardLeavesFree) {
    for (const int count : {15, 16, 17, 18}) {
        SCOPED_TRACE(std::to_string(count) + " numbers");
        std::vector<int> values;
        int nim_sum = 0;
        for (int i = 1; i <= count; ++i) {
            values.push_back(i * 5);
            nim_sum ^= i * 5;
        }
        AnalyserSession s;
        s.enter("2", values);
        s.run_until_waiting();
        const Screen& screen = s.screen();
        const auto binary = [](int v) { return std::bitset<7>(static_cast<unsigned>(v)).to_string(); };
        for (int i = 1; i <= count; ++i) {
            if (count < 18) {
                EXPECT_EQ(text_at(screen, i + 1, 72, 9), " " + binary(i * 5) + " ") << dump(screen);
            } else {
                EXPECT_TRUE(blank(screen, i + 1, 72, 80)) << dump(screen);
            }
        }
        const std::string sum_row = row_of({{31, binary_label}, {73, binary(nim_sum)}});
        switch (count) {
            case 15:
                EXPECT_EQ(row(screen, 17), row_of({{73, binary_rule(7)}}));
                EXPECT_EQ(row(screen, 18), sum_row);
                expect_blank_rows(screen, 19, 19);
                break;
            case 16:
                EXPECT_EQ(row(screen, 18), row_of({{73, binary_rule(7)}}));
                EXPECT_EQ(row(screen, 19), sum_row);
                break;
            case 17: EXPECT_EQ(row(screen, 19), sum_row); break;
            default: break;
        }
        EXPECT_TRUE(row(screen, 20).starts_with("Nim-Auroisma: " + std::to_string(nim_sum) + " "))
            << row(screen, 20);
        expect_menu(screen);
    }
}

}  // namespace
}  // namespace morvelis::testing
