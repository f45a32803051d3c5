// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "screens/expected_screens.hpp"
#include "screens/front_screens.hpp"
#include "screens/front_session.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

using Keys = std::vector<std::string>;
using Names = std::vector<std::string>;

TEST(HelpPages, EachPageShowsEveryRowAtItsColumnAndNothingElse) {
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        FrontSession session;
        // Page n is reached by n - 1 forward keys: none for page 1, three for page 4. The script
        // then runs dry and the run stops idle on the wanted page.
        session.type_keys_apart(Keys(static_cast<std::size_t>(page - 1), "x"));
        ASSERT_EQ(session.run(show_help_pages).end, RunEnd::idle);
        const Screen& screen = session.screen();
        EXPECT_EQ(differences(screen, expected_help_page(page)), "");
        EXPECT_FALSE(screen.cursor_visible());
        for (int r = 1; r <= screen_rows; ++r) {
            for (int c = 1; c <= screen_columns; ++c) {
                // An assertion that ends the test, so a wrongly coloured page reports its first
                // bad cell and not up to 25 x 80 = 2000 of them.
                ASSERT_EQ(attribute_at(screen, r, c), normal_attribute) << "row " << r << ", column " << c;
            }
        }
    }
}

TEST(HelpPages, PageThreeDrawsSixteenMatchesInRowsOfOneThreeFiveAndSeven) {
    FrontSession session;
    session.type_keys_apart({"x", "x"});
    ASSERT_EQ(session.run(show_help_pages).end, RunEnd::idle);
    const Screen& screen = session.screen();
    struct MatchRow {
        int row;
        std::vector<int> columns;
        int text_column;
    };
    // Each row of matches is centred on column 7 with one blank between neighbours. The last
    // number is the column where the explanation beside the row starts.
    const MatchRow figure[] = {
        {7, {7}, 27}, {9, {5, 7, 9}, 19}, {11, {3, 5, 7, 9, 11}, 19}, {13, {1, 3, 5, 7, 9, 11, 13}, 19}};
    int matches = 0;
    for (const MatchRow& m : figure) {
        // Every cell left of the text is checked, so the gaps must really be blank and no match
        // may stand outside its listed columns.
        for (int c = 1; c < m.text_column; ++c) {
            const bool is_match = std::find(m.columns.begin(), m.columns.end(), c) != m.columns.end();
            // Compares the raw code page byte in the cell; the golden page compares the glyph
            // drawn for it.
            EXPECT_EQ(screen.cell(m.row, c).ch, is_match ? 0xB3 : ' ') << "row " << m.row << ", column " << c;
        }
        EXPECT_NE(screen.cell(m.row, m.text_column).ch, ' ') << "row " << m.row;
    }
    // The loop above stops at the text column of four rows. Counting over the whole page also
    // finds a stray match anywhere else; the sum must be 1 + 3 + 5 + 7 = 16.
    for (int r = 1; r <= screen_rows; ++r) {
        for (int c = 1; c <= screen_columns; ++c) matches += screen.cell(r, c).ch == 0xB3;
    }
    EXPECT_EQ(matches, 16);
}

TEST(HelpPages, MinusTurnsBackExceptOnPageOneAndEveryOtherKeyForward) {
    struct Case {
        const char* what;
        Keys keys;
        Names shown;
    };
    // The page the run starts on is listed too, so n keys that each change the screen give n + 1
    // names. For "x", "x", "-" the path is 1, 2, 3 and back to 2.
    const Case cases[] = {
        {"- on page 1", {"-"}, {"page 1", "page 2"}},
        {"- on page 2", {"x", "-"}, {"page 1", "page 2", "page 1"}},
        {"- on page 3", {"x", "x", "-"}, {"page 1", "page 2", "page 3", "page 2"}},
        {"- on page 4", {"x", "x", "x", "-"}, {"page 1", "page 2", "page 3", "page 4", "page 3"}},
        {"other key on page 4", {"x", "x", "x", "x"}, {"page 1", "page 2", "page 3", "page 4", "start menu"}},
        {"Enter turns forward", {"\r", "\r"}, {"page 1", "page 2", "page 3"}},
        {"arrow and function keys turn forward",
         {extended_key(scan::up), extended_key(scan::left), extended_key(scan::f1), extended_key(scan::up)},
         {"page 1", "page 2", "page 3", "page 4", "start menu"}},
        // Alt+X gives byte 0 and scan code 0x2D, the byte of "-": not the key "-".
        {"extended key with the scan code of -", {"x", extended_key(0x2D)}, {"page 1", "page 2", "page 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrontSession session;
        session.type_keys_apart(c.keys);
        // The run must end waiting for a key, also where the last key has led on to the start
        // menu.
        ASSERT_EQ(session.run(show_help_pages).end, RunEnd::idle);
        EXPECT_EQ(session.screens_shown(), c.shown);
    }
}

// Eleven keys give twelve names: Enter leaves the title, three keys reach page 4, three "-" return
// to page 1, and four more pass page 4 to the menu.
TEST(HelpPages, BackFromPageFourToPageOneAndForwardAgainToTheStartMenu) {
    FrontSession session;
    session.type_keys_apart({"\r", "x", "x", "x", "-", "-", "-", "x", "x", "x", "x"});
    ASSERT_EQ(session.run(show_title_screen).end, RunEnd::idle);
    // Every screen is recognised whole, so a page drawn over another without clearing
    // would not be named.
    EXPECT_EQ(session.screens_shown(),
              (Names{"title", "page 1", "page 2", "page 3", "page 4", "page 3", "page 2", "page 1", "page 2",
                     "page 3", "page 4", "start menu"}));
    // The last key turned the page and went no further: the menu's answer is empty.
    EXPECT_EQ(differences(session.screen(), expected_start_menu()), "");
}

TEST(HelpPages, KeysTypedAheadTurnThePagesWithoutWaiting) {
    FrontSession session;
    // All four keys are in the queue before the run starts: 1 to 2, 2 to 3, back to 2, and on to
    // 3.
    session.platform.type("xx-x");
    ASSERT_EQ(session.run(show_help_pages).end, RunEnd::idle);
    // Screens are recorded only when the program waits, so the pages passed through leave no name,
    // and the clock has not moved from 0.
    EXPECT_EQ(session.screens_shown(), (Names{"page 3"}));
    EXPECT_EQ(session.platform.seconds(), 0);
}

}  // namespace
}  // namespace morvelis::testing
