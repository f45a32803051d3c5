// SPDX-License-Identifier: MIT
// What a player can throw at the built game from the keyboard of a real terminal:
// Greek and other Unicode, control keys, escape sequences of keys the game does not
// know, broken UTF-8, long lines; and terminal types and locales of every kind. What the
// game shows stays its own screen, drawn as glyphs, and the terminal keeps its state.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "game_stages.hpp"

namespace morvelis::e2e {
namespace {

const std::string menu_line_start = "         h'1 ENTER gia to prOgramma anAlyshs opoiasdHpote uEshs ? ";

class HostileKeys : public GameInPane {
protected:
    // Bytes as the terminal would send them, in one write.
    void send_bytes(const std::vector<std::string>& hex) {
        std::vector<std::string> command = {"tmux", "-L", session->server_name(), "send-keys", "-t",
                                            "main", "-H"};
        command.insert(command.end(), hex.begin(), hex.end());
        run_command(command);
    }
    bool menu_line_shows(std::string_view typed) {
        return session->wait_for(menu_line_start + std::string(typed));
    }

    // Ends the game with the break key and checks the terminal was given back.
    void end_and_expect_terminal_restored() {
        session->send_keys({"C-c"});
        session->send_keys({"Space"});
        EXPECT_EQ(wait_for_exit(), 0);
        expect_terminal_restored();
    }
};

TEST_F(HostileKeys, GreekIsTypedAndCharactersTheCodePageLacksAreIgnored) {
    ASSERT_TRUE(reach(Stage::line_input));
    session->send_text("aα");
    EXPECT_TRUE(menu_line_shows("aα")) << session->capture();
    session->send_text("😀ñ€é");  // none of these is in code page 737
    session->send_text("Ωb");
    EXPECT_TRUE(menu_line_shows("aαΩb")) << session->capture();
    end_and_expect_terminal_restored();
}

TEST_F(HostileKeys, ControlKeysTypedIntoALineAreDrawnAsTheirGlyphs) {
    ASSERT_TRUE(reach(Stage::line_input));
    // Ctrl+C is the break key, so byte 3 (a heart) cannot be typed; these can.
    session->send_keys({"C-a", "C-b", "C-d", "C-e", "C-f", "C-n", "C-o", "C-p", "C-q", "C-r", "C-s", "C-t",
                        "C-u", "C-v", "C-w", "C-x", "C-y"});
    // Shift-out and shift-in (Ctrl+N, Ctrl+O) sent raw would switch the terminal's
    // character set; the letters after them must stay letters.
    session->send_text("abc");
    // The answer starts at column 67 and wraps after 14 glyphs.
    EXPECT_TRUE(menu_line_shows("☺☻♦♣♠♫☼►◄↕‼¶§▬\n↨↑↓abc")) << session->capture();
    EXPECT_EQ(session->display("#{alternate_on}"), "1");
    end_and_expect_terminal_restored();
}

TEST_F(HostileKeys, EscapeSequencesOfUnknownKeysLeaveNothingOnTheScreen) {
    ASSERT_TRUE(reach(Stage::line_input));
    session->send_text("ab");
    ASSERT_TRUE(menu_line_shows("ab"));
    send_bytes({"1b", "5b", "39", "39", "7e"});        // Esc [ 9 9 ~
    send_bytes({"1b", "4f", "5a"});                    // Esc O Z
    send_bytes({"1b", "5b", "31", "3b", "32", "41"});  // Shift+Up, which the PC lacks
    send_bytes(
        {"1b", "5b", "32", "30", "30", "7e", "63", "1b", "5b", "32", "30", "31", "7e"});  // a pasted "c"
    session->send_keys({"F12", "Home", "PageUp"});  // extended keys: byte 0, a blank cell
    session->send_text("d");
    EXPECT_TRUE(menu_line_shows("abc   d")) << session->capture();
    end_and_expect_terminal_restored();
}

TEST_F(HostileKeys, AltAndCtrlCombinationsAreExtendedKeysAndEscStillErases) {
    ASSERT_TRUE(reach(Stage::line_input));
    session->send_text("ab");
    ASSERT_TRUE(menu_line_shows("ab"));
    // Extended keys: byte 0, a blank cell each; not Esc and a 1.
    session->send_keys({"M-1", "C-Right", "M-q"});
    session->send_text("c");
    EXPECT_TRUE(menu_line_shows("ab   c")) << session->capture();
    session->send_keys({"Escape"});  // on its own: the whole line is erased
    EXPECT_TRUE(session->wait_for("uEshs ?\n")) << session->capture();
    session->send_text("d");  // typed after it, as a player would, not with it as Alt+D
    EXPECT_TRUE(menu_line_shows("d\n")) << session->capture();
    end_and_expect_terminal_restored();
}

// A mouse left in reporting mode by another program, focus changes, paste marks and the
// answers to queries: none of them is a key, none rings the bell.
TEST_F(HostileKeys, ReportsOfTheTerminalAnswerNoQuestion) {
    ASSERT_TRUE(reach(Stage::line_input, SessionOptions{}.with_term("xterm-256color")));
    session->send_keys({"Enter"});
    ASSERT_TRUE(wait_shows("NA KERDiZEI, PAThSTE 2"));
    send_bytes({"1b", "5b", "3c", "30", "3b", "31", "32", "3b", "35", "4d"});  // a click, SGR
    send_bytes({"1b", "5b", "3c", "30", "3b", "31", "32", "3b", "35", "6d"});  // its release
    send_bytes({"1b", "5b", "4d", "20", "31", "32"});                          // a click, X10
    send_bytes({"1b", "5b", "49", "1b", "5b", "4f"});                          // focus in, out
    session->send_keys({"2"});
    ASSERT_TRUE(wait_shows("Gia ychlH,         patHste 3"));
    session->send_keys({"3"});
    ASSERT_TRUE(wait_shows("ApO 2 mExri 18?"));
    send_bytes(
        {"1b", "5d", "31", "31", "3b", "72", "67", "62", "3a", "30", "2f", "30", "2f", "30", "1b", "5c"});
    send_bytes({"1b", "5d", "30", "3b", "31", "32", "07"});                                // OSC ... BEL
    send_bytes({"1b", "50", "31", "24", "72", "30", "6d", "1b", "5c"});                    // DCS
    send_bytes({"1b", "5f", "47", "4f", "4b", "1b", "5c"});                                // APC
    send_bytes({"1b", "5b", "32", "30", "30", "7e", "1b", "5b", "32", "30", "31", "7e"});  // an empty paste
    session->send_text("3");
    EXPECT_TRUE(session->wait_for("ApO 2 mExri 18? 3\n")) << session->capture();
    EXPECT_EQ(session->display("#{window_bell_flag}"), "0");
    session->send_keys({"Enter"});
    ASSERT_TRUE(wait_shows("AlliVs patHste 2"));
    // The bell can be heard here: a refused key rings it.
    session->send_keys({"x"});
    EXPECT_TRUE(session->wait_until(
        [this](const std::string&) { return session->display("#{window_bell_flag}") == "1"; }));
}

TEST_F(HostileKeys, TheNumbersAreTypedOnTheKeypad) {
    ASSERT_TRUE(reach(Stage::line_input));  // tmux-256color: the keypad in application mode
    EXPECT_EQ(session->display("#{keypad_flag}"), "1");
    session->send_keys({"KPEnter"});
    ASSERT_TRUE(wait_shows("NA KERDiZEI, PAThSTE 2"));
    session->send_keys({"KP2"});
    ASSERT_TRUE(wait_shows("Gia ychlH,         patHste 3"));
    session->send_keys({"KP3"});
    ASSERT_TRUE(wait_shows("ApO 2 mExri 18?"));
    session->send_keys({"KP3", "KPEnter"});
    ASSERT_TRUE(wait_shows("AlliVs patHste 2"));
    session->send_keys({"KP2"});
    for (const char* value : {"KP3", "KP4", "KP5"}) {
        ASSERT_TRUE(wait_shows("( ApO 0 mExri 99 ) ?"));
        session->send_keys({value, "KPEnter"});
    }
    EXPECT_TRUE(wait_shows(who_moves_first));
}

TEST_F(HostileKeys, BrokenUtf8DoesNotPassForAClosedTerminal) {
    ASSERT_TRUE(reach(Stage::line_input));
    for (int i = 0; i < 60; ++i) send_bytes({"ff"});
    send_bytes({"ce", "1b", "e2", "82"});
    std::this_thread::sleep_for(300ms);
    session->send_text("ok");
    EXPECT_TRUE(menu_line_shows("ok")) << session->capture();
    EXPECT_GT(program_pid(), 0) << "the game ended";
    end_and_expect_terminal_restored();
}

TEST_F(HostileKeys, ALongLineAtTheMoveQuestionLeavesTheBoardWhereItStands) {
    ASSERT_TRUE(reach(Stage::line_input));
    ASSERT_TRUE(play_to_first_move());
    session->send_keys({"1"});
    ASSERT_TRUE(wait_shows(move_question));
    const auto before = session->rows();
    session->send_text(std::string(300, '9'));
    session->send_keys({"Enter"});
    // Refused: the same question on the same screen, the board where it stood.
    EXPECT_TRUE(session->wait_until([this, &before](const std::string&) {
        return session->rows() == before;
    })) << session->capture();
    session->send_text("5");
    session->send_keys({"Enter"});
    EXPECT_TRUE(wait_shows("kai poy prEpei na eInai"));
}

class TerminalKinds : public GameInPane, public ::testing::WithParamInterface<const char*> {};

TEST_P(TerminalKinds, DrawTheTitleTakeGreekAndGiveTheTerminalBack) {
    ASSERT_TRUE(reach(Stage::key_wait, SessionOptions{}.with_term(GetParam())));
    EXPECT_TRUE(wait_shows("║              MORVELIS              ║"));
    EXPECT_TRUE(wait_shows("ELLHNIKo ALFaBHTO:  abgdezhuiklmnjoprstyfxcv"));
    session->send_keys({"x"});
    ASSERT_TRUE(wait_shows(menu_prompt));
    session->send_text("aβ");
    session->send_keys({"BSpace", "Left"});  // both erase one byte
    session->send_text("γ");
    EXPECT_TRUE(session->wait_for(menu_line_start + "γ")) << session->capture();
    session->send_keys({"C-c", "Space"});
    EXPECT_EQ(wait_for_exit(), 0);
    expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(Game, TerminalKinds,
                         ::testing::Values("linux", "vt100", "screen-256color", "xterm-256color"),
                         [](const auto& info) { return test_name_of(info.param); });

struct PlainLocale {
    const char* lang;
    const char* term;
};
void PrintTo(const PlainLocale& locale, std::ostream* os) { *os << locale.lang << " on " << locale.term; }

class PlainLocales : public GameInPane, public ::testing::WithParamInterface<PlainLocale> {};

bool only_printable_ascii(const std::string& screen) {
    for (const char c : screen) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != '\n' && (byte < 0x20 || byte > 0x7E)) return false;
    }
    return true;
}

TEST_P(PlainLocales, ShowLookAlikesAndNothingElse) {
    const auto [lang, term] = GetParam();
    ASSERT_TRUE(reach(Stage::key_wait, SessionOptions{}.with_lang(lang).with_term(term)));
    // The double-line box drawn with the terminal's line-drawing set.
    EXPECT_TRUE(wait_shows("x              MORVELIS              x"));
    EXPECT_TRUE(wait_shows("lqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqk"));
    EXPECT_TRUE(only_printable_ascii(session->capture())) << session->capture();
    session->send_keys({"x"});
    ASSERT_TRUE(wait_shows(menu_prompt));
    session->send_keys({"C-a"});  // the smiling face's look-alike
    session->send_text("z");
    EXPECT_TRUE(session->wait_for(menu_line_start + "oz")) << session->capture();
    EXPECT_TRUE(only_printable_ascii(session->capture())) << session->capture();
    session->send_keys({"C-c", "Space"});
    EXPECT_EQ(wait_for_exit(), 0);
    expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(Game, PlainLocales,
                         ::testing::Values(PlainLocale{"C", "tmux-256color"}, PlainLocale{"POSIX", "vt100"},
                                           PlainLocale{"C", "linux"}),
                         [](const auto& info) {
                             return test_name_of(std::string(info.param.lang) + "_" + info.param.term);
                         });

}  // namespace
}  // namespace morvelis::e2e
