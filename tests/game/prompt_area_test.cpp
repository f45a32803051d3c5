// SPDX-License-Identifier: MIT
// The prompt area's key routine and clearing, and the board cell of one number, played
// on the headless console.
#include "game/prompt_area.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dialogue_fixture.hpp"

namespace morvelis::testing {
namespace {

using ReadChoiceKey = DialogueTest;

TEST_F(ReadChoiceKey, AcceptsOneTwoAndThree) {
    // All three keys are queued before the first read, so each call must take exactly one key and
    // leave the rest for the calls after it.
    for (const std::string key : {"1", "2", "3"}) {
        answer(key);
    }
    EXPECT_EQ(read_choice_key(console), "1");
    EXPECT_EQ(read_choice_key(console), "2");
    EXPECT_EQ(read_choice_key(console), "3");
    EXPECT_EQ(bells(), 0);
}

TEST_F(ReadChoiceKey, BeepsAtEveryOtherKeyAndKeepsWaiting) {
    // Eight ordinary keys here and four extended ones below make the 12 beeps expected at the end,
    // one for each refusal. The closing 2 is needed to end the wait.
    for (const std::string key : {"0", "4", "9", "a", " ", "\r", "\x1b", "\xe0"}) {
        answer(key);
    }
    answer_extended(scan::left);
    answer_extended(scan::up);
    answer_extended(scan::f1);
    answer_extended(scan::f12);
    answer("2");
    EXPECT_EQ(read_choice_key(console), "2");
    EXPECT_EQ(bells(), 12);
}

// Ten refusals typed at once queue 2.47 s of tones: each rings the bell as its tone
// starts, while the question waits for the next key.
TEST_F(ReadChoiceKey, WrongKeysTypedAtOnceRingOneBellEachAsTheirTonesStart) {
    constexpr MonoTime tone{294'912LL * 1'000'000'000LL / 1'193'180LL};
    platform.type("0456789abc");
    platform.at(5.0);
    platform.type("2");
    EXPECT_EQ(read_choice_key(console), "2");
    std::vector<MonoTime> starts;
    for (int k = 0; k < 10; ++k) starts.push_back(k * tone);
    EXPECT_EQ(platform.bells(), starts);
    ASSERT_EQ(platform.tones().size(), 10u);
    EXPECT_EQ(platform.tones().back().start, 9 * tone);
}

TEST_F(ReadChoiceKey, PrintsNothingWhileWaiting) {
    // The test puts a question on the screen itself, because the key routine is expected to leave
    // the screen alone. Row 21 must read the same after two refused keys and one accepted key, so
    // no key is echoed behind the text.
    console.locate(21, 1);
    console.print_text("question");
    answer("x");
    answer_extended(scan::f1);
    answer("3");
    EXPECT_EQ(read_choice_key(console), "3");
    EXPECT_EQ(row(screen(), 21), "question");
    for (int r = 1; r <= 25; ++r) {
        if (r != 21) {
            EXPECT_TRUE(blank(screen(), r)) << dump(screen());
        }
    }
}

TEST_F(ReadChoiceKey, AKeyTypedAheadAnswersAtOnce) {
    platform.type("2");  // at virtual time 0, before the question
    EXPECT_EQ(read_choice_key(console), "2");
    // The virtual clock still stands at 0, which shows that the call took the waiting key without
    // letting time pass.
    EXPECT_EQ(platform.seconds(), 0.0);
}

TEST_F(ReadChoiceKey, WaitsWithoutEndWhenNoKeyComes) {
    // When the script has no more input, the wait ends in ScriptExhausted instead of hanging the
    // test. Other tests use the same exception to stop a dialogue at an open question and look at
    // the screen.
    EXPECT_THROW(read_choice_key(console), ScriptExhausted);
}

using ClearPromptArea = DialogueTest;

TEST_F(ClearPromptArea, BlanksRows21To23ColumnEightyIncluded) {
    // Rows 20 and 24 are filled as well, as neighbours that must survive. The bar in column 80
    // would stay behind if the clearing stopped at column 79.
    for (int r = 20; r <= 24; ++r) {
        console.locate(r, 1);
        console.print_text(std::string(79, 'x'));
        console.locate(r, 80);
        console.print_text("|");
    }
    clear_prompt_area(console);
    EXPECT_EQ(row(screen(), 20), std::string(79, 'x') + "|");
    // Column 80 too: the echo of a long answer wraps there.
    for (int r = 21; r <= 23; ++r) {
        EXPECT_TRUE(blank(screen(), r, 1, 80)) << "row " << r;
    }
    EXPECT_EQ(row(screen(), 24), std::string(79, 'x') + "|");
    // Clearing also moves the cursor, to the start of the row just below the area. Output printed
    // next without a locate begins there.
    EXPECT_EQ(screen().cursor_row(), 24);
    EXPECT_EQ(screen().cursor_column(), 1);
}

using BoardNumber = DialogueTest;

TEST_F(BoardNumber, RightAlignedInInverseColoursAtColumn40) {
    // Number n belongs in row n + 1, so 4 lands in row 5 and 18 in row 19. The value takes columns
    // 40 and 41, and a single digit gets a blank in front.
    draw_board_number(console, 4, 5);
    draw_board_number(console, 18, 42);
    EXPECT_EQ(text_at(screen(), 5, 40, 2), " 5");
    EXPECT_EQ(text_at(screen(), 19, 40, 2), "42");
    for (int r : {5, 19}) {
        EXPECT_EQ(attribute_at(screen(), r, 40), inverse_attribute) << "row " << r;
        EXPECT_EQ(attribute_at(screen(), r, 41), inverse_attribute) << "row " << r;
        // The cells on both sides keep the normal attribute, so the inverse field is exactly two
        // columns wide.
        EXPECT_EQ(attribute_at(screen(), r, 39), normal_attribute) << "row " << r;
        EXPECT_EQ(attribute_at(screen(), r, 42), normal_attribute) << "row " << r;
        EXPECT_TRUE(blank(screen(), r, 42, 80)) << "row " << r;
    }
    // The drawing must put the normal colours back, or the text printed after it would come out
    // inverse as well.
    EXPECT_EQ(screen().attribute(), normal_attribute);
    EXPECT_EQ(screen().cursor_row(), 20);
    EXPECT_EQ(screen().cursor_column(), 1);
}

TEST_F(BoardNumber, OverwritesTheOldValue) {
    // Going from two digits to one tests the padding: if only the 3 were written in column 41, the
    // old 1 would stay in column 40 and the board would show 13.
    draw_board_number(console, 1, 17);
    draw_board_number(console, 1, 3);
    EXPECT_EQ(row(screen(), 2), std::string(39, ' ') + " 3");
}

constexpr std::string_view two_lines[] = {"first line, patHste 1", "second line, patHste 2"};

TEST(AskOneOrTwo, AnswersOneOrTwoAndRefusesThreeWithABeep) {
    const struct {
        const char* keys;  // each typed a second after the one before
        int answer;
        int bells;
    } cases[] = {
        {"1", 1, 0},
        {"2", 2, 0},
        {"32", 2, 1},
        {"3x31", 1, 3},  // x is refused by the key routine, each 3 by the question
    };
    for (const PromptClearing clearing : {PromptClearing::after_answer, PromptClearing::after_every_key}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.keys) +
                         (clearing == PromptClearing::after_answer ? ", after answer" : ", after every key"));
            // Each case gets its own platform and console, so keys left over and beeps counted in
            // one case cannot reach the next.
            HeadlessPlatform headless;
            Console own{headless};
            double when = 1.0;
            for (const char* key = c.keys; *key != 0; ++key, when += 1.0) {
                headless.at(when);
                headless.type(std::string(1, *key));
            }
            EXPECT_EQ(ask_one_or_two(own, two_lines, clearing), c.answer);
            EXPECT_EQ(static_cast<int>(headless.bells().size()), c.bells);
            // Both ways of clearing must end with the three rows blank; they may differ only in
            // what the screen shows while the question is still open.
            for (int r = 21; r <= 23; ++r) EXPECT_TRUE(blank(own.screen(), r)) << dump(own.screen());
        }
    }
}

