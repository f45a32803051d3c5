// SPDX-License-Identifier: MIT
// The independent check: a brute-force search of the game tree, which knows only the
// rules, against the analysis and against the computer's moves, over every position of
// up to three numbers of at most 15 and of four numbers of at most 7, in both variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/analysis.hpp"
#include "engine/computer_move.hpp"
#include "engine/position_fixture.hpp"
#include "support/game_tree.hpp"

namespace morvelis {
namespace {

using enum Variant;

using testing::GameTree;
using testing::position;
using testing::values_after;

// Calls `check` with every collection of `count` numbers from 0 to `top`.
void for_each_position(int count, int top, const std::function<void(const std::vector<int>&)>& check) {
    // Counts like an odometer whose first digit turns fastest: for two numbers up to 15 it gives
    // {0, 0}, {1, 0} and so on to {15, 0}, then {0, 1}. The vector is reused between calls, so a
    // check that wants to keep a position has to copy it.
    std::vector<int> values(static_cast<std::size_t>(count), 0);
    while (true) {
        check(values);
        std::size_t i = 0;
        // Carries: numbers at the top fall back to 0 and the next one goes up. After the last
        // position every number has wrapped, i reaches the size and the walk ends.
        while (i < values.size() && values[i] == top) {
            values[i++] = 0;
        }
        if (i == values.size()) {
            return;
        }
        ++values[i];
    }
}

// That is 256 + 4096 + 4096 = 8448 positions. Every order of the values is included, which matters
// because entries and moves are tied to slots. A single number needs no walk of its own, since {0,
// 5} plays like 5 alone.
void for_each_checked_position(const std::function<void(const std::vector<int>&)>& check) {
    for_each_position(2, 15, check);
    for_each_position(3, 15, check);
    for_each_position(4, 7, check);
}

// The engine takes 16-bit values and the tree takes int. The values here are at most 15, so the
// narrowing loses nothing.
std::vector<std::int16_t> as_int16(const std::vector<int>& values) { return {values.begin(), values.end()}; }

class GameTreeCheck : public ::testing::TestWithParam<Variant> {};

// Pins the tree to positions solved by hand, because the parameterised tests below take its
// answers as the truth.
TEST(GameTree, DecidesSmallPositionsFromTheRules) {
    GameTree k(last_wins);
    GameTree x(last_loses);
    EXPECT_FALSE(k.side_to_move_wins(std::vector<int>{0, 0}));
    EXPECT_TRUE(x.side_to_move_wins(std::vector<int>{0, 0}));
    EXPECT_TRUE(k.side_to_move_wins(std::vector<int>{0, 5}));  // take it all
    EXPECT_TRUE(x.side_to_move_wins(std::vector<int>{5, 0}));  // leave a 1
    EXPECT_FALSE(x.side_to_move_wins(std::vector<int>{1}));
    EXPECT_FALSE(k.side_to_move_wins(std::vector<int>{4, 4}));  // the copying side wins
    EXPECT_FALSE(x.side_to_move_wins(std::vector<int>{4, 4}));
    // Taking one of the two ones forces the other side to take the last, which wins under
    // last_loses and loses under last_wins.
    EXPECT_TRUE(x.side_to_move_wins(std::vector<int>{1, 1}));
    EXPECT_FALSE(k.side_to_move_wins(std::vector<int>{1, 1}));
    // move_wins counts numbers from 0, unlike the engine's slots. Here the 3 goes to 0 and leaves
    // 1, 2 with nim-sum 3, a win for the other side.
    EXPECT_FALSE(k.move_wins({1, 2, 3}, 2, 0));
    EXPECT_TRUE(k.move_wins({3, 4, 5}, 0, 1));
    // Replacing 3 by 3 lowers nothing, so it is refused as a move rather than reported as a losing
    // one.
    EXPECT_THROW(k.move_wins({3, 4, 5}, 0, 3), std::invalid_argument);
}

TEST_P(GameTreeCheck, AnalysisMarksExactlyTheWinningMoves) {
    const Variant variant = GetParam();
    GameTree tree(variant);
    // A failing ASSERT inside the lambda returns from that call only, so the walk goes on and may
    // report further positions.
    for_each_checked_position([&](const std::vector<int>& values) {
        const PositionAnalysis analysis = analyse_position(variant, as_int16(values));
        ASSERT_EQ(side_to_move_wins(variant, as_int16(values)), tree.side_to_move_wins(values))
            << ::testing::PrintToString(values);
        ASSERT_EQ(analysis.entries.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const AnalysisEntry& entry = analysis.entries[i];
            ASSERT_EQ(entry.slot, static_cast<int>(i) + 1);
            for (int n = 0; n < values[i]; ++n) {
                // Compares every legal lower value with the tree, in both directions. Since an
                // entry holds one value, this also requires that no number has two winning
                // replacements.
                const bool marked = entry.good_move && entry.value == n;
                ASSERT_EQ(marked, tree.move_wins(values, i, n))
                    << variant << " " << ::testing::PrintToString(values) << ": slot " << i + 1 << " to "
                    << n;
            }
            // The loop above stops below the number's own value, so a good mark on an equal or
            // higher value would slip past it.
            if (entry.good_move) {
                ASSERT_LT(entry.value, values[i]) << "a good move is a move";
            }
            if (analysis.listing == ListingKind::nim_sum) {
                ASSERT_EQ(entry.kind == EntryKind::allowed, entry.good_move);
            }
        }
    });
}

TEST_P(GameTreeCheck, ComputerMovesAreLegalAndWinWheneverAWinExists) {
    const Variant variant = GetParam();
    GameTree tree(variant);
    // Covers both ends of the range of a draw as well as its middle, where the choice of slot or
    // value could go wrong.
    const double draws[] = {0.0, 0.3, 0.5, 0.7, 0.999};
    for_each_checked_position([&](const std::vector<int>& values) {
        const bool all_zero = std::all_of(values.begin(), values.end(), [](int v) { return v == 0; });
        // No number can be lowered here, yet the tree counts the side to move as the winner, so
        // the checks below could not hold.
        if (variant == last_loses && all_zero) {
            return;  // the player can never leave the computer all zeros in "x"
        }
        const bool computer_wins = tree.side_to_move_wins(values);
        for (int strength = 1; strength <= 3; ++strength) {
            const GameState state = position(variant, strength, values);
            const TurnPlan plan = plan_turn(state);
            for (double r : draws) {
                // Every draw within one choice returns the same r, which makes a failure
                // repeatable from the printed message.
                const auto move = choose_turn_move(state, [r] { return r; });
                const auto where = [&] {
                    return variant_letter(variant) + " strength " + std::to_string(strength) + " " +
                           ::testing::PrintToString(values) + " r " + std::to_string(r);
                };
                // No move means that the computer concedes, which is right only where the tree
                // sees no win for it.
                if (!move) {
                    ASSERT_FALSE(computer_wins) << "conceded a won position: " << where();
                    continue;
                }
                ASSERT_GE(move->slot, 1) << where();
                ASSERT_LE(move->slot, static_cast<int>(values.size())) << where();
                ASSERT_EQ(move->old_value, values[static_cast<std::size_t>(move->slot - 1)]) << where();
                ASSERT_GE(move->new_value, 0) << where();
                ASSERT_LT(move->new_value, move->old_value) << where();

                const std::vector<int> after = values_after(values, move->slot, move->new_value);
                // After the move the player is the side to move, so the tree now answers for the
                // player.
                const bool player_wins = tree.side_to_move_wins(after);
                // Strength 3 must take every win. The lower strengths may miss one only when the
                // plan is gate_random_move.
                if (computer_wins && (strength == 3 || plan != TurnPlan::gate_random_move)) {
                    ASSERT_FALSE(player_wins) << "missed the win: " << where();
                }
                // position() builds the statistics for the new values from scratch, so the verdict
                // is tested apart from the incremental updates. player_to_move claims nothing
                // about the winner and needs no check.
                switch (outcome_after_move(position(variant, strength, after))) {
                    case TurnOutcome::computer_won:
                        ASSERT_FALSE(player_wins) << "claimed a win the player can avoid: " << where();
                        break;
                    case TurnOutcome::player_won:
                        ASSERT_TRUE(player_wins) << "conceded a win: " << where();
                        break;
                    case TurnOutcome::player_to_move: break;
                }
            }
        }
    });
}

// The letter becomes the suffix of the test names, which have to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(BothVariants, GameTreeCheck, ::testing::Values(last_wins, last_loses),
                         [](const auto& info) { return variant_letter(info.param); });

}  // namespace
}  // namespace morvelis
