// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "screens/expected_screens.hpp"
#include "screens/front_screens.hpp"
#include "screens/front_session.hpp"
#include "support/line_room.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

TEST(StartMenu, ShowsHowToEndAndAsksForTheChoiceOnRow15) {
    FrontSession session;
    // With no keys in the script, the run stops at the menu's question.
    ASSERT_EQ(session.run(show_start_menu).end, RunEnd::idle);
    const Screen& screen = session.screen();
    EXPECT_EQ(differences(screen, expected_start_menu()), "");
    EXPECT_EQ(text_at(screen, 15, 10, 3), "h'1");
    // The comparison of whole rows drops trailing blanks, so the blank after the question mark
    // needs its own check.
    EXPECT_EQ(text_at(screen, 15, 65, 2), "? ");
    // The line is being typed: the cursor shows where the answer goes.
    EXPECT_TRUE(screen.cursor_visible());
    EXPECT_EQ(screen.cursor_row(), 15);
    // The prompt fills columns 1 to 64 and "? " columns 65 and 66, so the answer starts at 67.
    EXPECT_EQ(screen.cursor_column(), 67);
}

TEST(StartMenu, OnlyTheItemOneHandsOverToTheCompanionAndEverythingElseStartsTheGame) {
    struct Case {
        std::string typed;
        bool hands_over;
    };
    // The answer is read as an input item and compared as text. Leading blanks, enclosing quotes
    // and anything after a comma do not count, but a trailing blank does, and "01" or "1.0" is not
    // "1" although the number is equal.
    const Case cases[] = {
        {"1", true},    {"  1", true}, {"1,x", true}, {"\"1\"", true}, {"1 ", false},     {"01", false},
        {"1.0", false}, {"", false},   {"2", false},  {"x", false},    {"\"1 \"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        FrontSession session;
        // Makes the hand-over succeed; by default the headless platform finds no file and the run
        // would end in the error tested below.
        session.platform.set_hand_over_result(std::nullopt);
        session.type_keys_apart({c.typed + "\r"});
        const RunResult result = session.run(show_start_menu);
        const Screen& screen = session.screen();
        if (c.hands_over) {
            ASSERT_EQ(result.end, RunEnd::handed_over);
            EXPECT_EQ(result.handed_over_to, "volkara.chn");
            EXPECT_EQ(session.platform.hand_overs(), std::vector<std::string>{"volkara.chn"});
            // The companion takes over the screen as the menu left it.
            EXPECT_EQ(row(screen, 15), companion_prompt + "? " + c.typed);
            EXPECT_EQ(row(screen, 10), expected_start_menu()[9]);
            EXPECT_FALSE(screen.cursor_visible());
            // Enter has ended the answer row, so the cursor waits at the start of the next one.
            EXPECT_EQ(screen.cursor_row(), 16);
            EXPECT_EQ(screen.cursor_column(), 1);
        } else {
            ASSERT_EQ(result.end, RunEnd::idle);
            EXPECT_TRUE(session.platform.hand_overs().empty());
            // This name requires rows 1 to 20 to be blank, so the menu must be gone before the
            // first question is asked.
            EXPECT_EQ(front_screen_name(screen), "setup") << dump(screen);
            // Any other answer is accepted silently: no beep and no second asking.
            EXPECT_TRUE(session.platform.bells().empty());
        }
    }
}

TEST(StartMenu, AMissingCompanionEndsWithError53BelowTheMenu) {
    FrontSession session;  // the headless hand-over finds no file
    session.type_keys_apart({"1\r"});
    const RunResult result = session.run(show_start_menu);
    ASSERT_EQ(result.end, RunEnd::program_ended);
    EXPECT_TRUE(result.ended_by(EndReason::error_report));
    const Screen& screen = session.screen();
    // The attempt is recorded even though it fails, which shows that the error comes from the
    // hand-over itself.
    EXPECT_EQ(session.platform.hand_overs(), std::vector<std::string>{"volkara.chn"});
    for (int r = 1; r <= 14; ++r) EXPECT_EQ(row(screen, r), expected_start_menu()[r - 1]) << "row " << r;
    EXPECT_EQ(row(screen, 15), companion_prompt + "? 1");
    // Enter left the cursor on row 16; the report leaves that row empty and starts on row 17.
    EXPECT_TRUE(blank(screen, 16));
    // Only the fixed start of the message is compared; what follows "pgm-ctr: " is left open.
    EXPECT_TRUE(row(screen, 17).starts_with("Error 53  at pgm-ctr: ")) << dump(screen);
}

// The "1" is typed at second 1, the break comes at 2 and Enter not before 10. Ending before second
// 10 shows that the break did not wait for the line to be finished, and the empty hand-over list
// that the half-typed "1" was not acted on.
TEST(StartMenu, BreakWhileTheLineIsTypedEndsTheProgramAtOnce) {
    FrontSession session;
    session.platform.at(1);
    session.platform.type("1");
    session.platform.at(2);
    session.platform.press_break();
    session.platform.at(10);
    session.platform.press_enter();
    const RunResult result = session.run(show_start_menu);
    ASSERT_EQ(result.end, RunEnd::program_ended);
    EXPECT_TRUE(result.ended_by(EndReason::stop_request));
    EXPECT_LT(session.platform.seconds(), 10);
    EXPECT_TRUE(session.platform.hand_overs().empty());
}

TEST(StartMenu, WhatIsTypedAtTheChoiceKeepsToTheLine) {
    // The game's answer: its first question comes on a cleared screen.
    expect_line_keeps_to_itself(
        [](Console& console) {
            GameState state;
            Context context{console, state};
            show_start_menu(context);
        },
        {}, "2");
}

}  // namespace
}  // namespace morvelis::testing
