// SPDX-License-Identifier: MIT
// From the front screens to the ends of the built game, in a terminal: a short match to
// the replay menu, the stop request and the missing companion analyser.
#include <gtest/gtest.h>

#include <string>

#include "front_player.hpp"

namespace morvelis::e2e {
namespace {

const std::string title_row_8 = FrontPlayer::at_column(
    20, "║" + std::string(14, ' ') + "MORVELIS" + std::string(14, ' ') + "║");
const std::string companion_prompt = "         h'1 ENTER gia to prOgramma anAlyshs opoiasdHpote uEshs ?";

class FrontToTheEnds : public FrontPlayer {
protected:
    void start_at_title() {
        start();
        ASSERT_TRUE(wait_for_row(8, title_row_8)) << pane().capture();
    }
    void start_at_menu() {
        start_at_title();
        pane().send_keys({"x"});
        ASSERT_TRUE(wait_for_row(15, companion_prompt)) << pane().capture();
    }
};

TEST_F(FrontToTheEnds, AShortMatchFromTheStartMenuReachesTheReplayMenu) {
    start_at_menu();
    pane().send_keys({"Enter"});
    ASSERT_TRUE(pane().wait_for("NA KERDiZEI, PAThSTE 2")) << pane().capture();
    pane().send_keys({"2"});
    ASSERT_TRUE(pane().wait_for("Gia ychlH,         patHste 3")) << pane().capture();
    pane().send_keys({"3"});
    ASSERT_TRUE(wait_for_row(22, "ApO 2 mExri 18?")) << pane().capture();
    pane().send_text("2");
    pane().send_keys({"Enter"});
    ASSERT_TRUE(pane().wait_for("AlliVs patHste 2")) << pane().capture();
    pane().send_keys({"2"});  // typed in
    ASSERT_TRUE(wait_for_row(22, "AriumOs 1 ( ApO 0 mExri 99 ) ?")) << pane().capture();
    pane().send_text("1");
    pane().send_keys({"Enter"});
    ASSERT_TRUE(wait_for_row(22, "AriumOs 2 ( ApO 0 mExri 99 ) ?")) << pane().capture();
    pane().send_text("1");
    pane().send_keys({"Enter"});
    ASSERT_TRUE(pane().wait_for("Gia na paIjei prVtos o paIkths patHste 1")) << pane().capture();
    EXPECT_TRUE(row(1).starts_with(at_column(20, "O paIkths poy ua paIjei teleytaIos KERDiZEI")))
        << pane().capture();
    EXPECT_EQ(row(4), "MORVELIS  -  to paixnIdi toy Nim  -  ekdosh 1.0");

    // The computer moves first and leaves a single 1: the player has won with no move.
    pane().send_keys({"2"});
    ASSERT_TRUE(pane().wait_for("SYGXARHThRIA!!", 10s)) << pane().capture();
    EXPECT_EQ(row(21), "SYGXARHThRIA!!   KerdIsate.  PlHuos kinHsevn poy kAmate: 0");
    ASSERT_TRUE(pane().wait_for("PatHste Ena koympI gia synExish.")) << pane().capture();

    pane().send_keys({"Space"});
    ASSERT_TRUE(wait_for_row(21, "An uElete n'arxIsome apO thn Idia afethrIa patHste 1")) << pane().capture();
    EXPECT_EQ(row(22), "                          Gia nEa afethrIa patHste 2");
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(row(r), "") << "row " << r;
}

TEST_F(FrontToTheEnds, CtrlCAndThenAKeyEndTheProgramWithTheTerminalRestoredAndTheScreenLeft) {
    start_at_title();
    pane().send_keys({"C-c"});
    // Nothing happens until the next key.
    EXPECT_FALSE(wait_for_exit(500ms).has_value());
    EXPECT_EQ(row(8), title_row_8);

    pane().send_keys({"Enter"});
    ASSERT_TRUE(wait_for_exit().has_value()) << pane().capture();
    expect_terminal_restored();

    // The title screen stays where it was, and the key did not open the help pages.
    EXPECT_EQ(row(1), "GREEK LANGUAGE") << pane().capture();
    EXPECT_EQ(row(8), title_row_8);
    EXPECT_EQ(row(20), at_column(25, "Gia odhgIes patHste <ENTER>."));
}

TEST_F(FrontToTheEnds, TheCompanionMissingFromTheFolderEndsWithError53UnderTheMenu) {
    start_at_menu();
    pane().send_text("1");
    pane().send_keys({"Enter"});
    ASSERT_TRUE(wait_for_exit().has_value()) << pane().capture();
    expect_terminal_restored();

    // The menu and the typed answer stay; the report follows the line end of the
    // answer and a line end of its own.
    EXPECT_EQ(row(10),
              at_column(6, "Gia termatismO toy progrAmmatos opoiadHpote stigmH patHste Ctrl + Break"));
    EXPECT_EQ(row(14), at_column(6, "PatHste ENTER gia to paixnIdi"));
    EXPECT_EQ(row(15), companion_prompt + " 1");
    EXPECT_EQ(row(16), "");
    const std::string report = row(17);
    ASSERT_TRUE(report.starts_with("Error 53  at pgm-ctr: ")) << pane().capture();
    // A location number follows.
    EXPECT_GT(report.size(), std::string("Error 53  at pgm-ctr: ").size());
    EXPECT_EQ(row(18), "");
}

}  // namespace
}  // namespace morvelis::e2e
