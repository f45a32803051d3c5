// SPDX-License-Identifier: MIT
// The title screen, the help pages and the start menu of the built game, in a terminal.
#include <gtest/gtest.h>

#include <string>

#include "front_player.hpp"

namespace morvelis::e2e {
namespace {

// Takes the glyph as a string because a box-drawing character is several bytes in UTF-8 and does
// not fit a char: 36 times "═" is 36 columns but 108 bytes.
std::string repeated(std::string_view glyph, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += glyph;
    return out;
}

// The box is 38 columns wide, 20 to 57: two sides around 14 + 8 + 14 = 36, the same 36 as the "═"
// of its top and bottom edges.
const std::string title_row_8 = FrontPlayer::at_column(
    20, "║" + std::string(14, ' ') + "MORVELIS" + std::string(14, ' ') + "║");
const std::string page_1_row_1 = FrontPlayer::at_column(67, "SelIda  1/4");
const std::string start_menu_row_14 = FrontPlayer::at_column(6, "PatHste ENTER gia to paixnIdi");
// 65 columns long. The blank the game leaves before the answer is not part of it, as trailing
// blanks are dropped from a row that is read.
const std::string companion_prompt = "         h'1 ENTER gia to prOgramma anAlyshs opoiasdHpote uEshs ?";

class FrontScreensInATerminal : public FrontPlayer {};

TEST_F(FrontScreensInATerminal, TitleScreenShowsItsBoxInDoubleLinesAndItsTextsInLatinLetters) {
    start();
    ASSERT_TRUE(wait_for_row(8, title_row_8)) << pane().capture();

    // Entry r - 1 is row r. The empty entries are checked too, so stray text on a blank row fails
    // the test.
    const std::string expected[25] = {
        "GREEK LANGUAGE",
        "",
        at_column(16, "ELLHNIKo ALFaBHTO:  abgdezhuiklmnjoprstyfxcv"),
        at_column(36, "ABGDEZHUIKLMNJOPRSTYFXCV"),
        "",
        "",
        at_column(20, "╔" + repeated("═", 36) + "╗"),
        title_row_8,
        at_column(20, "╚" + repeated("═", 36) + "╝"),
        "",
        "",
        "",
        "",
        "",
        "MORVELIS  -  to paixnIdi toy Nim  -  ekdosh 1.0",
        "",
        "",
        "",
        "",
        at_column(25, "Gia odhgIes patHste <ENTER>."),
        "",
        at_column(17, "Gia eIsodo sto paixnIdi patHste Allo koympI."),
        "",
        "",
        "",
    };
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), expected[r - 1]) << "row " << r;
    EXPECT_FALSE(cursor_shown());
}

