// SPDX-License-Identifier: MIT
// The built game on a real terminal (a tmux pane): how it starts, how Ctrl+C ends it,
// what it leaves behind, typed Greek, and the error line of a missing companion.
#include <gtest/gtest.h>

#include <string>

#include "program_in_pane.hpp"

namespace morvelis::e2e {
namespace {

const std::string title_box = "║              MORVELIS              ║";
const std::string title_prompt = "Gia eIsodo sto paixnIdi patHste Allo koympI.";
const std::string menu_prompt = "anAlyshs opoiasdHpote uEshs ?";

class Game : public ProgramInPane {
protected:
    Game() : ProgramInPane("morvelis") {}

    TmuxSession& start_at_title(SessionOptions options = {}) {
        return start_showing(title_prompt, std::move(options));
    }

    TmuxSession& start_at_menu() {
        TmuxSession& pane = start_at_title();
        pane.send_keys({"Space"});
        EXPECT_TRUE(pane.wait_for(menu_prompt)) << pane.capture();
        return pane;
    }
};

TEST_F(Game, StartsOnAClearedScreenShowingTheTitle) {
    TmuxSession& pane = start_at_title(
        SessionOptions{}.with_command(recording_terminal_settings("echo left by the shell; ./morvelis")));
    EXPECT_TRUE(shows(title_box)) << pane.capture();
    EXPECT_TRUE(shows("ELLHNIKo ALFaBHTO:  abgdezhuiklmnjoprstyfxcv")) << pane.capture();
    EXPECT_FALSE(shows("left by the shell")) << pane.capture();
    EXPECT_EQ(pane.display("#{alternate_on} #{cursor_flag}"), "1 0");
    // Normal colours, light grey on black.
    EXPECT_NE(pane.capture_with_colours().find("\x1b[37m\x1b[40mGREEK LANGUAGE"), std::string::npos)
        << pane.capture_with_colours();
}

TEST_F(Game, BreakThenAKeyEndsWithTheTerminalRestoredAndTheScreenLeft) {
    TmuxSession& pane = start_at_title();
    pane.send_keys({"C-c"});
    pane.send_keys({"Space"});
    EXPECT_EQ(wait_for_exit(), 0);
    expect_terminal_restored();
    // The title screen stays; the key after Ctrl+C did not open the start menu.
    EXPECT_TRUE(shows(title_box)) << pane.capture();
    EXPECT_TRUE(shows(title_prompt)) << pane.capture();
    EXPECT_FALSE(shows(menu_prompt)) << pane.capture();
}

TEST_F(Game, BreakDuringTheMenuLineEndsAtOnce) {
    TmuxSession& pane = start_at_menu();
    pane.send_keys({"C-c"});
    // At a typed line the stop request acts at once.
    EXPECT_EQ(wait_for_exit(), 0);
    expect_terminal_restored();
    EXPECT_TRUE(shows(menu_prompt)) << pane.capture();
}

TEST_F(Game, RefusesWhenStandardInputIsNotATerminal) {
    TmuxSession& pane = start(
        SessionOptions{}.with_command(recording_terminal_settings("./morvelis < /dev/null")));
    const auto status = wait_for_exit();
    ASSERT_TRUE(status);
    EXPECT_NE(*status, 0);
    EXPECT_TRUE(pane.wait_for("morvelis: standard input and output must be a terminal")) << pane.capture();
    expect_terminal_restored();

    const CommandResult piped = run_command({(dir / "morvelis").string()}, "x\n", 10s);
    EXPECT_FALSE(piped.timed_out);
    EXPECT_EQ(piped.status, 2);
    EXPECT_EQ(piped.errors, "morvelis: standard input and output must be a terminal\n");
}

TEST_F(Game, GreekTypedAtTheStartMenuReachesTheGameAsItsCodePageByte) {
    TmuxSession& pane = start_at_menu();
    // The echo of the line draws each stored byte with its code page 737 glyph: α only
    // comes back as α when the game holds 0x98.
    pane.send_text("αΝω");
    EXPECT_TRUE(pane.wait_for(menu_prompt + std::string(" αΝω"))) << pane.capture();
    EXPECT_EQ(pane.display("#{cursor_flag}"), "1");  // shown while the line is typed
}

TEST_F(Game, MissingCompanionLeavesTheErrorLineBelowTheMenu) {
    TmuxSession& pane = start_at_menu();
    pane.send_text("1");
    pane.send_keys({"Enter"});
    EXPECT_EQ(wait_for_exit(), 1);
    expect_terminal_restored();
    const auto rows = pane.rows();
    std::size_t menu_row = 0;
    while (menu_row < rows.size() &&
           rows[menu_row].find(menu_prompt + std::string(" 1")) == std::string::npos) {
        ++menu_row;
    }
    // The line end of the typed line, then the line end of the report: one blank row.
    ASSERT_LT(menu_row + 2, rows.size()) << pane.capture();
    EXPECT_EQ(rows[menu_row + 1], "") << pane.capture();
    const std::string& report = rows[menu_row + 2];
    EXPECT_EQ(report.rfind("Error 53  at pgm-ctr: ", 0), 0u) << pane.capture();
    EXPECT_NE(report.find_first_of("0123456789", 22), std::string::npos) << report;  // the location
    EXPECT_TRUE(shows("PatHste ENTER gia to paixnIdi")) << pane.capture();
}

}  // namespace
}  // namespace morvelis::e2e
