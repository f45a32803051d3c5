// SPDX-License-Identifier: MIT
// The analysis of an entered position, as the analyser shows it: the side to move, the
// headings and the legend on the left, the listing in the game's columns beside the
// board with only moves under the allowed heading; the numbers in binary at the right
// under their place values, the deciding column marked and each good move's target
// beside its number; the nim-sum, the rule and the verdict on row 20, the menu below
// and the end hint on row 24.
#include <gtest/gtest.h>

#include <bit>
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

int xor_of(const std::vector<int>& values) {
    int x = 0;
    for (const int v : values) {
        x ^= v;
    }
    return x;
}

int width_of(const std::vector<int>& values) {
    int largest = 1;
    for (const int v : values) {
        largest = std::max(largest, v);
    }
    return static_cast<int>(std::bit_width(static_cast<unsigned>(largest)));
}

TEST(AnalysisScreen, VariantKThreeFourFive) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.run_until_waiting();
    const Screen& screen = s.screen();

    // The place values over the columns of the digits, the 2s marked: the nim-sum's
    // highest 1.
    EXPECT_EQ(text_at(screen, 1, 1, 80), analyser_banner(Variant::last_wins).substr(0, 73) + " 4 2 1 ");
    expect_attributes(screen, 1, 1, 73, inverse_attribute);
    EXPECT_EQ(
        row(screen, 2),
        row_of({{1, first_to_move}, {24, "AnAlysh:"}, {34, " 1 <-"}, {40, " 3"}, {66, "0 0 1 <- 0 1 1"}}))
        << dump(screen);
    EXPECT_EQ(row(screen, 3), row_of({{13, heading_allowed}, {40, " 4"}, {43, "->  6"}, {75, "1 0 0"}}));
    EXPECT_EQ(row(screen, 4), row_of({{10, heading_forbidden}, {40, " 5"}, {43, "->  7"}, {75, "1 0 1"}}));
    EXPECT_EQ(row(screen, 5), row_of({{47, odd_ones_label}, {75, binary_rule(3)}}));
    // What "4 ->  6" means, in words; the nim-sum's value, then a full stop.
    EXPECT_EQ(row(screen, 6),
              row_of({{1, " 4 ->  6: ua Eprepe na megalVsei"}, {61, nim_sum_label}, {75, "0 1 0"}}));
    for (const int r : {1, 2, 3, 4, 6}) {
        SCOPED_TRACE("row " + std::to_string(r));
        expect_attributes(screen, r, 74, 76, normal_attribute);
        expect_attributes(screen, r, 77, 77, inverse_attribute);
        expect_attributes(screen, r, 78, 80, normal_attribute);
    }
    expect_attributes(screen, 2, 24, 31, inverse_attribute);  // "AnAlysh:"
    expect_attributes(screen, 2, 34, 35, inverse_attribute);  // the good move: 3 becomes 1
    expect_attributes(screen, 2, 36, 38, normal_attribute);   // " <-"
    expect_attributes(screen, 2, 42, 73, normal_attribute);   // the target, unmarked
    for (const int r : {2, 3, 4}) {
        expect_attributes(screen, r, 40, 41, inverse_attribute);  // the board
    }
    expect_blank_rows(screen, 7, 19);
    EXPECT_EQ(row(screen, 20), "Nim-Auroisma: 2. O prVtos to afHnei 0 kai kerdIzei.");
    expect_attributes(screen, 20, 1, 79, normal_attribute);
    expect_menu(screen);
    expect_blank_rows(screen, 25, 25);
    EXPECT_EQ(s.bells(), 0);
}

