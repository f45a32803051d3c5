// SPDX-License-Identifier: MIT
// The game hands over to the analyser from its start menu: one process after the other
// in the same terminal, the analyser's dialogue on the real terminal (a position, a
// move played and taken back), and its end by Ctrl+C and a key with the terminal given
// back and the last screen left in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "program_in_pane.hpp"
#include "tmux_session.hpp"

namespace morvelis::e2e {
namespace {

const std::string title_prompt = "Gia eIsodo sto paixnIdi patHste Allo koympI.";
const std::string companion_offer = "h'1 ENTER gia to prOgramma anAlyshs opoiasdHpote uEshs";
const std::string analyser_title = "ANaLYSH OPOIASDhPOTE UeSHS";
const std::string variant_question = "An uElete, o paIkths poy ua antikatastHsei ton teleytaIo ariumO:";
const std::string verdict = "Nim-Auroisma: 2. O prVtos to afHnei 0 kai kerdIzei.";
const std::string end_hint = "Gia termatismO patHste Ctrl + Break h'Ctrl + C kai metA opoiodHpote koympI.";

class CompanionFromTheGame : public ProgramInPane {
protected:
    CompanionFromTheGame() : ProgramInPane("morvelis") {}

    void SetUp() override {
        ProgramInPane::SetUp();
        if (IsSkipped()) return;
        // The game finds the analyser in its current folder, where both are linked.
        const auto analyser = bin_dir() / "volkara.chn";
        if (!std::filesystem::exists(analyser)) GTEST_SKIP() << "volkara.chn is not built";
        std::filesystem::create_symlink(analyser, dir / "volkara.chn");
        // Job control gives the program the terminal's foreground, so the pane names it.
        start(SessionOptions{}.with_command("set -m; " + recording_terminal_settings("./morvelis")));
    }

    // Types a line once its question is on the screen.
    void answer_line(const std::string& question, const std::string& line) {
        ASSERT_TRUE(session->wait_for(question)) << session->capture();
        session->send_text(line);
        session->send_keys({"Enter"});
    }

    // From the title screen through the start menu's choice 1 to the analyser.
    void hand_over_to_the_analyser() {
        ASSERT_TRUE(session->wait_for(title_prompt)) << session->capture();
        session->send_keys({"x"});
        answer_line(companion_offer, "1");
        ASSERT_TRUE(session->wait_for(variant_question)) << session->capture();
    }

    // Variant "k" (the last replacement wins) and the position 3, 4, 5.
    void enter_three_four_five() {
        session->send_keys({"2"});
        answer_line("ApO 1 mExri 18?", "3");
        answer_line("AriumOs 1 ( ApO 0 mExri 99 ) ?", "3");
        answer_line("AriumOs 2 ( ApO 0 mExri 99 ) ?", "4");
        answer_line("AriumOs 3 ( ApO 0 mExri 99 ) ?", "5");
        ASSERT_TRUE(session->wait_for(verdict)) << session->capture();
    }

