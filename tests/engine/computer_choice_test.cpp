// SPDX-License-Identifier: MIT
// The computer's choice of move, tested on positions filled in by hand and with the
// random draw chosen by the test.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/computer_move.hpp"
#include "engine/position_fixture.hpp"

namespace morvelis {
namespace {

using enum Variant;

using testing::position;
using testing::values_after;

// A draw that always gives the same value and counts how often it was asked for.
struct CountingDraw {
    double r = 0.0;
    int calls = 0;
    RandomDraw callable() {
        return [this] {
            ++calls;
            return r;
        };
    }
};

struct ChoiceCase {
    std::string name;
    Variant variant;
    int strength;
    std::vector<int> values;
    double r;  // the draw, should a random move be made
    TurnPlan plan;
    std::optional<ComputerMove> move;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTable, ChoosesTheMoveOfTheFirstRuleThatApplies) {
    const ChoiceCase& c = GetParam();
    const GameState state = position(c.variant, c.strength, c.values);
    CountingDraw draw{c.r};

    EXPECT_EQ(plan_turn(state), c.plan);
    EXPECT_EQ(choose_turn_move(state, draw.callable()), c.move);

    const bool random = c.plan == TurnPlan::endgame_random_move || c.plan == TurnPlan::gate_random_move ||
                        c.plan == TurnPlan::zero_nim_sum_random_move;
    EXPECT_EQ(draw.calls, random ? 1 : 0) << "one draw for a random move, none otherwise";
}

// ComputerMove{slot, old value, new value}
INSTANTIATE_TEST_SUITE_P(
    ComputerMove, ChoiceTable,
    ::testing::Values(
        // Variant "x" with nothing above 1: an odd number of ones is lost, an even one
        // is played by the random move.
        ChoiceCase{"x_three_ones_concede", last_loses, 3, {1, 1, 1}, 0.0, TurnPlan::concede, std::nullopt},
        ChoiceCase{"x_three_ones_and_a_zero_concede",
                   last_loses,
                   1,
                   {1, 1, 0, 1},
                   0.0,
                   TurnPlan::concede,
                   std::nullopt},
        ChoiceCase{"x_two_ones_random",
                   last_loses,
                   3,
                   {1, 1, 0},
                   0.9,
                   TurnPlan::endgame_random_move,
                   ComputerMove{2, 1, 0}},
        ChoiceCase{"x_two_ones_draw_on_the_zero",
                   last_loses,
                   2,
                   {1, 0, 1, 0},
                   0.9,
                   TurnPlan::endgame_random_move,
                   ComputerMove{3, 1, 0}},
        // Variant "x" with exactly one value above 1: it becomes 0 or 1, whatever the
        // strength.
        ChoiceCase{
            "x_one_one_five", last_loses, 3, {1, 1, 5}, 0.0, TurnPlan::endgame_move, ComputerMove{3, 5, 1}},
        ChoiceCase{
            "x_zero_one_five", last_loses, 3, {0, 1, 5}, 0.0, TurnPlan::endgame_move, ComputerMove{3, 5, 0}},
        ChoiceCase{"x_strength1_overrides_ceiling",
                   last_loses,
                   1,
                   {1, 1, 1, 9},
                   0.0,
                   TurnPlan::endgame_move,
                   ComputerMove{4, 9, 0}},
        ChoiceCase{"x_strength1_four_one_one",
                   last_loses,
                   1,
                   {4, 1, 1},
                   0.0,
                   TurnPlan::endgame_move,
                   ComputerMove{1, 4, 1}},
        ChoiceCase{"x_first_value_above_one",
                   last_loses,
                   3,
                   {0, 7, 0, 1},
                   0.0,
                   TurnPlan::endgame_move,
                   ComputerMove{2, 7, 0}},
        // Every value 0 in variant "k": the player made the last replacement.
        ChoiceCase{"k_all_zeros_concede", last_wins, 3, {0, 0, 0}, 0.0, TurnPlan::concede, std::nullopt},
        // The strength gate: three non-zero values and a maximum above the ceiling.
        ChoiceCase{"k_strength1_four_one_one_random",
                   last_wins,
                   1,
                   {4, 1, 1},
                   0.5,
                   TurnPlan::gate_random_move,
                   ComputerMove{2, 1, 0}},
        ChoiceCase{"k_strength2_eight_is_above_seven",
                   last_wins,
                   2,
                   {8, 3, 1},
                   0.0,
                   TurnPlan::gate_random_move,
                   ComputerMove{1, 8, 7}},
        ChoiceCase{"x_strength1_two_above_one_random",
                   last_loses,
                   1,
                   {5, 6, 1},
                   0.99,
                   TurnPlan::gate_random_move,
                   ComputerMove{3, 1, 0}},
        // No move leaves a nim-sum of 0.
        ChoiceCase{"one_two_three_random",
                   last_wins,
                   3,
                   {1, 2, 3},
                   0.5,
                   TurnPlan::zero_nim_sum_random_move,
                   ComputerMove{2, 2, 1}},
        ChoiceCase{"x_nim_sum_zero_random",
                   last_loses,
                   3,
                   {6, 6},
                   0.0,
                   TurnPlan::zero_nim_sum_random_move,
                   ComputerMove{1, 6, 5}},
        // The nim move: the first slot holding the highest bit of the nim-sum.
        ChoiceCase{
            "k_three_four_five", last_wins, 3, {3, 4, 5}, 0.0, TurnPlan::nim_move, ComputerMove{1, 3, 1}},
        ChoiceCase{"twenty_thirteen_zero",
                   last_wins,
                   3,
                   {20, 13, 0},
                   0.0,
                   TurnPlan::nim_move,
                   ComputerMove{1, 20, 13}},
        ChoiceCase{"strength2_sevens_within_ceiling",
                   last_wins,
                   2,
                   {7, 7, 7},
                   0.0,
                   TurnPlan::nim_move,
                   ComputerMove{1, 7, 0}},
        ChoiceCase{
            "strength1_two_numbers", last_wins, 1, {9, 6}, 0.0, TurnPlan::nim_move, ComputerMove{1, 9, 6}},
        ChoiceCase{
            "x_two_above_one_nim", last_loses, 3, {5, 6, 1}, 0.0, TurnPlan::nim_move, ComputerMove{2, 6, 4}},
        ChoiceCase{"skips_zeros_and_values_without_the_high_bit",
                   last_wins,
                   3,
                   {0, 3, 12, 5},
                   0.0,
                   TurnPlan::nim_move,
                   ComputerMove{3, 12, 6}}),
    [](const auto& info) { return info.param.name; });

TEST(RandomMove, DrawsTheEndSlotsHalfAsOftenAsTheMiddleOnes) {
    // Three slots: k = to_integer(2r + 1); the halves at r = 0.25 and 0.75 go to the
    // even neighbour 2, so slot 1 takes r < 0.25, slot 2 [0.25, 0.75], slot 3 r > 0.75.
    const GameState state = position(last_wins, 3, {1, 2, 3});
    const struct {
        double r;
        int slot;
    } draws[] = {{0.0, 1}, {0.2499, 1}, {0.25, 2}, {0.5, 2}, {0.75, 2}, {0.7501, 3}, {0.9999, 3}};
    for (const auto& d : draws) {
        const ComputerMove move = random_move(state, d.r);
        EXPECT_EQ(move.slot, d.slot) << "r = " << d.r;
        EXPECT_EQ(move.new_value, move.old_value - 1) << "a total of 6 takes 1 away";
    }
}

TEST(RandomMove, PassesAZeroToTheNextNonZeroSlotAboveThenBelow) {
    // Five slots: k = to_integer(4r + 1).
    const GameState state = position(last_wins, 3, {0, 0, 7, 0, 9});
    EXPECT_EQ(random_move(state, 0.0), (ComputerMove{3, 7, 6})) << "k = 1 passes over slot 2";
    EXPECT_EQ(random_move(state, 0.3), (ComputerMove{3, 7, 6})) << "k = 2";
    EXPECT_EQ(random_move(state, 0.75), (ComputerMove{5, 9, 8})) << "k = 4 passes up to 5";
    EXPECT_EQ(random_move(state, 0.99), (ComputerMove{5, 9, 8})) << "k = 5";

    // Four slots: k = to_integer(3r + 1). Nothing above slots 3 and 4, so the nearest
    // non-zero slot below is taken.
    const GameState low = position(last_wins, 3, {5, 5, 0, 0});
    EXPECT_EQ(random_move(low, 0.6), (ComputerMove{2, 5, 4})) << "k = 3";
    EXPECT_EQ(random_move(low, 0.9), (ComputerMove{2, 5, 4})) << "k = 4";
    EXPECT_EQ(random_move(low, 0.5), (ComputerMove{2, 5, 4})) << "k = 2.5 rounds to 2";
    EXPECT_EQ(random_move(low, 0.1), (ComputerMove{1, 5, 4})) << "k = 1";

    const GameState first = position(last_wins, 3, {3, 0, 0});
    EXPECT_EQ(random_move(first, 0.99), (ComputerMove{1, 3, 2})) << "down from slot 3 to slot 1";
}

TEST(RandomMove, HalvesAboveATotalOfTwentyAndTakesOneAwayFromThereOn) {
    EXPECT_EQ(random_move(position(last_wins, 3, {9, 12}), 0.0), (ComputerMove{1, 9, 4})) << "total 21";
    EXPECT_EQ(random_move(position(last_wins, 3, {1, 20}), 0.0), (ComputerMove{1, 1, 0})) << "total 21";
    EXPECT_EQ(random_move(position(last_wins, 3, {9, 12}), 0.9), (ComputerMove{2, 12, 6})) << "total 21";
    EXPECT_EQ(random_move(position(last_wins, 3, {9, 11}), 0.0), (ComputerMove{1, 9, 8})) << "total 20";
    EXPECT_EQ(random_move(position(last_wins, 3, {99, 99}), 0.9), (ComputerMove{2, 99, 49}));
}

TEST(RandomMove, RefusesACollectionWithoutANonZeroValue) {
    EXPECT_THROW(random_move(position(last_wins, 3, {0, 0}), 0.5), std::logic_error);
}

TEST(NimMove, FindsNoneWhenTheNimSumIsZero) {
    EXPECT_EQ(nim_move(position(last_wins, 3, {1, 2, 3})), std::nullopt);
    EXPECT_EQ(nim_move(position(last_wins, 3, {12, 9, 5, 3})), (ComputerMove{4, 3, 0}));
}

TEST(EndgameMove, TakesTheFirstValueAboveOneToZeroOrOne) {
    EXPECT_EQ(choose_endgame_move(position(last_loses, 3, {1, 0, 6, 1})), (ComputerMove{3, 6, 1}));
    EXPECT_EQ(choose_endgame_move(position(last_loses, 3, {1, 0, 6, 1, 1})), (ComputerMove{3, 6, 0}));
    EXPECT_THROW(choose_endgame_move(position(last_loses, 3, {1, 1})), std::logic_error);
}

struct OutcomeCase {
    Variant variant;
    std::vector<int> values;  // what the computer's move left
    TurnOutcome outcome;
};

TEST(OutcomeAfterMove, EndsTheMatchAsSoonAsTheRestIsForced) {
    const OutcomeCase cases[] = {
        {last_loses, {0, 1, 0}, TurnOutcome::computer_won},  // the player must take the last 1
        {last_loses, {1, 1, 1}, TurnOutcome::player_to_move},
        {last_loses, {2, 0}, TurnOutcome::player_to_move},
        {last_wins, {0, 0, 0}, TurnOutcome::computer_won},  // the computer made the last replacement
        {last_wins, {0, 1, 0}, TurnOutcome::player_won},    // the player's last replacement is forced
        {last_wins, {1, 1}, TurnOutcome::player_to_move},
        {last_wins, {0, 2}, TurnOutcome::player_to_move},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcome_after_move(position(c.variant, 3, c.values)), c.outcome)
            << c.variant << ", " << ::testing::PrintToString(c.values);
    }
}

// The examples of whole turns: the move and what it leaves.
TEST(ComputerChoice, WholeTurnsEndWhereTheRestIsForced) {
    const struct {
        Variant variant;
        std::vector<int> values;
        double r;
        ComputerMove move;
        TurnOutcome outcome;
    } turns[] = {
        {last_loses, {0, 1, 5}, 0.0, {3, 5, 0}, TurnOutcome::computer_won},
        {last_loses, {1, 1, 0}, 0.0, {1, 1, 0}, TurnOutcome::computer_won},
        {last_loses, {1, 1, 5}, 0.0, {3, 5, 1}, TurnOutcome::player_to_move},
        {last_wins, {1, 1}, 0.0, {1, 1, 0}, TurnOutcome::player_won},    // leaves a total of 1
        {last_wins, {0, 3}, 0.0, {2, 3, 0}, TurnOutcome::computer_won},  // leaves all zeros
        {last_wins, {3, 4, 5}, 0.0, {1, 3, 1}, TurnOutcome::player_to_move},
    };
    for (const auto& t : turns) {
        const GameState state = position(t.variant, 3, t.values);
        CountingDraw draw{t.r};
        const auto move = choose_turn_move(state, draw.callable());
        ASSERT_EQ(move, t.move);
        const GameState after = position(t.variant, 3, values_after(t.values, move->slot, move->new_value));
        EXPECT_EQ(outcome_after_move(after), t.outcome);
    }
}

}  // namespace
}  // namespace morvelis
