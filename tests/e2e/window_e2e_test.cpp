// SPDX-License-Identifier: MIT
// The built game in windows of other sizes: 80x24, the usual size of a new terminal
// window, plays in full; a window too small shows a notice and ignores what is typed
// while it is shown, but Ctrl+C still ends the game (at once at a typed line, at the
// next key at a key question).
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "game_stages.hpp"

namespace morvelis::e2e {
namespace {

// Whichever size it asks for.
const std::string size_notice = "morvelis needs 80x";

class GameInAWindow : public GameInPane {
protected:
    bool notice_shown() { return session->capture().find(size_notice) != std::string::npos; }
};

TEST_F(GameInAWindow, OfEightyBy24RowsPlaysAMatchToTheReplayMenu) {
    ASSERT_TRUE(reach(Stage::line_input, SessionOptions{}.sized(80, 24)));
    EXPECT_FALSE(notice_shown()) << session->capture();
    session->send_keys({"Enter"});
    ASSERT_TRUE(wait_shows("NA KERDiZEI, PAThSTE 2"));
    session->send_keys({"2"});
    ASSERT_TRUE(wait_shows("Gia ychlH,         patHste 3"));
    session->send_keys({"3"});
    ASSERT_TRUE(wait_shows("ApO 2 mExri 18?"));
    session->send_text("2");
    session->send_keys({"Enter"});
    ASSERT_TRUE(wait_shows("AlliVs patHste 2"));
    session->send_keys({"2"});
    for (int number = 1; number <= 2; ++number) {
        ASSERT_TRUE(wait_shows("AriumOs " + std::to_string(number) + " ( ApO 0 mExri 99 ) ?"));
        session->send_text("1");
        session->send_keys({"Enter"});
    }
    ASSERT_TRUE(wait_shows(who_moves_first));
    EXPECT_EQ(row(4), "MORVELIS  -  to paixnIdi toy Nim  -  ekdosh 1.0") << session->capture();
    // The computer moves first and leaves a single 1: the player has won with no move.
    session->send_keys({"2"});
    ASSERT_TRUE(wait_shows("SYGXARHThRIA!!", 10s));
    EXPECT_EQ(row(21), "SYGXARHThRIA!!   KerdIsate.  PlHuos kinHsevn poy kAmate: 0") << session->capture();
    ASSERT_TRUE(wait_shows("PatHste Ena koympI gia synExish."));
    session->send_keys({"Space"});
    ASSERT_TRUE(wait_shows("An uElete n'arxIsome apO thn Idia afethrIa patHste 1"));
    EXPECT_EQ(row(22), "                          Gia nEa afethrIa patHste 2") << session->capture();
    EXPECT_FALSE(notice_shown()) << session->capture();
    EXPECT_EQ(session->rows().size(), 24u);
}

TEST_F(GameInAWindow, TooSmallDropsTheKeysTypedBehindTheNotice) {
    start(SessionOptions{}.sized(79, 25));
    // The title leaves row 25 blank: 80x24 would do.
    ASSERT_TRUE(wait_shows("This terminal is 79x25.\nmorvelis needs 80x24:"));
    // Unseen, these would answer the title, the start menu and the variant question.
    for (const char* key : {"x", "Enter", "1"}) {
        session->send_keys({key});
        std::this_thread::sleep_for(100ms);
    }
    session->resize(80, 25);
    EXPECT_TRUE(wait_shows(title_prompt));
    EXPECT_FALSE(notice_shown()) << session->capture();
    // Keys count again once the game is seen.
    session->send_keys({"x"});
    EXPECT_TRUE(wait_shows(menu_prompt));
}

// The analyser's notice names the analyser, not the game.
class AnalyserInAWindow : public ProgramInPane {
protected:
    AnalyserInAWindow() : ProgramInPane("volkara.chn") {}
};

TEST_F(AnalyserInAWindow, TooSmallNamesTheAnalyser) {
    start(SessionOptions{}.sized(79, 25));
    EXPECT_TRUE(session->wait_for("This terminal is 79x25.\nvolkara.chn needs 80x24:")) << session->capture();
}

TEST_F(GameInAWindow, CtrlCBehindTheNoticeStillEndsTheGame) {
    ASSERT_TRUE(reach(Stage::line_input));
    session->resize(79, 25);
    ASSERT_TRUE(wait_shows("This terminal is 79x25."));
    // Typed behind the notice: not the hand-over to the companion, which is missing here.
    session->send_text("1");
    session->send_keys({"Enter"});
    std::this_thread::sleep_for(200ms);
    session->send_keys({"C-c"});
    EXPECT_EQ(wait_for_exit(), 0);  // at a typed line the stop request acts at once
    expect_terminal_restored();
}

// At a key question the stop request acts at the next key, and behind the notice too:
// the key after Ctrl+C ends the game (it is not dropped as other keys are there).
TEST_F(GameInAWindow, CtrlCBehindTheNoticeAtAKeyQuestionEndsAtTheNextKey) {
    ASSERT_TRUE(reach(Stage::key_wait));
    session->resize(79, 25);
    ASSERT_TRUE(wait_shows("This terminal is 79x25."));
    session->send_keys({"C-c"});
    std::this_thread::sleep_for(200ms);
    EXPECT_GT(program_pid(), 0) << "ended before the next key";
    session->send_keys({"x"});
    EXPECT_EQ(wait_for_exit(), 0);
    expect_terminal_restored();
}

}  // namespace
}  // namespace morvelis::e2e
