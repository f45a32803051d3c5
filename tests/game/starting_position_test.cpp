// SPDX-License-Identifier: MIT
// The typed and the drawn starting collection.
#include "game/starting_position.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "console/random.hpp"
#include "dialogue_fixture.hpp"

namespace morvelis::testing {
namespace {

const std::string too_few_message = "PrEpei na ypArxoyn toylAxiston 2 ariumoI mh mhdenikoI.";
// The question ends in a blank. Whole-row comparisons further down leave it out, because the row
// is read without its trailing blanks; the full length is checked once with text_at.
const std::string first_question = "AriumOs 1 ( ApO 0 mExri 99 ) ? ";

class TypedStart : public DialogueTest {
protected:
    // This brings the state to the point where the questions for the numbers begin: an empty
    // collection, empty statistics and a chosen count.
    void start_with(int count) {
        state.clear_collection();
        state.clear_start_statistics();
        state.number_count = static_cast<std::int16_t>(count);
    }
};

TEST_F(TypedStart, QuestionOnRow22) {
    start_with(3);
    // The 4 is typed without Enter, so the first question stays open with the echo directly behind
    // it.
    answer("4");
    EXPECT_THROW(typed_start(context), ScriptExhausted);
    EXPECT_EQ(text_at(screen(), 22, 1, static_cast<int>(first_question.size())), first_question);
    EXPECT_EQ(row(screen(), 22), first_question + "4");
    EXPECT_TRUE(blank(screen(), 21));
    EXPECT_TRUE(blank(screen(), 23));
}

TEST_F(TypedStart, LaterNumbersAskWithTheirOwnNumber) {
    start_with(12);
    // Ten accepted ones bring the dialogue to number 11, which shows that the question follows the
    // running number into two digits.
    for (int i = 1; i <= 10; ++i) {
        answer_line("1");
    }
    EXPECT_THROW(typed_start(context), ScriptExhausted);
    EXPECT_EQ(row(screen(), 22), "AriumOs 11 ( ApO 0 mExri 99 ) ?");
}

TEST_F(TypedStart, ValuesOutsideZeroTo99AreAskedAgain) {
    struct Case {
        std::string line;
        int value;  // -1: refused
    };
    // Rounding comes before the check against 0 to 99: 99.4 becomes 99 and passes, 99.5 becomes
    // 100 and is refused, -0.4 becomes 0 and passes, -0.6 becomes -1 and is refused. An empty line
    // counts as 0, which is a valid value here. 32768 and -32769 lie just outside the 16-bit
    // range.
    const std::vector<Case> cases = {
        {"99", 99},   {"100", -1},  {"99.4", 99}, {"99.5", -1},  {"0.5", 0},     {"-0.4", 0},
        {"-0.6", -1}, {"", 0},      {"1E10", -1}, {"-1E10", -1}, {"x7", 0},      {"  12 ", 12},
        {"1.5", 2},   {"&H63", 99}, {"&H64", -1}, {"32768", -1}, {"-32769", -1},
    };
    for (const Case& c : cases) {
        HeadlessPlatform p;
        Console con{p};
        GameState g;
        Context ctx{con, g};
        // With three numbers, the two fives typed at the end already give two non-zero values. A
        // first value of 0 therefore does not make the whole attempt fail.
        g.number_count = 3;
        const bool refused = c.value < 0;
        p.at(1.0);
        p.type(c.line);
        p.press_enter();
        // The replacement 3 is typed only after a refusal; otherwise it would be taken as the
        // second number.
        if (refused) {
            p.at(2.0);
            p.type("3\r");
        }
        p.at(3.0);
        p.type("5\r5\r");
        typed_start(ctx);
        EXPECT_EQ(g.start_value[1], refused ? 3 : c.value) << '"' << c.line << '"';
        EXPECT_EQ(p.bells().size(), refused ? 1u : 0u) << '"' << c.line << '"';
    }
}

TEST_F(TypedStart, RefusedValueAsksTheSameNumberAndKeepsTheBoard) {
    start_with(3);
    answer_line("8");
    answer_line("100");
    EXPECT_THROW(typed_start(context), ScriptExhausted);
    EXPECT_EQ(bells(), 1);
    // The question still names number 2, the 8 of number 1 stays in row 2, and row 3 is blank
    // because the refused 100 was not drawn.
    EXPECT_EQ(row(screen(), 22), "AriumOs 2 ( ApO 0 mExri 99 ) ?");
    EXPECT_EQ(text_at(screen(), 2, 40, 2), " 8");
    EXPECT_TRUE(blank(screen(), 3));
}

TEST_F(TypedStart, FillsTheBoardAndTheStartStatistics) {
    start_with(3);
    answer_line("4");
    answer_line("0");
    answer_line("4");
    typed_start(context);
    EXPECT_EQ(bells(), 0);
    EXPECT_EQ(state.start_value[1], 4);
    EXPECT_EQ(state.start_value[2], 0);
    EXPECT_EQ(state.start_value[3], 4);
    // The two equal values cancel: 4 xor 0 xor 4 is 0. The zero adds nothing to the sum of 8 or to
    // the two counts, yet it is drawn on the board like the other values.
    EXPECT_EQ(state.start.nim_sum, 0);
    EXPECT_EQ(state.start.sum, 8);
    EXPECT_EQ(state.start.nonzero_count, 2);
    EXPECT_EQ(state.start.above_one_count, 2);
    EXPECT_EQ(state.start.max, 4);
    EXPECT_EQ(row(screen(), 2), std::string(39, ' ') + " 4");
    EXPECT_EQ(row(screen(), 3), std::string(39, ' ') + " 0");
    EXPECT_EQ(row(screen(), 4), std::string(39, ' ') + " 4");
    for (int r = 21; r <= 25; ++r) {
        EXPECT_TRUE(blank(screen(), r)) << dump(screen());
    }
}

TEST_F(TypedStart, FewerThanTwoNonZeroShowsTheMessageOnAnEmptyScreen) {
    start_with(2);
    // Only the 7 is non-zero, one fewer than required. The attempt fails after its last number,
    // with one beep, and the loop below checks that the two values drawn in rows 2 and 3 are gone
    // again.
    answer_line("0");
    answer_line("7");
    EXPECT_THROW(typed_start(context), ScriptExhausted);
    EXPECT_EQ(bells(), 1);
    EXPECT_EQ(row(screen(), 21), too_few_message);
    EXPECT_EQ(row(screen(), 22), "AriumOs 1 ( ApO 0 mExri 99 ) ?");
    for (int r = 1; r <= 25; ++r) {
        if (r != 21 && r != 22) {
            EXPECT_TRUE(blank(screen(), r)) << dump(screen());
        }
    }
}

TEST_F(TypedStart, TheMessageStaysUntilTheFirstNumberOfTheNewAttempt) {
    start_with(2);
    answer_line("0");
    answer_line("7");
    // The accepted 3 starts the second attempt: it removes the message from row 21 and is drawn in
    // row 2, while row 3 no longer shows the 7 of the failed attempt.
    answer_line("3");
    EXPECT_THROW(typed_start(context), ScriptExhausted);
    EXPECT_TRUE(blank(screen(), 21));
    EXPECT_EQ(text_at(screen(), 2, 40, 2), " 3");
    EXPECT_TRUE(blank(screen(), 3));
    EXPECT_EQ(row(screen(), 22), "AriumOs 2 ( ApO 0 mExri 99 ) ?");
}

// Two attempts with 0 and 7 fail before 1 and 1 succeed. If the count of non-zero values ran on,
// the second attempt would reach two and be accepted wrongly, and the final sum would not be 2.
TEST_F(TypedStart, EachAttemptCountsItsOwnValues) {
    start_with(2);
    answer_line("0");
    answer_line("7");
    answer_line("0");
    answer_line("7");
    answer_line("1");
    answer_line("1");
    typed_start(context);
    EXPECT_EQ(bells(), 2);
    EXPECT_EQ(state.start_value[1], 1);
    EXPECT_EQ(state.start_value[2], 1);
    EXPECT_EQ(state.start.sum, 2);
    EXPECT_EQ(state.start.nonzero_count, 2);
    EXPECT_EQ(state.start.above_one_count, 0);
    EXPECT_EQ(state.start.max, 1);
    EXPECT_EQ(state.start.nim_sum, 0);
    EXPECT_EQ(text_at(screen(), 2, 40, 2), " 1");
    EXPECT_EQ(text_at(screen(), 3, 40, 2), " 1");
    EXPECT_TRUE(blank(screen(), 21));
}

class DrawnStart : public DialogueTest {
protected:
    void draw(int strength, int count, double seed) {
        state.clear_collection();
        state.clear_start_statistics();
        state.strength = static_cast<std::int16_t>(strength);
        state.number_count = static_cast<std::int16_t>(count);
        // Seeding comes directly before the drawing, so the values depend only on the seed, the
        // strength and the count.
        console.seed_random(seed);
        drawn_start(context);
    }
};

// A seed whose first draw is exactly r, for r a multiple of 1/2^31: the state before
// the draw is solved from the generator's step and read back as a single-precision
// number, the form in which a seed becomes the state.
double seed_giving_first_draw(double r) {
    // This is the new state without its lowest bit. For r = 0.25 it is 536870912, so the new state
    // is 1073741824 or one more.
    const auto half_state = static_cast<std::uint32_t>(r * 2147483648.0);
    constexpr std::uint32_t multiplier = 134775813u;
    // The unsigned arithmetic wraps modulo 2^32, as the inverse requires. An odd number is its own
    // inverse modulo 8, so three bits are right at the start; the steps give 6, 12, 24 and 48,
    // more than the 32 needed.
    std::uint32_t inverse = multiplier;  // Newton's step doubles the correct low bits
    for (int k = 0; k < 5; ++k) {
        inverse *= 2u - multiplier * inverse;
    }
    for (std::uint32_t low_bit : {0u, 1u}) {
        const std::uint32_t next_state = half_state * 2u + low_bit;
        // This undoes a step that multiplies by the constant and adds 1: first subtract the 1,
        // then multiply by the inverse.
        const std::uint32_t state = (next_state - 1u) * inverse;
        // Some bit patterns are an infinity or not a number and cannot serve as a seed. The other
        // low bit then gives a different state to try.
        const float seed = std::bit_cast<float>(state);
        if (std::isfinite(seed)) {
            return seed;
        }
    }
    // An ASSERT macro returns without a value and cannot be used in a function returning double,
    // so the failure is recorded and 0 returned.
    ADD_FAILURE() << "no finite seed gives " << r;
    return 0;
}

TEST_F(DrawnStart, ValuesStayInTheRangeOfTheStrength) {
    struct Case {
        int strength, span, highest;
    };
    // The highest value is the span plus 1, since a draw is span * r + 1 rounded: a span of 6
    // gives 1 to 7.
    for (const Case c : {Case{1, 6, 7}, Case{2, 14, 15}, Case{3, 98, 99}}) {
        std::map<int, int> seen;
        for (int seed = 1; seed <= 600; ++seed) {
            draw(c.strength, 18, seed);
            ASSERT_EQ(state.draw_span, c.span);
            for (int i = 1; i <= 18; ++i) {
                const int v = state.start_value[i];
                ASSERT_GE(v, 1) << "strength " << c.strength << ", seed " << seed;
                ASSERT_LE(v, c.highest) << "strength " << c.strength << ", seed " << seed;
                ++seen[v];
            }
            // The smallest drawn value is 1, so a drawn collection has no zeros and all 18 numbers
            // count.
            ASSERT_EQ(state.start.nonzero_count, 18);
        }
        // Rounding rather than truncation: the highest value comes up too.
        EXPECT_EQ(static_cast<int>(seen.size()), c.highest) << "strength " << c.strength;
    }
}

TEST_F(DrawnStart, EndValuesComeUpHalfAsOften) {
    std::map<int, int> seen;
    for (int seed = 1; seed <= 2000; ++seed) {
        draw(1, 18, seed);
        for (int i = 1; i <= 18; ++i) {
            ++seen[state.start_value[i]];
        }
    }
    const double total = 2000.0 * 18;
    // With 6 * r + 1 rounded, 1 comes only from r up to 1/12 and 7 only from r above 11/12. The
    // values between each cover a width of 1/6.
    for (int v : {1, 7}) {
        EXPECT_NEAR(seen[v] / total, 1.0 / 12, 0.01) << "value " << v;
    }
    for (int v = 2; v <= 6; ++v) {
        EXPECT_NEAR(seen[v] / total, 1.0 / 6, 0.01) << "value " << v;
    }
}

TEST_F(DrawnStart, AHalfGoesToTheEvenNeighbour) {
    struct Case {
        double r;
        int value;  // 6 * r + 1 is 2.5 or 5.5
    };
    // Both cases are needed: 2.5 must go down to 2 and 5.5 up to 6. Rounding halves up would give
    // 3 for the first, and cutting off the fraction would give 5 for the second.
    for (const Case c : {Case{0.25, 2}, Case{0.75, 6}}) {
        const double seed = seed_giving_first_draw(c.r);
        RandomGenerator check;
        check.seed(seed);
        // This confirms the solved seed first, so that a wrong seed is not mistaken for wrong
        // rounding.
        ASSERT_EQ(check.next_unit(), c.r);
        draw(1, 2, seed);
        EXPECT_EQ(state.start_value[1], c.value) << "r = " << c.r;
    }
}

TEST_F(DrawnStart, OneDrawPerNumberAndNothingShown) {
    draw(2, 5, 361);
    RandomGenerator reference;
    reference.seed(361);
    for (int k = 0; k < 5; ++k) {
        reference.next_unit();
    }
    // Both generators have made five draws, so their sixth must agree. An extra or a missing draw
    // in the program would shift the sequence.
    EXPECT_EQ(console.random_unit(), reference.next_unit());
    for (int r = 1; r <= 25; ++r) {
        EXPECT_TRUE(blank(screen(), r)) << dump(screen());
    }
    EXPECT_EQ(bells(), 0);
}

TEST_F(DrawnStart, StartStatisticsMatchTheDrawnValues) {
    for (int seed : {1, 2, 361, 10444, 31330}) {
        draw(3, 11, seed);
        // The statistics are worked out again from the stored values, apart from the code under
        // test.
        int sum = 0, above_one = 0, max = 0, nim_sum = 0;
        for (int i = 1; i <= 11; ++i) {
            const int v = state.start_value[i];
            sum += v;
            above_one += v > 1;
            max = std::max(max, v);
            nim_sum ^= v;
        }
        EXPECT_EQ(state.start.sum, sum) << "seed " << seed;
        EXPECT_EQ(state.start.nonzero_count, 11) << "seed " << seed;
        EXPECT_EQ(state.start.above_one_count, above_one) << "seed " << seed;
        EXPECT_EQ(state.start.max, max) << "seed " << seed;
        EXPECT_EQ(state.start.nim_sum, nim_sum) << "seed " << seed;
        // Number 12 is the first one past the count of 11 and must stay 0.
        EXPECT_EQ(state.start_value[12], 0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace morvelis::testing
