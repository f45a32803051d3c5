// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/shell.hpp"
#include "screens/expected_screens.hpp"
#include "screens/front_screens.hpp"
#include "screens/front_session.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

using Names = std::vector<std::string>;

// Runs the title screen in scripted sessions and checks its picture, the screen each key leads to,
// and how a break ends it. A session whose keys are used up ends as idle at the next wait, which
// leaves the waiting screen there to be inspected. The tests therefore assert how the run ended
// before they read the screen or the list of screens shown.
TEST(TitleScreen, ShowsEveryRowAtItsColumnInNormalColoursWithTheCursorHidden) {
    FrontSession session;
    ASSERT_EQ(session.run(show_title_screen).end, RunEnd::idle);
    const Screen& screen = session.screen();
    EXPECT_EQ(differences(screen, expected_title_screen()), "");
    for (int r = 1; r <= screen_rows; ++r) {
        for (int c = 1; c <= screen_columns; ++c) {
            // An assertion that stops at the first wrong cell, so that a wrong colour over the
            // whole screen gives one failure and not one for each cell.
            ASSERT_EQ(attribute_at(screen, r, c), normal_attribute) << "row " << r << ", column " << c;
        }
    }
    EXPECT_FALSE(screen.cursor_visible());
    for (int r = 16; r <= 19; ++r) EXPECT_TRUE(blank(screen, r)) << "row " << r;
}

TEST(TitleScreen, DrawsTheTitleInADoubleLinedBoxFromColumn20To57) {
    FrontSession session;
    ASSERT_EQ(session.run(show_title_screen).end, RunEnd::idle);
    const Screen& screen = session.screen();
    // Reads the stored byte of a cell, so the box is checked by its exact character codes and not
    // by a text form of the row.
    auto byte = [&](int r, int c) { return screen.cell(r, c).ch; };

    EXPECT_EQ(byte(7, 20), 0xC9);
    EXPECT_EQ(byte(7, 57), 0xBB);
    EXPECT_EQ(byte(9, 20), 0xC8);
    EXPECT_EQ(byte(9, 57), 0xBC);
    // The corners stand in columns 20 and 57, which leaves 21 to 56 for the horizontal lines.
    for (int c = 21; c <= 56; ++c) {
        EXPECT_EQ(byte(7, c), 0xCD) << "top, column " << c;
        EXPECT_EQ(byte(9, c), 0xCD) << "bottom, column " << c;
    }
    EXPECT_EQ(byte(8, 20), 0xBA);
    EXPECT_EQ(byte(8, 57), 0xBA);
    // The inside of the box is 36 columns wide: 14 blanks, the 8 letters in columns 35 to 42, and
    // 14 blanks again, so the title is centred.
    EXPECT_TRUE(blank(screen, 8, 21, 34));
    EXPECT_EQ(text_at(screen, 8, 35, 8), "MORVELIS");
    EXPECT_TRUE(blank(screen, 8, 43, 56));
    for (int r = 7; r <= 9; ++r) {
        EXPECT_TRUE(blank(screen, r, 1, 19)) << "row " << r;
        EXPECT_TRUE(blank(screen, r, 58, 80)) << "row " << r;
    }
}

TEST(TitleScreen, EnterOpensTheHelpPagesAndEveryOtherKeyTheStartMenu) {
    struct Case {
        std::string key;
        std::string next;
    };
    const Case cases[] = {
        {"\r", "page 1"},
        {"x", "start menu"},
        {" ", "start menu"},
        {"-", "start menu"},
        {"\x1B", "start menu"},
        {"\n", "start menu"},
        {extended_key(scan::up), "start menu"},
        {extended_key(scan::f1), "start menu"},
        // An extended key whose scan code is the byte of Enter is still an extended key.
        {extended_key(13), "start menu"},
    };
    for (const Case& c : cases) {
        // Keys are named by number because several are control characters: Enter shows as "key
        // 13". The cast keeps a byte above 127 from showing as negative.
        SCOPED_TRACE("key " + std::to_string(static_cast<unsigned char>(c.key[0])) +
                     (c.key.size() > 1 ? " " + std::to_string(static_cast<unsigned char>(c.key[1])) : ""));
        FrontSession session;
        session.type_keys_apart({c.key});
        // The key takes the program to the next screen, which then waits with nothing left in the
        // script; that wait is the idle end.
        ASSERT_EQ(session.run(show_title_screen).end, RunEnd::idle);
        // The next screen shows nothing of the key: the start menu's answer is still empty.
        EXPECT_EQ(session.screens_shown(), (Names{"title", c.next}));
        if (c.next == "start menu") {
            EXPECT_EQ(differences(session.screen(), expected_start_menu()), "");
        }
    }
}

TEST(TitleScreen, TakesAKeyTypedDuringStartUpAtOnce) {
    struct Case {
        std::string key;
        std::string next;
    };
    for (const Case& c : {Case{"\r", "page 1"}, Case{"q", "start menu"}}) {
        SCOPED_TRACE(c.next);
        FrontSession session;
        session.platform.type(c.key);  // typed before the program starts
        ASSERT_EQ(session.run(start_program).end, RunEnd::idle);
        // The title screen never waited: the first wait is on the next screen.
        EXPECT_EQ(session.screens_shown(), (Names{c.next}));
        // An exact comparison is sound here: the virtual clock starts at 0 and moves only when the
        // program waits or sleeps.
        EXPECT_EQ(session.platform.seconds(), 0);
    }
}

TEST(TitleScreen, BreakWhileWaitingEndsTheProgramAtTheNextKeyWhichIsNotDelivered) {
    FrontSession session;
    session.platform.at(1);
    session.platform.press_break();
    session.platform.at(5);
    // Enter would open help page 1 if it were delivered, so the list of screens at the end, with
    // "title" alone, shows that it was dropped.
    session.platform.press_enter();

    const RunResult result = session.run(show_title_screen);
    ASSERT_EQ(result.end, RunEnd::program_ended);
    EXPECT_TRUE(result.ended_by(EndReason::stop_request));
    // Nothing happened until the key: the program ended only then, on the title screen.
    EXPECT_GE(session.platform.seconds(), 5);
    EXPECT_EQ(differences(session.screen(), expected_title_screen()), "");
    EXPECT_EQ(session.screens_shown(), (Names{"title"}));
}

}  // namespace
}  // namespace morvelis::testing
