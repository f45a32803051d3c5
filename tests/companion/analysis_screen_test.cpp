// SPDX-License-Identifier: MIT
// The analysis of an entered position, as the analyser shows it: the side to move and
// the game's listing in its columns beside the board, the nim-sum, the rule and the
// verdict on row 20, the menu below and the end hint on row 24.
#include <gtest/gtest.h>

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
    EXPECT_EQ(row(screen, 2), row_of({{1, first_to_move}, {24, "AnAlysh:"}, {34, " 1 <-"}, {40, " 3"}}))
        << dump(screen);
    EXPECT_EQ(row(screen, 3),
              row_of({{13, heading_allowed}, {40, " 4"}, {43, "->  6"}, {49, heading_forbidden}}));
    EXPECT_EQ(row(screen, 4), row_of({{40, " 5"}, {43, "->  7"}}));
    expect_attributes(screen, 2, 1, 23, normal_attribute);    // the side to move
    expect_attributes(screen, 2, 24, 31, inverse_attribute);  // "AnAlysh:"
    expect_attributes(screen, 2, 34, 35, inverse_attribute);  // the good move: 3 becomes 1
    expect_attributes(screen, 2, 36, 38, normal_attribute);   // " <-"
    expect_attributes(screen, 3, 43, 47, normal_attribute);   // "->  6"
    expect_attributes(screen, 4, 43, 47, normal_attribute);   // "->  7"
    for (const int r : {2, 3, 4}) {
        expect_attributes(screen, r, 40, 41, inverse_attribute);  // the board
    }
    expect_blank_rows(screen, 5, 19);
    // One blank after the nim-sum.
    EXPECT_EQ(row(screen, 20), "Auroisma ths uEshs: 2 O prVtos to afHnei 0, kerdIzei.");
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
    EXPECT_EQ(row(screen, 2), row_of({{1, first_to_move}, {24, "AnAlysh:"}, {35, " 0-"}, {40, " 5"}}))
        << dump(screen);
    EXPECT_EQ(row(screen, 3),
              row_of({{13, heading_allowed}, {35, "  -"}, {40, " 1"}, {49, heading_forbidden}}));
    EXPECT_EQ(row(screen, 4), row_of({{35, "  -"}, {40, " 0"}}));
    expect_attributes(screen, 2, 35, 36, inverse_attribute);  // 5 becomes 0: a good move
    expect_attributes(screen, 2, 37, 37, normal_attribute);
    expect_attributes(screen, 3, 35, 37, normal_attribute);
    // One number above 1 wins for the side to move, whatever the nim-sum says.
    EXPECT_EQ(row(screen, 20),
              "Auroisma ths uEshs: 4 Den metrA: o prVtos afHnei perittEs monAdes, kerdIzei.");
    expect_menu(screen);
}

TEST(AnalysisScreen, TheListingAndTheVerdictOfFurtherPositions) {
    struct Case {
        std::string variant_key;
        std::vector<int> values;
        std::vector<std::string> rows;  // rows 2, 3, ... as far as the listing reaches
        std::string verdict_row;
    };
    const std::vector<Case> cases{
        // Nim-sum 0: no good move, every number in the forbidden column.
        {"2",
         {1, 2, 3},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {40, " 1"}, {43, "->  1"}}),
          row_of({{13, heading_allowed}, {40, " 2"}, {43, "->  2"}, {49, heading_forbidden}}),
          row_of({{40, " 3"}, {43, "->  3"}})},
         "Auroisma ths uEshs: 0 O deYteros to afHnei 0, kerdIzei."},
        // Variant "x" with two numbers above 1 uses the nim-sum listing.
        {"1",
         {5, 6, 1},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {40, " 5"}, {43, "->  7"}}),
          row_of({{13, heading_allowed}, {34, " 4 <-"}, {40, " 6"}, {49, heading_forbidden}}),
          row_of({{40, " 1"}, {43, "->  3"}})},
         "Auroisma ths uEshs: 2 O prVtos to afHnei 0, kerdIzei."},
        // Three ones in "x": lost for the side to move, nothing inverse.
        {"1",
         {1, 1, 0, 1},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {35, " 1-"}, {40, " 1"}}),
          row_of({{13, heading_allowed}, {35, " 1-"}, {40, " 1"}, {49, heading_forbidden}}),
          row_of({{35, " 0-"}, {40, " 0"}}), row_of({{35, " 1-"}, {40, " 1"}})},
         "Auroisma ths uEshs: 1 Den metrA: o deYteros afHnei perittEs monAdes, kerdIzei."},
        // Two ones in "x": nim-sum 0, and yet the side to move wins.
        {"1",
         {1, 1, 0},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {35, " 0-"}, {40, " 1"}}),
          row_of({{13, heading_allowed}, {35, " 0-"}, {40, " 1"}, {49, heading_forbidden}}),
          row_of({{35, " 1-"}, {40, " 0"}})},
         "Auroisma ths uEshs: 0 Den metrA: o prVtos afHnei perittEs monAdes, kerdIzei."},
        // One number: the headings reach below the board.
        {"2",
         {7},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {34, " 0 <-"}, {40, " 7"}}),
          row_of({{13, heading_allowed}, {49, heading_forbidden}})},
         "Auroisma ths uEshs: 7 O prVtos to afHnei 0, kerdIzei."},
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

}  // namespace
}  // namespace morvelis::testing