TEST_F(FrontScreensInATerminal, EnterOpensThePagesWhichTurnForwardAndBackToTheStartMenu) {
    start();
    ASSERT_TRUE(wait_for_row(8, title_row_8)) << pane().capture();
    // Enter is the title's key for the help pages; the last test leaves the title with another key
    // and lands on the start menu directly.
    pane().send_keys({"Enter"});
    ASSERT_TRUE(wait_for_row(1, page_1_row_1)) << pane().capture();
    EXPECT_EQ(row(23), at_column(19, "Gia thn epOmenh selIda patHste Ena koympI."));
    EXPECT_EQ(row(4), "AfethrIa toy paixnidioY eInai mia syllogH fysikVn ariumVn apO toys opoIoys");

    // "-" on the first page turns forward like any other key.
    pane().send_text("-");
    ASSERT_TRUE(wait_for_row(1, at_column(67, "SelIda  2/4"))) << pane().capture();
    EXPECT_EQ(row(22), at_column(19, "Gia thn prohgoYmenh selIda         patHste -"));

    // A cursor key reaches the game as an escape sequence of several bytes. It must count as one
    // key and turn one page, from 2 to 3.
    pane().send_keys({"Right"});
    ASSERT_TRUE(wait_for_row(1, at_column(67, "SelIda  3/4"))) << pane().capture();
    EXPECT_EQ(row(7), at_column(7, "│") + std::string(19, ' ') + "GYrv sto 1963 se mia Gallikh tainIa");
    EXPECT_EQ(row(13), "│ │ │ │ │ │ │     (AkOmh kai Ola ta spIrta ths seirAs). O paIkths poy ua");

    pane().send_keys({"x"});
    ASSERT_TRUE(wait_for_row(1, at_column(67, "SelIda  4/4"))) << pane().capture();
    // The last page has no next one, so its hints differ: any key but "-" leads on to the game,
    // and row 23, where page 1 has its hint, stays blank.
    EXPECT_EQ(row(21), at_column(19, "Gia thn prohgoYmenh selIda          patHste -"));
    EXPECT_EQ(row(22), at_column(19, "Gia eIsodo sto paixnIdi patHste Allo koympI."));
    EXPECT_EQ(row(23), "");

    // Each page number is awaited before the next "-", so every key is answered by the page it was
    // meant for. The loop stops at page 1, where "-" would turn forward again.
    for (int page : {3, 2, 1}) {
        pane().send_text("-");
        ASSERT_TRUE(wait_for_row(1, at_column(67, "SelIda  " + std::to_string(page) + "/4")))
            << pane().capture();
    }
    // Page 1 drawn afresh over page 2: nothing of it is left.
    EXPECT_EQ(row(22), "paIjei teleytaIos.");

    for (int page : {2, 3, 4}) {
        pane().send_keys({"Space"});
        ASSERT_TRUE(wait_for_row(1, at_column(67, "SelIda  " + std::to_string(page) + "/4")))
            << pane().capture();
    }
    // From page 4 a function key, also a sequence of several bytes, leaves the pages. Row 1 is
    // blank afterwards because the page number went with the old screen.
    pane().send_keys({"F1"});
    ASSERT_TRUE(wait_for_row(14, start_menu_row_14)) << pane().capture();
    EXPECT_EQ(row(1), "");
}

TEST_F(FrontScreensInATerminal, StartMenuAsksOnRow15AndAnyAnswerButOneStartsTheSetup) {
    start();
    ASSERT_TRUE(wait_for_row(8, title_row_8)) << pane().capture();
    // Up is a multi-byte key as well: bytes left over from it would show up in the menu's answer,
    // which the cursor checks below would notice.
    pane().send_keys({"Up"});
    ASSERT_TRUE(wait_for_row(15, companion_prompt)) << pane().capture();

    EXPECT_EQ(row(10),
              at_column(6, "Gia termatismO toy progrAmmatos opoiadHpote stigmH patHste Ctrl + Break"));
    EXPECT_EQ(row(11), at_column(6, "kai metA opoiodHpote koympI."));
    EXPECT_EQ(row(12), "");
    EXPECT_EQ(row(13), "");
    EXPECT_EQ(row(14), start_menu_row_14);
    for (int r : {1, 9, 16, 25}) EXPECT_EQ(row(r), "") << "row " << r;
    // The title screen's key was not typed into the answer.
    EXPECT_TRUE(cursor_shown());
    EXPECT_EQ(cursor_row(), 15);
    // The prompt fills columns 1 to 65 and a blank follows in 66, so an answer still empty leaves
    // the cursor at 67.
    EXPECT_EQ(cursor_column(), 67);

    // "01" equals 1 as a number but is not the text "1". Reaching the setup's question shows that
    // it does not choose the analyser.
    pane().send_text("01");
    ASSERT_TRUE(wait_for_row(15, companion_prompt + " 01")) << pane().capture();
    pane().send_keys({"Enter"});
    ASSERT_TRUE(wait_for_row(21, "An uElete, o paIkths poy ua antikatastHsei ton teleytaIo ariumO:"))
        << pane().capture();
    // The menu stood on rows 10 to 15, so blank rows above the question show that the setup
    // cleared it.
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(row(r), "") << "row " << r;
}

}  // namespace
}  // namespace morvelis::e2e