    // Ctrl+C, then a key: the key ends the analyser instead of answering the menu. The
    // last screen stays readable, row for row (printed after what the shell showed
    // before, so it may stand lower in the pane).
    void end_and_expect_the_screen_kept() {
        const std::string analysed = session->capture();
        session->send_keys({"C-c"});
        session->send_keys({"1"});
        EXPECT_EQ(wait_for_exit(), 0);
        expect_terminal_restored();
        std::string last_screen = analysed;
        last_screen.erase(last_screen.find_last_not_of('\n') + 1);
        EXPECT_NE(session->capture().find(last_screen), std::string::npos) << session->capture();
    }
};

TEST_F(CompanionFromTheGame, StartMenuChoiceOneReplacesTheGameWithTheAnalyser) {
    TmuxSession& pane = *session;
    ASSERT_TRUE(pane.wait_for(title_prompt)) << pane.capture();
    const std::vector<int> game = find_processes("morvelis", dir.path());
    ASSERT_EQ(game.size(), 1u);
    EXPECT_NE(pane.display("#{pane_current_command}").find("morvelis"), std::string::npos);

    pane.send_keys({"x"});
    answer_line(companion_offer, "1");
    ASSERT_TRUE(pane.wait_for(variant_question)) << pane.capture();

    // The same process now runs the analyser: the game has not resumed, nor started it
    // as a child.
    EXPECT_EQ(find_processes("volkara.chn", dir.path()), game);
    EXPECT_TRUE(find_processes("morvelis", dir.path()).empty());
    EXPECT_EQ(pane.display("#{pane_current_command}"), "volkara.chn");
    // It starts on a cleared screen, not on the game's start menu.
    EXPECT_EQ(pane.capture().find("PatHste ENTER gia to paixnIdi"), std::string::npos) << pane.capture();
    EXPECT_EQ(pane.capture().find("toy progrAmmatos"), std::string::npos) << pane.capture();
    EXPECT_NE(row(1).find(analyser_title), std::string::npos) << pane.capture();

    enter_three_four_five();
    EXPECT_EQ(row(1).substr(row(1).size() - 6), " 4 2 1");
    EXPECT_EQ(row(2), "SeirA Exei o prVtos    AnAlysh:   1 <-  3                        0 0 1 <- 0 1 1");
    EXPECT_EQ(row(3), "            EPITREPTeS KINhSEIS         4 ->  6                           1 0 0");
    EXPECT_EQ(row(4), "         APAGOREYMeNES KINhSEIS         5 ->  7                           1 0 1");
    EXPECT_EQ(row(5),
              "                                              (perittEs monAdes dInoyn 1) "
              "\u2500\u2500\u2500\u2500\u2500");
    EXPECT_EQ(row(6), " 4 ->  6: ua Eprepe na megalVsei                            Nim-Auroisma: 0 1 0");
    EXPECT_EQ(row(21), "Gia Allh uEsh,                         patHste 1   Gia kInhsh,      patHste 4");
    EXPECT_EQ(row(24), end_hint);
    // The good move in inverse colours (black on light grey), the arrow in normal ones
    // (the blank between them shows only its black: it may keep the terminal's own
    // foreground, as a row erased to its end does).
    const std::string colours = pane.capture_with_colours();
    EXPECT_TRUE(std::regex_search(
        colours, std::regex("\x1b\\[30m\x1b\\[47m 1\x1b\\[3[79]m\x1b\\[40m (\x1b\\[37m)?<-")))
        << colours;

    end_and_expect_the_screen_kept();
}

TEST_F(CompanionFromTheGame, AMovePlayedAfterTheHandOverIsAnalysedWithTheOtherSideToMove) {
    TmuxSession& pane = *session;
    hand_over_to_the_analyser();
    enter_three_four_five();

    // The good move of the listing: the 3 (named by its value) becomes 1.
    pane.send_keys({"4"});
    answer_line("DVste ton ariumO poy uElete na antikatastHsete ?", "3");
    answer_line("apO 0 mExri kai 2 ?", "1");
    const std::string after_move = "Nim-Auroisma: 0. O deYteros to brIskei 0 kai xAnei.";
    ASSERT_TRUE(pane.wait_for(after_move)) << pane.capture();
    EXPECT_EQ(row(2), "SeirA Exei o deYteros  AnAlysh:         1 ->  1                           0 0 1");
    EXPECT_EQ(row(3), "            EPITREPTeS KINhSEIS         4 ->  4                           1 0 0");
    EXPECT_EQ(row(4), "         APAGOREYMeNES KINhSEIS         5 ->  5                           1 0 1");
    EXPECT_EQ(row(5).substr(0, 29), "            KamIa kalH kInhsh");
    EXPECT_EQ(row(7), "TeleytaIa kInhsh: 1 <- 3");
    EXPECT_EQ(row(22), "Gia thn Idia uEsh sthn Allh parallagH, patHste 2   Gia kInhsh pIsv, patHste 5");
    EXPECT_EQ(row(24), end_hint);

    // One step back: the position typed in, the first to move again.
    pane.send_keys({"5"});
    ASSERT_TRUE(pane.wait_for(verdict)) << pane.capture();
    EXPECT_EQ(row(2), "SeirA Exei o prVtos    AnAlysh:   1 <-  3                        0 0 1 <- 0 1 1");
    EXPECT_EQ(row(22), "Gia thn Idia uEsh sthn Allh parallagH, patHste 2");

    end_and_expect_the_screen_kept();
}

}  // namespace
}  // namespace morvelis::e2e
