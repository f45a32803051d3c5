// SPDX-License-Identifier: MIT
// The option questions, played on the headless console.
#include "game/setup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue_fixture.hpp"

namespace morvelis::testing {
namespace {

// These texts are compared with whole screen rows, letter by letter, so a change to a question's
// wording or spacing has to be made here too.
const std::string variant_question = "An uElete, o paIkths poy ua antikatastHsei ton teleytaIo ariumO:";
const std::string count_question = "POsoys ariumoYs uElete na periExei h syllogH afethrIas;";
const std::string start_kind_question = "An uElete to paixnIdi na arxIsei apO tyxaIa afethrIa, patHste 1";

using RunSetup = DialogueTest;

TEST_F(RunSetup, FillsTheOptionsAndLeavesTheScreenBlank) {
    // The answers follow the order of the questions: variant, strength, count, kind of start. Only
    // the count is a line ended by Enter; the others are single keys.
    answer("2");
    answer("3");
    answer_line("12");
    answer("2");
    EXPECT_EQ(run_setup(context), StartKind::typed);
    EXPECT_EQ(state.variant, Variant::last_wins);
    EXPECT_EQ(state.strength, 3);
    // No question asks for this value; it follows from strength 3.
    EXPECT_EQ(state.perfect_play_ceiling, 99);
    EXPECT_EQ(state.number_count, 12);
    EXPECT_EQ(bells(), 0);
    for (int r = 1; r <= 25; ++r) {
        EXPECT_TRUE(blank(screen(), r)) << dump(screen());
    }
    EXPECT_EQ(screen().cursor_row(), 24);
    EXPECT_EQ(screen().cursor_column(), 1);
}

TEST_F(RunSetup, KeysTypedAheadAnswerTheQuestionsInTurn) {
    // The first string serves two questions: 1 picks the variant and 2 the strength. The count
    // then takes 5 up to Enter and the last 1 picks the drawn start. Emptying the keyboard buffer
    // between questions would lose these answers.
    platform.type("12");
    platform.type("5\r");
    platform.type("1");
    EXPECT_EQ(run_setup(context), StartKind::drawn);
    EXPECT_EQ(state.variant, Variant::last_loses);
    EXPECT_EQ(state.strength, 2);
    EXPECT_EQ(state.number_count, 5);
    EXPECT_EQ(platform.seconds(), 0.0);
}

TEST_F(RunSetup, ClearsTheCollectionAndTheStartStatistics) {
    // Leftovers of an earlier game are planted in both arrays and in the start statistics. Entry
    // 18 lies beyond the count of 3 chosen below, so clearing only the chosen numbers would not be
    // enough.
    state.start_value[3] = 9;
    state.current_value[18] = 4;
    state.start.sum = 30;
    state.start.nonzero_count = 5;
    state.start.above_one_count = 4;
    state.start.max = 9;
    platform.type("11");
    platform.type("3\r1");
    run_setup(context);
    EXPECT_EQ(state.start_value[3], 0);
    EXPECT_EQ(state.current_value[18], 0);
    EXPECT_EQ(state.start.sum, 0);
    EXPECT_EQ(state.start.nonzero_count, 0);
    EXPECT_EQ(state.start.above_one_count, 0);
    EXPECT_EQ(state.start.max, 0);
}

TEST_F(RunSetup, VariantQuestionOnRows21To23) {
    // With nothing typed, the setup stops at its first question and the exception leaves that
    // question on the screen to be read.
    EXPECT_THROW(run_setup(context), ScriptExhausted);
    EXPECT_EQ(row(screen(), 21), variant_question);
    EXPECT_EQ(row(screen(), 22), "NA XaNEI,    PAThSTE 1");
    EXPECT_EQ(row(screen(), 23), "NA KERDiZEI, PAThSTE 2");
    EXPECT_TRUE(blank(screen(), 24));
}

TEST_F(RunSetup, VariantThreeBeepsAndAsksAgainInThePlace) {
    answer("3");
    EXPECT_THROW(run_setup(context), ScriptExhausted);
    EXPECT_EQ(bells(), 1);
    EXPECT_EQ(row(screen(), 21), variant_question);
    EXPECT_EQ(row(screen(), 22), "NA XaNEI,    PAThSTE 1");
    EXPECT_EQ(row(screen(), 23), "NA KERDiZEI, PAThSTE 2");
    for (int r = 1; r <= 25; ++r) {
        // The rows outside the area must stay blank, so the repeated question neither scrolls the
        // screen nor appears a second time lower down.
        if (r < 21 || r > 23) {
            EXPECT_TRUE(blank(screen(), r)) << dump(screen());
        }
    }
}

TEST_F(RunSetup, VariantAnswers) {
    answer("3");
    answer_extended(scan::f1);
    answer("0");
    answer("1");
    answer("1");
    answer_line("2");
    answer("1");
    run_setup(context);
    EXPECT_EQ(state.variant, Variant::last_loses);
    EXPECT_EQ(bells(), 3);
}

TEST_F(RunSetup, StrengthSetsTheCeiling) {
    struct Case {
        std::string key;
        int strength, ceiling;
    };
    for (const Case& c : {Case{"1", 1, 3}, Case{"2", 2, 7}, Case{"3", 3, 99}}) {
        HeadlessPlatform p;
        Console con{p};
        GameState g;
        Context ctx{con, g};
        // For key 3 the text is 234, Enter, 1: variant 2, strength 3, count 4, start 1. The state
        // is new for each case, so a ceiling cannot be carried over from the case before.
        p.type("2" + c.key + "4\r1");
        run_setup(ctx);
        EXPECT_EQ(g.strength, c.strength) << "key " << c.key;
        EXPECT_EQ(g.perfect_play_ceiling, c.ceiling) << "key " << c.key;
    }
}

TEST_F(RunSetup, StrengthQuestionShowsItsThreeLines) {
    answer("2");
    EXPECT_THROW(run_setup(context), ScriptExhausted);
    EXPECT_EQ(row(screen(), 21), "Gia xamhlH stAumh, patHste 1");
    EXPECT_EQ(row(screen(), 22), "Gia mesaIa,        patHste 2");
    EXPECT_EQ(row(screen(), 23), "Gia ychlH,         patHste 3");
}

TEST_F(RunSetup, CountQuestionShowsTheRangeAndTheTypedText) {
    answer("1");
    answer("1");
    answer("1");
    answer("2");
    EXPECT_THROW(run_setup(context), ScriptExhausted);
    EXPECT_EQ(row(screen(), 21), count_question);
    EXPECT_EQ(row(screen(), 22), "ApO 2 mExri 18? 12");
    EXPECT_TRUE(blank(screen(), 23));
    EXPECT_TRUE(screen().cursor_visible());
}

TEST_F(RunSetup, CountAcceptsTwoToEighteenAfterRounding) {
    struct Case {
        std::string line;
        int count;  // 0: refused
    };
    // The value is rounded before the range is checked, and a half goes to the even neighbour: 1.5
    // becomes 2 and 18.5 becomes 18, both accepted, while 18.6 becomes 19 and is refused. Text
    // without a number counts as 0 and is refused too.
    const std::vector<Case> cases = {
        {"2", 2},   {"18", 18},   {"2.5", 2},  {"1.5", 2},  {"18.5", 18}, {"  7", 7},
        {"9,3", 9}, {"&H0A", 10}, {"18.6", 0}, {"19", 0},   {"1", 0},     {"0", 0},
        {"-5", 0},  {"abc", 0},   {"", 0},     {"1E10", 0}, {"-1E10", 0},
    };
    for (const Case& c : cases) {
        HeadlessPlatform p;
        Console con{p};
        GameState g;
        Context ctx{con, g};
        const bool refused = c.count == 0;
        p.type("11");
        p.at(1.0);
        p.type(c.line);
        p.press_enter();
        // The second line is typed only after a refusal. For an accepted count it would go to the
        // start question instead and spoil the count of beeps.
        if (refused) {
            p.at(2.0);
            p.type("4\r");
        }
        p.at(3.0);
        p.type("1");
        run_setup(ctx);
        EXPECT_EQ(g.number_count, refused ? 4 : c.count) << '"' << c.line << '"';
        EXPECT_EQ(p.bells().size(), refused ? 1u : 0u) << '"' << c.line << '"';
    }
}

TEST_F(RunSetup, RefusedCountAsksAgainFromItsFirstLine) {
    answer("1");
    answer("1");
    answer_line("19");
    // Without Enter the second attempt stays open. The row must then end in 5 alone, which shows
    // that the refused 19 was erased before the question came back.
    answer("5");
    EXPECT_THROW(run_setup(context), ScriptExhausted);
    EXPECT_EQ(bells(), 1);
    EXPECT_EQ(row(screen(), 21), count_question);
    EXPECT_EQ(row(screen(), 22), "ApO 2 mExri 18? 5");
    EXPECT_TRUE(blank(screen(), 23));
    EXPECT_TRUE(blank(screen(), 24));
}

TEST_F(RunSetup, StartKindQuestionEndsBothLinesInColumn63) {
    answer("1");
    answer("1");
    answer_line("3");
    EXPECT_THROW(run_setup(context), ScriptExhausted);
    EXPECT_EQ(row(screen(), 21), start_kind_question);
    // The 47 blanks and the 16 characters of the text add up to 63, so both lines end in the same
    // column.
    EXPECT_EQ(row(screen(), 22), std::string(47, ' ') + "AlliVs patHste 2");
    EXPECT_EQ(row(screen(), 21).size(), 63u);
    EXPECT_EQ(row(screen(), 22).size(), 63u);
}

TEST_F(RunSetup, StartKindThreeBeepsAndAsksAgain) {
    answer("1");
    answer("1");
    answer_line("3");
    // The digit 3 and the arrow key are both refused, which gives the two beeps, and the question
    // must stand unchanged afterwards.
    answer("3");
    answer_extended(scan::left);
    EXPECT_THROW(run_setup(context), ScriptExhausted);
    EXPECT_EQ(bells(), 2);
    EXPECT_EQ(row(screen(), 21), start_kind_question);
    EXPECT_EQ(row(screen(), 22), std::string(47, ' ') + "AlliVs patHste 2");
    EXPECT_TRUE(blank(screen(), 23));
}

TEST_F(RunSetup, StartKindAnswers) {
    for (const auto& [key, kind] : {std::pair{"1", StartKind::drawn}, {"2", StartKind::typed}}) {
        HeadlessPlatform p;
        Console con{p};
        GameState g;
        Context ctx{con, g};
        p.type("11");
        p.type("3\r");
        p.at(1.0);
        // The 3 is refused first, so each case expects one beep, and the key typed a second later
        // decides the result.
        p.type("3");
        p.at(2.0);
        p.type(key);
        EXPECT_EQ(run_setup(ctx), kind) << "key " << key;
        EXPECT_EQ(p.bells().size(), 1u) << "key " << key;
    }
}

}  // namespace
}  // namespace morvelis::testing
