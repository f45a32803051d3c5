// The verdict shown under the board, judged against a brute-force search of the game
// tree that knows nothing of nim-sums.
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

using enum Variant;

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

// What the verdict must say, from the search alone.
std::string_view expected_text(testing::GameTree& tree, const std::vector<int>& position) {
    const bool wins = tree.side_to_move_wins(position);
    const bool finished = std::all_of(position.begin(), position.end(), [](int v) { return v == 0; });
    if (finished) {
        return verdict_text(wins ? Verdict::side_to_move_won : Verdict::other_side_won);
    }
    return verdict_text(wins ? Verdict::side_to_move_wins : Verdict::other_side_wins);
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
                const auto values = as_values(position);
                ASSERT_EQ(verdict_text(verdict_for(variant, values)), expected_text(tree, position))
                    << "variant " << variant << ", values " << ::testing::PrintToString(position);
                ++checked;
            }
        }
        EXPECT_EQ(checked, 16 + 16 * 16 + 16 * 16 * 16 + 8 * 8 * 8 * 8);
    }
}

TEST(Verdict, FourTextsApart) {
    const std::vector<Verdict> all{Verdict::side_to_move_wins, Verdict::other_side_wins,
                                   Verdict::side_to_move_won, Verdict::other_side_won};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_FALSE(verdict_text(all[i]).empty());
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_NE(verdict_text(all[i]), verdict_text(all[j]));
        }
    }
}

TEST(Verdict, AFinishedGameIsWonByTheSideThatDidNotMoveLastInXAndLostInK) {
    const std::vector<std::int16_t> zeros{0, 0, 0};
    EXPECT_EQ(verdict_for(last_loses, zeros), Verdict::side_to_move_won);
    EXPECT_EQ(verdict_for(last_wins, zeros), Verdict::other_side_won);
    const std::vector<std::int16_t> one_zero{0};
    EXPECT_EQ(verdict_for(last_loses, one_zero), Verdict::side_to_move_won);
}

TEST(VerdictLine, ShowsTheNimSumAndTheVerdictWithin79Columns) {
    struct Case {
        Variant variant;
        std::vector<std::int16_t> values;
        std::string line;
    };
    const std::vector<Case> cases{
        {last_wins, {3, 4, 5}, "Nim-ajIa ths uEshs: 2  Me svstO paixnIdi kerdIzei aytOs poy paIzei tVra."},
        {last_wins, {1, 2, 3}, "Nim-ajIa ths uEshs: 0  Me svstO paixnIdi kerdIzei o antIpalos."},
        // The end-game rule of "x": nim-sum 0, yet the side to move wins.
        {last_loses, {1, 1}, "Nim-ajIa ths uEshs: 0  Me svstO paixnIdi kerdIzei aytOs poy paIzei tVra."},
        {last_loses, {1, 1, 1}, "Nim-ajIa ths uEshs: 1  Me svstO paixnIdi kerdIzei o antIpalos."},
        {last_loses, {0, 0}, "Nim-ajIa ths uEshs: 0  TElos paixnidioY: kErdise aytOs poy ua Epaize tVra."},
        {last_wins, {0, 0}, "Nim-ajIa ths uEshs: 0  TElos paixnidioY: kErdise o antIpalos."},
        {last_wins, {99, 28}, "Nim-ajIa ths uEshs: 127  Me svstO paixnIdi kerdIzei aytOs poy paIzei tVra."},
    };
    for (const Case& c : cases) {
        const std::string line = verdict_line(c.variant, c.values);
        EXPECT_EQ(line, c.line);
        EXPECT_LE(line.size(), 79u) << line;
    }
}

}  // namespace
}  // namespace morvelis
