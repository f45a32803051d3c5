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
        std::vector<std::string> command = {"tmux", "-L", session->server_name(), "send-keys", "-t", "main", "-H"};
        command.insert(command.end(), hex.begin(), hex.end());
        run_command(command);
    }
    bool menu_line_shows(std::string_view typed) { return session->wait_for(menu_line_start + std::string(typed)); }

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
    send_bytes({"1b", "5b", "39", "39", "7e"});                   // Esc [ 9 9 ~
    send_bytes({"1b", "4f", "5a"});                               // Esc O Z
    send_bytes({"1b", "5b", "31", "3b", "35", "41"});             // Ctrl+Up
    send_bytes({"1b", "5b", "32", "30", "30", "7e", "63", "1b", "5b", "32", "30", "31", "7e"});  // a pasted "c"
    session->send_keys({"F12", "Home", "PageUp"});                 // extended keys: byte 0, a blank cell
    session->send_text("d");
    EXPECT_TRUE(menu_line_shows("abc   d")) << session->capture();
    end_and_expect_terminal_restored();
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
    EXPECT_TRUE(session->wait_until([this, &before](const std::string&) { return session->rows() == before; }))
        << session->capture();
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
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

class PlainLocales : public GameInPane,
                     public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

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
                         ::testing::Values(std::pair{"C", "tmux-256color"}, std::pair{"POSIX", "vt100"},
                                           std::pair{"C", "linux"}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.first) + "_" + info.param.second;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace morvelis::e2e
