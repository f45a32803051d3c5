// The title screen, the help pages and the start menu of the built game, in a terminal.
#include <gtest/gtest.h>

#include <string>

#include "front_player.hpp"

namespace morvelis::e2e {
namespace {

std::string repeated(std::string_view glyph, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += glyph;
    return out;
}

const std::string title_row_8 = FrontPlayer::at_column(20, "║" + std::string(14, ' ') + "MORVELIS" +
                                                               std::string(14, ' ') + "║");
const std::string page_1_row_1 = FrontPlayer::at_column(67, "SelIda  1/4");
const std::string start_menu_row_14 = FrontPlayer::at_column(6, "PatHste ENTER gia to paixnIdi");
const std::string companion_prompt = "         h'1 ENTER gia to prOgramma anAlyshs opoiasdHpote uEshs ?";

TEST(FrontScreensInATerminal, TitleScreenShowsItsBoxInDoubleLinesAndItsTextsInLatinLetters) {
    FrontPlayer player;
    ASSERT_TRUE(player.wait_for_row(8, title_row_8)) << player.pane().capture();

    const std::string expected[25] = {
        "GREEK LANGUAGE",
        "",
        FrontPlayer::at_column(16, "ELLHNIKo ALFaBHTO:  abgdezhuiklmnjoprstyfxcv"),
        FrontPlayer::at_column(36, "ABGDEZHUIKLMNJOPRSTYFXCV"),
        "",
        "",
        FrontPlayer::at_column(20, "╔" + repeated("═", 36) + "╗"),
        title_row_8,
        FrontPlayer::at_column(20, "╚" + repeated("═", 36) + "╝"),
        "", "", "", "", "",
        "MORVELIS  -  to paixnIdi toy Nim  -  ekdosh 1.0",
        "", "", "", "",
        FrontPlayer::at_column(25, "Gia odhgIes patHste <ENTER>."),
        "",
        FrontPlayer::at_column(17, "Gia eIsodo sto paixnIdi patHste Allo koympI."),
        "", "", "",
    };
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(player.row(r), expected[r - 1]) << "row " << r;
    EXPECT_FALSE(player.cursor_shown());
}

TEST(FrontScreensInATerminal, EnterOpensThePagesWhichTurnForwardAndBackToTheStartMenu) {
    FrontPlayer player;
    ASSERT_TRUE(player.wait_for_row(8, title_row_8)) << player.pane().capture();
    player.pane().send_keys({"Enter"});
    ASSERT_TRUE(player.wait_for_row(1, page_1_row_1)) << player.pane().capture();
    EXPECT_EQ(player.row(23), FrontPlayer::at_column(19, "Gia thn epOmenh selIda patHste Ena koympI."));
    EXPECT_EQ(player.row(4), "AfethrIa toy paixnidioY eInai mia syllogH fysikVn ariumVn apO toys opoIoys");

    // "-" on the first page turns forward like any other key.
    player.pane().send_text("-");
    ASSERT_TRUE(player.wait_for_row(1, FrontPlayer::at_column(67, "SelIda  2/4"))) << player.pane().capture();
    EXPECT_EQ(player.row(22), FrontPlayer::at_column(19, "Gia thn prohgoYmenh selIda         patHste -"));

    player.pane().send_keys({"Right"});
    ASSERT_TRUE(player.wait_for_row(1, FrontPlayer::at_column(67, "SelIda  3/4"))) << player.pane().capture();
    EXPECT_EQ(player.row(7), FrontPlayer::at_column(7, "│") + std::string(19, ' ') +
                                 "GYrv sto 1963 se mia Gallikh tainIa");
    EXPECT_EQ(player.row(13), "│ │ │ │ │ │ │     (AkOmh kai Ola ta spIrta ths seirAs). O paIkths poy ua");

    player.pane().send_keys({"x"});
    ASSERT_TRUE(player.wait_for_row(1, FrontPlayer::at_column(67, "SelIda  4/4"))) << player.pane().capture();
    EXPECT_EQ(player.row(21), FrontPlayer::at_column(19, "Gia thn prohgoYmenh selIda          patHste -"));
    EXPECT_EQ(player.row(22), FrontPlayer::at_column(19, "Gia eIsodo sto paixnIdi patHste Allo koympI."));
    EXPECT_EQ(player.row(23), "");

    for (int page : {3, 2, 1}) {
        player.pane().send_text("-");
        ASSERT_TRUE(player.wait_for_row(1, FrontPlayer::at_column(67, "SelIda  " + std::to_string(page) + "/4")))
            << player.pane().capture();
    }
    // Page 1 drawn afresh over page 2: nothing of it is left.
    EXPECT_EQ(player.row(22), "paIjei teleytaIos.");

    for (int page : {2, 3, 4}) {
        player.pane().send_keys({"Space"});
        ASSERT_TRUE(player.wait_for_row(1, FrontPlayer::at_column(67, "SelIda  " + std::to_string(page) + "/4")))
            << player.pane().capture();
    }
    player.pane().send_keys({"F1"});
    ASSERT_TRUE(player.wait_for_row(14, start_menu_row_14)) << player.pane().capture();
    EXPECT_EQ(player.row(1), "");
}

TEST(FrontScreensInATerminal, StartMenuAsksOnRow15AndAnyAnswerButOneStartsTheSetup) {
    FrontPlayer player;
    ASSERT_TRUE(player.wait_for_row(8, title_row_8)) << player.pane().capture();
    player.pane().send_keys({"Up"});
    ASSERT_TRUE(player.wait_for_row(15, companion_prompt)) << player.pane().capture();

    EXPECT_EQ(player.row(10), FrontPlayer::at_column(
                                  6, "Gia termatismO toy progrAmmatos opoiadHpote stigmH patHste Ctrl + Break"));
    EXPECT_EQ(player.row(11), FrontPlayer::at_column(6, "kai metA opoiodHpote koympI."));
    EXPECT_EQ(player.row(12), "");
    EXPECT_EQ(player.row(13), "");
    EXPECT_EQ(player.row(14), start_menu_row_14);
    for (int r : {1, 9, 16, 25}) EXPECT_EQ(player.row(r), "") << "row " << r;
    // The title screen's key was not typed into the answer.
    EXPECT_TRUE(player.cursor_shown());
    EXPECT_EQ(player.cursor_row(), 15);
    EXPECT_EQ(player.cursor_column(), 67);

    player.pane().send_text("01");
    ASSERT_TRUE(player.wait_for_row(15, companion_prompt + " 01")) << player.pane().capture();
    player.pane().send_keys({"Enter"});
    ASSERT_TRUE(player.wait_for_row(21, "An uElete, o paIkths poy ua antikatastHsei ton teleytaIo ariumO:"))
        << player.pane().capture();
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(player.row(r), "") << "row " << r;
}

}  // namespace
}  // namespace morvelis::e2e