// A refused 3 clears the prompt area before its beep only after every key: a beep that
// has to wait for the tones before it shows the screen as it then stands.
TEST(AskOneOrTwo, ClearsBeforeTheRefusalOnlyWhenAskedTo) {
    for (const PromptClearing clearing : {PromptClearing::after_answer, PromptClearing::after_every_key}) {
        HeadlessPlatform headless;
        Console own{headless};
        // 33 refusals at once fill the queue of 32 tones: the last beep waits.
        headless.type(std::string(33, '3') + "1");
        std::vector<std::string> rows_at_frames;
        // The handler has to be set before the question is asked. It stores row 21 at each
        // presented frame, and only the first frame is checked, the one shown while the last
        // refusal waits.
        headless.on_present([&](const Screen& shown, MonoTime) { rows_at_frames.push_back(row(shown, 21)); });
        EXPECT_EQ(ask_one_or_two(own, two_lines, clearing), 1);
        // This must be an assertion that ends the test, since front() on an empty vector is
        // undefined.
        ASSERT_FALSE(rows_at_frames.empty());
        EXPECT_EQ(rows_at_frames.front(), clearing == PromptClearing::after_every_key ? "" : two_lines[0]);
    }
}

TEST(AskNumberInRange, AsksAgainUntilTheNumberLiesInTheRange) {
    // The cases 2 and 18 are the accepted ends of the range, 1 and 19 their refused neighbours. In
    // the last case three lines are refused for different reasons before 4 is taken.
    const struct {
        std::vector<std::string> lines;
        int answer;
    } cases[] = {
        {{"5"}, 5},
        {{"2"}, 2},
        {{"18"}, 18},
        {{"1", "19", "7"}, 7},
        {{"70000", "-3", "abc", "4"}, 4},  // saturated, negative, no number (0)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        HeadlessPlatform headless;
        Console own{headless};
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            headless.at(1.0 + static_cast<double>(i));
            headless.type(c.lines[i]);
            headless.press_enter();
        }
        int asked = 0;
        // The question is passed in as a callable that prints and reads. It must run again after a
        // refusal, so its counter equals the number of typed lines, and the beeps are one fewer
        // because the last line is accepted.
        const std::int16_t value = ask_number_in_range(own, 2, 18, [&] {
            ++asked;
            print_prompt_line(own, "question");
            return own.read_line("");
        });
        EXPECT_EQ(value, c.answer);
        EXPECT_EQ(asked, static_cast<int>(c.lines.size()));
        EXPECT_EQ(static_cast<int>(headless.bells().size()), asked - 1);
        for (int r = 21; r <= 23; ++r) EXPECT_TRUE(blank(own.screen(), r)) << dump(own.screen());
    }
}

}  // namespace
}  // namespace morvelis::testing