// For each position, what the right of the screen must show, from the values alone: the
// digits of every number at its place's column, the nim-sum's highest 1 marked in every
// row, and beside each number that has a good move a target that leaves every column an
// even count of ones.
TEST(AnalysisScreen, TheDecidingColumnAndTheTargetsAgreeWithTheExclusiveOr) {
    std::vector<std::vector<int>> positions{
        {3, 4, 5}, {1, 2, 3}, {99, 0, 28}, {7}, {5, 6, 1}, {15, 9, 6, 1}, {64, 1}, {31, 16, 8}, {2, 2},
    };
    for (const int count : {17, 18}) {
        std::vector<int> values;
        for (int i = 1; i <= count; ++i) {
            values.push_back(i * 5 + (count == 17 ? 3 : 0));
        }
        positions.push_back(values);
    }
    for (const std::vector<int>& values : positions) {
        SCOPED_TRACE(::testing::PrintToString(values));
        AnalyserSession s;
        s.enter("2", values);
        s.run_until_waiting();
        const Screen& screen = s.screen();
        const int width = width_of(values);
        const int x = xor_of(values);
        const int deciding = x == 0 ? -1 : static_cast<int>(std::bit_width(static_cast<unsigned>(x))) - 1;
        const int count = static_cast<int>(values.size());
        const auto expect_marks = [&](int r) {
            for (int bit = 0; bit < width; ++bit) {
                EXPECT_EQ(attribute_at(screen, r, digit_columns[bit]),
                          bit == deciding ? inverse_attribute : normal_attribute)
                    << "row " << r << ", place " << (1 << bit);
            }
        };
        for (int bit = 0; bit < width; ++bit) {
            const std::string place = std::to_string(1 << bit);
            EXPECT_EQ(text_at(screen, 1, digit_columns[bit] - static_cast<int>(place.size()) + 1,
                              static_cast<int>(place.size())),
                      place);
        }
        expect_marks(1);
        const int shift = 79 - (block_left(width) - 5);
        int good_moves = 0;
        for (int i = 0; i < count; ++i) {
            const int r = i + 2;
            const int v = values[static_cast<std::size_t>(i)];
            EXPECT_EQ(text_at(screen, r, digit_columns[width - 1], 80 - digit_columns[width - 1]),
                      spaced_binary(v, width))
                << "row " << r << "\n"
                << dump(screen);
            expect_marks(r);
            // The target as the screen shows it, read back digit by digit.
            const bool has_target = text_at(screen, r, block_left(width) - 3, 2) == "<-";
            EXPECT_EQ(has_target, (v ^ x) < v) << "row " << r;
            if (has_target) {
                ++good_moves;
                int target = 0;
                for (int bit = 0; bit < width; ++bit) {
                    const std::string digit = text_at(screen, r, digit_columns[bit] - shift, 1);
                    ASSERT_TRUE(digit == "0" || digit == "1") << "row " << r << "\n" << dump(screen);
                    target |= (digit == "1" ? 1 : 0) << bit;
                }
                std::vector<int> after = values;
                after[static_cast<std::size_t>(i)] = target;
                EXPECT_EQ(xor_of(after), 0) << "row " << r;
                EXPECT_LT(target, v);
                EXPECT_EQ(text_at(screen, r, 34, 2), format_field("##", target));
            } else {
                EXPECT_TRUE(blank(screen, r, 48, block_left(width) - 1)) << "row " << r;
            }
        }
        EXPECT_EQ(good_moves > 0, x != 0);
        // The nim-sum's row where the board leaves one free, the rule over it where it
        // leaves two.
        if (count <= 17) {
            const int sum_row = count <= 16 ? count + 3 : 19;
            const int first_digit = digit_columns[width - 1];
            EXPECT_EQ(text_at(screen, sum_row, block_left(width) - 14, 13), nim_sum_label) << dump(screen);
            EXPECT_TRUE(blank(screen, sum_row, block_left(width) - 1, first_digit - 1));
            EXPECT_EQ(text_at(screen, sum_row, first_digit, 80 - first_digit), spaced_binary(x, width));
            expect_marks(sum_row);
            if (count <= 16) {
                EXPECT_EQ(text_at(screen, count + 2, block_left(width), 80 - block_left(width)),
                          binary_rule(width));
            }
        } else {
            EXPECT_EQ(row(screen, 19).find(nim_sum_label), std::string::npos);
        }
        EXPECT_TRUE(row(screen, 20).starts_with("Nim-Auroisma: " + std::to_string(x) + ". "))
            << row(screen, 20);
        expect_menu(screen);
    }
}

