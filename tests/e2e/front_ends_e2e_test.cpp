// From the front screens to the ends of the built game, in a terminal: a short match to
// the replay menu, the stop request and the missing companion analyser.
#include <gtest/gtest.h>

#include <string>

#include "front_player.hpp"

namespace morvelis::e2e {
namespace {

const std::string title_row_8 = FrontPlayer::at_column(20, "║" + std::string(14, ' ') + "MORVELIS" +
                                                               std::string(14, ' ') + "║");
const std::string companion_prompt = "         h'1 ENTER gia to prOgramma anAlyshs opoiasdHpote uEshs ?";

void go_to_start_menu(FrontPlayer& player) {
    ASSERT_TRUE(player.wait_for_row(8, title_row_8)) << player.pane().capture();
    player.pane().send_keys({"x"});
    ASSERT_TRUE(player.wait_for_row(15, companion_prompt)) << player.pane().capture();
}

TEST(FrontToTheEnds, AShortMatchFromTheStartMenuReachesTheReplayMenu) {
    FrontPlayer player;
    go_to_start_menu(player);
    player.pane().send_keys({"Enter"});
    ASSERT_TRUE(player.pane().wait_for("NA KERDiZEI, PAThSTE 2")) << player.pane().capture();
    player.pane().send_keys({"2"});
    ASSERT_TRUE(player.pane().wait_for("Gia ychlH,         patHste 3")) << player.pane().capture();
    player.pane().send_keys({"3"});
    ASSERT_TRUE(player.wait_for_row(22, "ApO 2 mExri 18?")) << player.pane().capture();
    player.pane().send_text("2");
    player.pane().send_keys({"Enter"});
    ASSERT_TRUE(player.pane().wait_for("AlliVs patHste 2")) << player.pane().capture();
    player.pane().send_keys({"2"});  // typed in
    ASSERT_TRUE(player.wait_for_row(22, "AriumOs 1 ( ApO 0 mExri 99 ) ?")) << player.pane().capture();
    player.pane().send_text("1");
    player.pane().send_keys({"Enter"});
    ASSERT_TRUE(player.wait_for_row(22, "AriumOs 2 ( ApO 0 mExri 99 ) ?")) << player.pane().capture();
    player.pane().send_text("1");
    player.pane().send_keys({"Enter"});
    ASSERT_TRUE(player.pane().wait_for("Gia na paIjei prVtos o paIkths patHste 1")) << player.pane().capture();
    EXPECT_TRUE(player.row(1).starts_with(FrontPlayer::at_column(20, "O paIkths poy ua paIjei teleytaIos KERDiZEI")))
        << player.pane().capture();
    EXPECT_EQ(player.row(4), "MORVELIS  -  to paixnIdi toy Nim  -  ekdosh 1.0");

    // The computer moves first and leaves a single 1: the player has won with no move.
    player.pane().send_keys({"2"});
    ASSERT_TRUE(player.pane().wait_for("SYGXARHThRIA!!", 10s)) << player.pane().capture();
    EXPECT_EQ(player.row(21), "SYGXARHThRIA!!   KerdIsate.  PlHuos kinHsevn poy kAmate: 0");
    ASSERT_TRUE(player.pane().wait_for("PatHste Ena koympI gia synExish.")) << player.pane().capture();

    player.pane().send_keys({"Space"});
    ASSERT_TRUE(player.wait_for_row(21, "An uElete n'arxIsome apO thn Idia afethrIa patHste 1"))
        << player.pane().capture();
    EXPECT_EQ(player.row(22), "                          Gia nEa afethrIa patHste 2");
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(player.row(r), "") << "row " << r;
}

TEST(FrontToTheEnds, CtrlCAndThenAKeyEndTheProgramWithTheTerminalRestoredAndTheScreenLeft) {
    // The shell around the game catches Ctrl+C itself, so that it lives on to read the
    // terminal's settings after the game; the game gets the default handling as usual.
    FrontPlayer player("trap : INT; stty -g > before.stty", "stty -g > after.stty");
    ASSERT_TRUE(player.wait_for_row(8, title_row_8)) << player.pane().capture();
    player.pane().send_keys({"C-c"});
    // Nothing happens until the next key.
    EXPECT_FALSE(player.pane().wait_for_exit(500ms).has_value());
    EXPECT_EQ(player.row(8), title_row_8);

    player.pane().send_keys({"Enter"});
    ASSERT_TRUE(player.pane().wait_for_exit(10s).has_value()) << player.pane().capture();

    const auto before = player.folder().read_file("before.stty");
    const auto after = player.folder().read_file("after.stty");
    ASSERT_TRUE(before && after);
    EXPECT_FALSE(before->empty());
    EXPECT_EQ(*after, *before);
    EXPECT_EQ(player.pane().display("#{alternate_on}"), "0");

    // The title screen stays, and the key did not open the help pages.
    EXPECT_EQ(player.row(8), title_row_8) << player.pane().capture();
    EXPECT_EQ(player.row(20), FrontPlayer::at_column(25, "Gia odhgIes patHste <ENTER>."));
    EXPECT_EQ(player.row(1), "GREEK LANGUAGE");
}

TEST(FrontToTheEnds, TheCompanionMissingFromTheFolderEndsWithError53UnderTheMenu) {
    FrontPlayer player;
    go_to_start_menu(player);
    player.pane().send_text("1");
    player.pane().send_keys({"Enter"});
    ASSERT_TRUE(player.pane().wait_for_exit(10s).has_value()) << player.pane().capture();

    // The menu and the typed answer stay; the report follows the line end of the
    // answer and a line end of its own.
    EXPECT_EQ(player.row(10), FrontPlayer::at_column(
                                  6, "Gia termatismO toy progrAmmatos opoiadHpote stigmH patHste Ctrl + Break"));
    EXPECT_EQ(player.row(14), FrontPlayer::at_column(6, "PatHste ENTER gia to paixnIdi"));
    EXPECT_EQ(player.row(15), companion_prompt + " 1");
    EXPECT_EQ(player.row(16), "");
    const std::string report = player.row(17);
    ASSERT_TRUE(report.starts_with("Error 53  at pgm-ctr: ")) << player.pane().capture();
    // A location number follows.
    EXPECT_GT(report.size(), std::string("Error 53  at pgm-ctr: ").size());
    EXPECT_EQ(player.row(18), "");
}

}  // namespace
}  // namespace morvelis::e2e
