// SPDX-License-Identifier: MIT
// The verdict shown under the board, judged against a brute-force search of the game
// tree that knows nothing of nim-sums, and the words of the line for each rule.
#include "companion/verdict.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/game_tree.hpp"
#include "support/variant_printing.hpp"

namespace morvelis {
namespace {

// Every collection of `count` numbers from 0 to `largest`, in slot order.
std::vector<std::vector<int>> all_positions(int count, int largest) {
    std::vector<std::vector<int>> positions{{}};
    for (int n = 0; n < count; ++n) {
        std::vector<std::vector<int>> longer;
        for (const auto& position : positions) {
            for (int v = 0; v <= largest; ++v) {
                longer.push_back(position);
                longer.back().push_back(v);
            }
        }
        positions = std::move(longer);
    }
    return positions;
}

std::vector<std::int16_t> as_values(const std::vector<int>& position) {
    return {position.begin(), position.end()};
}

// The rule from the counts alone: the ones decide only when the last replacement loses
// and at most one number exceeds 1.
DecidingRule expected_rule(Variant variant, const std::vector<int>& position) {
    if (std::all_of(position.begin(), position.end(), [](int v) { return v == 0; })) {
        return DecidingRule::finished;
    }
    const auto above_one = std::count_if(position.begin(), position.end(), [](int v) { return v > 1; });
    return variant == Variant::last_loses && above_one <= 1 ? DecidingRule::ones : DecidingRule::nim_sum;
}

TEST(Verdict, AgreesWithTheGameTreeOnEverySmallPosition) {
    struct Range {
        int count;
        int largest;
    };
    for (const Variant variant : {Variant::last_loses, Variant::last_wins}) {
        testing::GameTree tree(variant);
        int checked = 0;
        for (const Range range : {Range{1, 15}, Range{2, 15}, Range{3, 15}, Range{4, 7}}) {
            for (const auto& position : all_positions(range.count, range.largest)) {
                const Verdict expected{expected_rule(variant, position), tree.side_to_move_wins(position)};
                ASSERT_EQ(verdict_for(variant, as_values(position)), expected)
                    << "variant " << variant << ", values " << ::testing::PrintToString(position);
                ++checked;
            }
        }
        EXPECT_EQ(checked, 16 + 16 * 16 + 16 * 16 * 16 + 8 * 8 * 8 * 8);
    }
}

TEST(Verdict, AFinishedGameIsWonByTheSideThatDidNotMoveLastInXAndLostInK) {
    const std::vector<std::int16_t> zeros{0, 0, 0};
    EXPECT_EQ(verdict_for(Variant::last_loses, zeros), (Verdict{DecidingRule::finished, true}));
    EXPECT_EQ(verdict_for(Variant::last_wins, zeros), (Verdict{DecidingRule::finished, false}));
    const std::vector<std::int16_t> one_zero{0};
    EXPECT_EQ(verdict_for(Variant::last_loses, one_zero), (Verdict{DecidingRule::finished, true}));
}

// Every line names the side to move, which acts: it leaves the nim-sum at 0 (or an odd
// count of ones) and wins, or finds it so and loses.
TEST(VerdictLine, NamesTheNimSumTheRuleAndWhatTheSideToMoveDoesWithin79Columns) {
    struct Case {
        Variant variant;
        std::vector<std::int16_t> values;
        Side to_move;
        std::string line;
    };
    const std::vector<Case> cases{
        {Variant::last_wins, {3, 4, 5}, Side::first, "Nim-Auroisma: 2. O prVtos to afHnei 0 kai kerdIzei."},
        {Variant::last_wins,
         {3, 4, 5},
         Side::second,
         "Nim-Auroisma: 2. O deYteros to afHnei 0 kai kerdIzei."},
        {Variant::last_wins, {1, 2, 3}, Side::first, "Nim-Auroisma: 0. O prVtos to brIskei 0 kai xAnei."},
        {Variant::last_wins, {2, 2}, Side::second, "Nim-Auroisma: 0. O deYteros to brIskei 0 kai xAnei."},
        // Two numbers above 1: the nim-sum decides in "x" too.
        {Variant::last_loses,
         {5, 6, 1},
         Side::second,
         "Nim-Auroisma: 2. O deYteros to afHnei 0 kai kerdIzei."},
        {Variant::last_loses, {6, 6, 1, 1}, Side::first, "Nim-Auroisma: 0. O prVtos to brIskei 0 kai xAnei."},
        // The ones decide in "x": nim-sum 0, yet the side to move wins.
        {Variant::last_loses,
         {1, 1, 0},
         Side::first,
         "Nim-Auroisma: 0. Den metrA: o prVtos afHnei perittEs monAdes kai kerdIzei."},
        // An odd count of ones is lost for the side to move, which must move all the same.
        {Variant::last_loses,
         {1},
         Side::first,
         "Nim-Auroisma: 1. Den metrA: o prVtos brIskei perittEs monAdes kai xAnei."},
        {Variant::last_loses,
         {1, 1, 1},
         Side::second,
         "Nim-Auroisma: 1. Den metrA: o deYteros brIskei perittEs monAdes kai xAnei."},
        // One number above 1: the side to move leaves an odd number of ones.
        {Variant::last_loses,
         {5, 1, 0},
         Side::second,
         "Nim-Auroisma: 4. Den metrA: o deYteros afHnei perittEs monAdes kai kerdIzei."},
        // The longest lines: the largest nim-sum of each rule, the longer name.
        {Variant::last_loses,
         {98, 1},
         Side::second,
         "Nim-Auroisma: 99. Den metrA: o deYteros afHnei perittEs monAdes kai kerdIzei."},
        {Variant::last_wins,
         {99, 28},
         Side::second,
         "Nim-Auroisma: 127. O deYteros to afHnei 0 kai kerdIzei."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        // Whether the line of moves has begun changes nothing before the end of the game.
        for (const bool moves_played : {false, true}) {
            const std::string line = verdict_line(c.variant, c.values, c.to_move, moves_played);
            EXPECT_EQ(line, c.line);
            EXPECT_LE(line.size(), 79u) << line;
        }
    }
}

TEST(VerdictLine, AtAllZerosSaysWhoPlayedLastOrThatThePositionWasTypedInFinished) {
    struct Case {
        Variant variant;
        std::vector<std::int16_t> values;
        Side to_move;
        bool moves_played;
        std::string line;
    };
    const std::vector<Case> cases{
        // Reached by moves: the side not to move made the last replacement.
        {Variant::last_loses,
         {0, 0},
         Side::first,
         true,
         "TElos paixnidioY: o deYteros Epaije teleytaIos kai Exase. KErdise o prVtos."},
        {Variant::last_loses,
         {0, 0},
         Side::second,
         true,
         "TElos paixnidioY: o prVtos Epaije teleytaIos kai Exase. KErdise o deYteros."},
        {Variant::last_wins,
         {0, 0},
         Side::first,
         true,
         "TElos paixnidioY: o deYteros Epaije teleytaIos kai kErdise."},
        {Variant::last_wins,
         {0},
         Side::second,
         true,
         "TElos paixnidioY: o prVtos Epaije teleytaIos kai kErdise."},
        // Typed in: nobody has moved, so no last move is named; the variant's rule says
        // who would have won.
        {Variant::last_loses,
         {0, 0, 0},
         Side::first,
         false,
         "H uEsh eInai Hdh teleivmEnh: me aytH thn parallagH ua kErdize o prVtos."},
        {Variant::last_wins,
         {0},
         Side::first,
         false,
         "H uEsh eInai Hdh teleivmEnh: me aytH thn parallagH ua kErdize o deYteros."},
    };
    for (const Case& c : cases) {
        const std::string line = verdict_line(c.variant, c.values, c.to_move, c.moves_played);
        EXPECT_EQ(line, c.line);
        EXPECT_LE(line.size(), 79u) << line;
    }
}

}  // namespace
}  // namespace morvelis