TEST(AnalysisScreen, TheLegendSaysWhatAnEntryOfTheOtherColumnMeans) {
    struct Case {
        std::string variant_key;
        std::vector<int> values;
        std::string legend;  // row 6 from column 1, "" for none
    };
    const std::vector<Case> cases{
        {"2", {3, 4, 5}, " 4 ->  6: ua Eprepe na megalVsei"},
        {"2", {1, 2, 3}, " 1 ->  1: ua Eprepe na megalVsei"},  // nim-sum 0: itself, no move
        {"2", {99, 0, 28}, " 0 ->127: ua Eprepe na megalVsei"},
        {"1", {5, 6, 1}, " 5 ->  7: ua Eprepe na megalVsei"},
        {"2", {7}, ""},        // its only number has the good move
        {"1", {5, 1, 0}, ""},  // the end game lists good moves only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        AnalyserSession s;
        s.enter(c.variant_key, c.values);
        s.run_until_waiting();
        if (c.legend.empty()) {
            EXPECT_TRUE(blank(s.screen(), 6, 1, 33)) << dump(s.screen());
        } else {
            EXPECT_EQ(text_at(s.screen(), 6, 1, 33), c.legend + " ") << dump(s.screen());
        }
    }
}

// Where at most one number exceeds 1 and the last replacement loses, the ones decide:
// their count stands in the nim-sum's place, nothing marked, no target, and the good
// move is written as in the nim-sum listing.
TEST(AnalysisScreen, TheEndGameOfVariantXShowsTheCountOfOnesAndNotTheNimSum) {
    struct Case {
        std::vector<int> values;
        std::vector<std::string> rows;  // rows 2 to values.size() + 3
    };
    const std::vector<Case> cases{
        {{1, 1, 0, 5},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {40, " 1"}, {75, "0 0 1"}}),
          row_of({{13, heading_allowed}, {40, " 1"}, {75, "0 0 1"}}),
          row_of({{10, heading_forbidden}, {40, " 0"}, {75, "0 0 0"}}),
          row_of({{34, " 1 <-"}, {40, " 5"}, {75, "1 0 1"}}), row_of({{75, binary_rule(3)}}),
          row_of({{40, "MegalYteroi toy 1: 1. MonAdes: 2, zygEs."}})}},
        {{1, 1, 1},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {40, " 1"}, {79, "1"}}),
          row_of({{13, heading_allowed}, {40, " 1"}, {79, "1"}}),
          row_of({{10, heading_forbidden}, {40, " 1"}, {79, "1"}}),
          row_of({{13, no_good_move}, {79, binary_rule(1)}}),
          row_of({{37, "MegalYteroi toy 1: 0. MonAdes: 3, perittEs."}})}},
        {{1, 1, 0},
         {row_of({{1, first_to_move}, {24, "AnAlysh:"}, {34, " 0 <-"}, {40, " 1"}, {79, "1"}}),
          row_of({{13, heading_allowed}, {34, " 0 <-"}, {40, " 1"}, {79, "1"}}),
          row_of({{10, heading_forbidden}, {40, " 0"}, {79, "0"}}), row_of({{79, binary_rule(1)}}),
          row_of({{40, "MegalYteroi toy 1: 0. MonAdes: 2, zygEs."}})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        AnalyserSession s;
        s.enter("1", c.values);
        s.run_until_waiting();
        const Screen& screen = s.screen();
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(row(screen, static_cast<int>(i) + 2), c.rows[i]) << dump(screen);
        }
        for (int r = 2; r <= 19; ++r) {
            EXPECT_EQ(row(screen, r).find(nim_sum_label), std::string::npos) << "row " << r;
            expect_attributes(screen, r, 42, 80, normal_attribute);
        }
        expect_attributes(screen, 1, block_left(c.values.size() == 4 ? 3 : 1) - 1, 80, normal_attribute);
        EXPECT_TRUE(row(screen, 20).find("Den metrA") != std::string::npos) << row(screen, 20);
    }
}

TEST(AnalysisScreen, NoGoodMoveIsSaidInTheNormalColoursAndNothingInverseStandsBesideIt) {
    AnalyserSession s;
    s.enter("1", {1, 1, 1});
    s.run_until_waiting();
    EXPECT_EQ(text_at(s.screen(), 5, 13, 17), no_good_move) << dump(s.screen());
    expect_attributes(s.screen(), 5, 1, 33, normal_attribute);
    for (int r = 2; r <= 4; ++r) {
        expect_attributes(s.screen(), r, 32, 39, normal_attribute);
        EXPECT_TRUE(blank(s.screen(), r, 32, 39)) << "row " << r;
    }
}

}  // namespace
}  // namespace morvelis::testing
