// SPDX-License-Identifier: MIT
// The terminal platform on a real terminal (a tmux pane), through the small probe
// program: drawing, keys, the break key, the ways out and the terminal left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "program_in_pane.hpp"

namespace morvelis::e2e {
namespace {

const std::string card_greek = "greek: ΑΒΓΔΝΩ αβγνςω άώΆΏ";

class TerminalProbe : public ProgramInPane {
protected:
    TerminalProbe() : ProgramInPane("terminal_probe") {}

    TmuxSession& start_on_card(SessionOptions options = {}) {
        return start_showing("keys:", std::move(options));
    }
    int probe_pid() { return program_pid(); }
};

TEST_F(TerminalProbe, DrawsTheCardInColourWithTheCursorHidden) {
    TmuxSession& pane = start_on_card();
    const std::string screen = pane.capture();
    EXPECT_NE(screen.find(card_greek), std::string::npos) << screen;
    EXPECT_NE(screen.find("╔═══╗ ┌─┬─┐ ░▒▓█\n║ box ║\n╚═══╝ └─┴─┘"), std::string::npos) << screen;
    EXPECT_NE(screen.find("glyphs: ☺☻♥♦♣♠♫☼►◄↕‼¶§▬↨↑↓→←⌂"), std::string::npos) << screen;

    const std::string colours = pane.capture_with_colours();
    EXPECT_NE(colours.find("\x1b[30m\x1b[47m terminal probe"), std::string::npos) << colours;
    // PC blue is curses blue; the bright colours are 8-15.
    EXPECT_NE(colours.find("\x1b[34m\x1b[40m1\x1b[32m2\x1b[36m3\x1b[31m4"), std::string::npos) << colours;
    EXPECT_NE(colours.find("\x1b[90m8\x1b[94m9"), std::string::npos) << colours;
    EXPECT_NE(colours.find("\x1b[5m\x1b[30m\x1b[47m blink"), std::string::npos) << colours;

    EXPECT_EQ(pane.display("#{alternate_on} #{cursor_flag}"), "1 0");
}

// How a case is typed: a tmux key name, text, or the bytes (in hex) a terminal sends.
enum class Typed { name, text, bytes };
using enum Typed;

struct KeyCase {
    const char* key;
    Typed typed;
    const char* shown;  // the keystroke's bytes; nullptr for input that is no key
};

constexpr KeyCase key_cases[] = {
    {"α", text, "98"},
    {"Ν", text, "8C"},
    {"ώ", text, "E9"},
    {"a", text, "61"},
    {"~", text, "7E"},
    {"Enter", name, "0D"},
    {"C-j", name, "0D"},
    {"BSpace", name, "08"},
    {"C-h", name, "08"},
    {"Escape", name, "1B"},
    {"Tab", name, "09"},
    {"C-s", name, "13"},
    {"C-q", name, "11"},
    {"Up", name, "00 48"},
    {"Down", name, "00 50"},
    {"Left", name, "00 4B"},
    {"Right", name, "00 4D"},
    {"Home", name, "00 47"},
    {"End", name, "00 4F"},
    {"PageUp", name, "00 49"},
    {"PageDown", name, "00 51"},
    {"Insert", name, "00 52"},
    {"Delete", name, "00 53"},
    {"F1", name, "00 3B"},
    {"F5", name, "00 3F"},
    {"F10", name, "00 44"},
    {"F11", name, "00 85"},
    {"F12", name, "00 86"},
    // The numeric keypad types what its keys show, in application mode (where the game
    // puts it on every TERM here but linux) as in numeric mode.
    {"KP0", name, "30"},
    {"KP1", name, "31"},
    {"KP2", name, "32"},
    {"KP3", name, "33"},
    {"KP4", name, "34"},
    {"KP5", name, "35"},
    {"KP6", name, "36"},
    {"KP7", name, "37"},
    {"KP8", name, "38"},
    {"KP9", name, "39"},
    {"KPEnter", name, "0D"},
    {"KP.", name, "2E"},
    {"KP+", name, "2B"},
    {"KP-", name, "2D"},
    {"KP*", name, "2A"},
    {"KP/", name, "2F"},
    // Alt and Ctrl combinations are the PC's extended keys.
    {"M-q", name, "00 10"},
    {"M-a", name, "00 1E"},
    {"M-Z", name, "00 2C"},
    {"M-1", name, "00 78"},
    {"M-0", name, "00 81"},
    {"C-Left", name, "00 73"},
    {"C-Right", name, "00 74"},
    {"C-End", name, "00 75"},
    {"C-PageDown", name, "00 76"},
    {"C-Home", name, "00 77"},
    {"C-PageUp", name, "00 84"},
    // With Alt, Ctrl and Shift, where the PC has the combination.
    {"M-Up", name, "00 98"},
    {"M-Down", name, "00 A0"},
    {"M-Left", name, "00 9B"},
    {"M-Right", name, "00 9D"},
    {"M-Home", name, "00 97"},
    {"M-End", name, "00 9F"},
    {"M-PageUp", name, "00 99"},
    {"M-PageDown", name, "00 A1"},
    {"M-IC", name, "00 A2"},
    {"M-DC", name, "00 A3"},
    {"C-Up", name, "00 8D"},
    {"C-Down", name, "00 91"},
    {"C-IC", name, "00 92"},
    {"C-DC", name, "00 93"},
    {"S-F1", name, "00 54"},
    {"S-F10", name, "00 5D"},
    {"C-F1", name, "00 5E"},
    {"C-F10", name, "00 67"},
    {"M-F1", name, "00 68"},
    {"M-F10", name, "00 71"},
    {"S-F11", name, "00 87"},
    {"C-F12", name, "00 8A"},
    {"M-F12", name, "00 8C"},
    {"S-Up", name, nullptr},  // the PC has none: dropped whole
    {"C-M-S-F1", name, "00 68"},
    // Every sequence of the keypad, in application mode and in its CSI forms, whatever
    // the terminal description makes of it (F5 to F10 on some, Home and End on others).
    {"1b 4f 70", bytes, "30"},
    {"1b 4f 71", bytes, "31"},
    {"1b 4f 72", bytes, "32"},
    {"1b 4f 73", bytes, "33"},
    {"1b 4f 74", bytes, "34"},
    {"1b 4f 75", bytes, "35"},
    {"1b 4f 76", bytes, "36"},
    {"1b 4f 77", bytes, "37"},
    {"1b 4f 78", bytes, "38"},
    {"1b 4f 79", bytes, "39"},
    {"1b 4f 4d", bytes, "0D"},
    {"1b 4f 6a", bytes, "2A"},
    {"1b 4f 6b", bytes, "2B"},
    {"1b 4f 6c", bytes, "2B"},
    {"1b 4f 6d", bytes, "2D"},
    {"1b 4f 6e", bytes, "2E"},
    {"1b 4f 6f", bytes, "2F"},
    {"1b 5b 31 7e", bytes, "00 47"},
    {"1b 5b 34 7e", bytes, "00 4F"},
    {"1b 5b 37 7e", bytes, "00 47"},
    {"1b 5b 38 7e", bytes, "00 4F"},
    {"1b 5b 45", bytes, "00 4C"},
    // rxvt's forms of Ctrl, Shift and Alt.
    {"1b 4f 61", bytes, "00 8D"},
    {"1b 5b 31 31 5e", bytes, "00 5E"},
    {"1b 5b 32 35 7e", bytes, "00 56"},
    {"1b 5b 32 33 24", bytes, "00 87"},
    {"1b 1b 5b 41", bytes, "00 98"},
    // Esc on its own stays Esc, and the key typed after it stays that key.
    {"Escape", name, "1B"},
    {"1", text, "31"},
};

class KeysOnTerminal : public TerminalProbe, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeysOnTerminal, ArriveAsPcKeystrokes) {
    TmuxSession& pane = start_on_card(SessionOptions{}.with_term(GetParam()));
    int count = 0;
    for (const KeyCase& c : key_cases) {
        if (c.typed == text) {
            pane.send_text(c.key);
        } else if (c.typed == name) {
            pane.send_keys({c.key});
        } else {
            pane.send_bytes(c.key);
        }
        if (c.shown == nullptr) continue;  // the next case shows that it made no key
        const std::string expected = "key " + std::to_string(++count) + ": " + c.shown;
        EXPECT_TRUE(pane.wait_until([&](const std::string&) { return row(22) == expected; }, 3s))
            << c.key << ": expected \"" << expected << "\", row 22 shows \"" << row(22) << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysOnTerminal,
                         ::testing::Values("tmux-256color", "xterm-256color", "xterm", "screen",
                                           "screen-256color", "linux", "vt100", "vt102", "vt220", "putty",
                                           "rxvt", "Eterm", "xterm-xfree86"),
                         [](const auto& info) { return test_name_of(info.param); });

// What a terminal sends that is no key: a mouse left in reporting mode by another
// program, focus changes, paste marks, the answers to queries (OSC, DCS, APC, PM, SOS
// strings, ended by BEL or by ST).
class ReportsOnTerminal : public TerminalProbe, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReportsOnTerminal, AreDroppedWhole) {
    TmuxSession& pane = start_on_card(SessionOptions{}.with_term(GetParam()));
    const std::vector<std::vector<std::string>> reports = {
        {"1b", "5b", "3c", "30", "3b", "31", "32", "3b", "35", "4d"},        // Esc [ < 0 ; 1 2 ; 5 M
        {"1b", "5b", "3c", "30", "3b", "31", "32", "3b", "35", "6d"},        // ... m, the release
        {"1b", "5b", "4d", "20", "2c", "26"},                                // Esc [ M and three bytes
        {"1b", "5b", "4d", "23", "31", "71"},                                // the same, bytes of keys
        {"1b", "5b", "4d", "20", "e0", "a1"},                                // beyond column 95: raw bytes
        {"1b", "5b", "4d", "20", "ff", "21"},                                // ... in the column
        {"1b", "5b", "49"},                                                  // Esc [ I, focus in
        {"1b", "5b", "4f"},                                                  // Esc [ O, focus out
        {"1b", "5b", "32", "30", "30", "7e"},                                // Esc [ 2 0 0 ~
        {"1b", "5b", "32", "30", "31", "7e"},                                // Esc [ 2 0 1 ~
        {"1b", "5d", "30", "3b", "31", "0d", "32", "07"},                    // Esc ] 0 ; 1 CR 2 BEL
        {"1b", "5d", "31", "31", "3b", "72", "67", "62", "1b", "5c"},        // Esc ] 1 1 ; r g b Esc \.
        {"1b", "50", "31", "24", "72", "30", "6d", "1b", "5c"},              // Esc P 1 $ r 0 m Esc \.
        {"1b", "5f", "47", "69", "3d", "31", "3b", "4f", "4b", "1b", "5c"},  // Esc _ G i = 1 ; O K Esc \.
        {"1b", "5e", "70", "6d", "1b", "5c"},                                // Esc ^ p m Esc \.
        {"1b", "58", "73", "6f", "73", "07"},                                // Esc X s o s BEL
    };
    for (const auto& report : reports) {
        std::vector<std::string> command = {"tmux", "-L", pane.server_name(), "send-keys", "-t",
                                            "main", "-H"};
        command.insert(command.end(), report.begin(), report.end());
        run_command(command);
    }
    pane.send_text("z");
    EXPECT_TRUE(pane.wait_for("key 1: 7A")) << pane.capture();
    EXPECT_EQ(row(22), "key 1: 7A");
}

INSTANTIATE_TEST_SUITE_P(Terminals, ReportsOnTerminal, ::testing::Values("xterm-256color", "tmux-256color"),
                         [](const auto& info) { return test_name_of(info.param); });

// Over ssh and slow links a terminal's answer or a key's sequence may arrive in parts:
// each part here is a write of its own, 100 ms after the one before by the tmux server's
// clock (within the lone
// Esc's delay and the time a begun sequence is awaited), and what they make together is
// one report (no key), one key or one character.
TEST_P(ReportsOnTerminal, AndKeysSplitAcrossWritesStayWhole) {
    TmuxSession& pane = start_on_card(SessionOptions{}.with_term(GetParam()));
    const struct {
        std::vector<const char*> parts;
        const char* shown;  // the last keystroke's bytes; nullptr for none
        int keys = 1;       // how many keystrokes
    } cases[] = {
        {{"1b 5b 3c 30 3b 31", "30 3b 31 30 3b 35 4d"}, nullptr},  // Esc [ < 0 ; 1 | 0 ; 1 0 ; 5 M
        {{"1b 5b 3c 30 3b 31 30 3b 31 30", "3b 35 4d"}, nullptr},
        {{"1b 5b", "3c 30 3b 31 32 3b 35 6d"}, nullptr},
        {{"1b 5d 31 31 3b 72 67", "62 3a 30 2f 30 2f 30 07"}, nullptr},  // an OSC 11 answer, BEL
        {{"1b 5d 31 31 3b", "72 67 62 3a 30 2f 30 2f 30 1b", "5c"}, nullptr},
        {{"1b 50 31 24", "72 30 6d 1b 5c"}, nullptr},              // DCS
        {{"1b 5b 32 30", "30 7e", "1b 5b 32 30 31 7e"}, nullptr},  // paste marks
        // Split right after the Esc, as a remote link often splits.
        {{"1b", "5b 3c 30 3b 31 30 3b 35 4d"}, nullptr},  // Esc | [ < 0 ; 1 0 ; 5 M
        {{"1b", "5b 32 30 31 7e"}, nullptr},              // Esc | [ 2 0 1 ~, the paste's end
        {{"1b", "5d 30 3b 74 07"}, nullptr},              // Esc | ] 0 ; t BEL
        {{"1b 5b 4d 20 21 ff 7a"}, "7A"},                 // X10 mouse beyond row 95 (a raw byte), then z
        {{"1b", "5b 31 3b 35 41"}, "00 8D"},              // Ctrl+Up, split after its Esc
        {{"1b 4f", "75"}, "35"},                          // keypad 5, application mode
        {{"1b 5b 31 3b", "35 41"}, "00 8D"},              // Ctrl+Up
        {{"1b 5b 31", "35 7e"}, "00 3F"},                 // F5
        {{"ce", "91"}, "80"},                             // Α
        {{"e2 95", "90"}, "CD"},                          // ═
        {{"ce", "b1 ce", "b1 ce", "b1"}, "98", 3},        // α α α
    };
    int count = 0;
    for (const auto& c : cases) {
        pane.send_bytes_apart({c.parts.begin(), c.parts.end()}, 100);
        if (c.shown == nullptr) continue;
        count += c.keys;
        const std::string expected = "key " + std::to_string(count) + ": " + c.shown;
        EXPECT_TRUE(pane.wait_until([&](const std::string&) { return row(22) == expected; }, 3s))
            << "expected \"" << expected << "\", row 22 shows \"" << row(22) << "\"";
    }
    pane.send_text("z");
    const std::string expected = "key " + std::to_string(++count) + ": 7A";
    EXPECT_TRUE(pane.wait_until([&](const std::string&) { return row(22) == expected; }, 3s))
        << "expected \"" << expected << "\", row 22 shows \"" << row(22) << "\"";
}

// A byte that starts or continues no character is refused on its own; the characters
// around it stay.
TEST_F(TerminalProbe, ABrokenByteIsRefusedAlone) {
    TmuxSession& pane = start_on_card();
    pane.send_bytes("cf 89 91 cf 88");  // ω, a continuation byte alone, ψ: two keys
    EXPECT_TRUE(pane.wait_for("key 2: AF")) << pane.capture();
    pane.send_bytes("ce 61");  // a character cut short by a
    EXPECT_TRUE(pane.wait_for("key 3: 61")) << pane.capture();
}

TEST_F(TerminalProbe, CharactersTheCodePageLacksAreNotKeys) {
    TmuxSession& pane = start_on_card();
    pane.send_text("é€");
    pane.send_text("z");
    EXPECT_TRUE(pane.wait_for("key 1: 7A")) << pane.capture();
}

TEST_F(TerminalProbe, BreakThenAKeyEndsWithTheTerminalRestored) {
    TmuxSession& pane = start_on_card();
    pane.send_keys({"x"});
    ASSERT_TRUE(pane.wait_for("key 1: 78"));
    pane.send_keys({"C-c"});
    pane.send_keys({"y"});
    EXPECT_EQ(wait_for_exit(), 0);
    expect_terminal_restored();
    // The last screen stays, without the key that ended the program.
    const std::string screen = pane.capture();
    EXPECT_NE(screen.find(card_greek), std::string::npos) << screen;
    EXPECT_NE(screen.find("key 1: 78"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("key 2"), std::string::npos) << screen;
}

// The last screen left in the shell: with the terminal's own attributes, never
// blinking, and on a colour terminal each row coloured across the whole width.
// Every parameter of every ESC [ ... m in `text` (39 and 49 are the default colours).
std::vector<int> attributes_set(const std::string& text) {
    std::vector<int> found;
    for (std::size_t at = text.find("\x1b["); at != std::string::npos; at = text.find("\x1b[", at + 1)) {
        const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || text[end] != 'm') continue;
        std::size_t start = at + 2;
        while (start <= end) {
            const std::size_t stop = std::min(text.find(';', start), end);
            found.push_back(stop > start ? std::stoi(text.substr(start, stop - start)) : 0);
            start = stop + 1;
        }
    }
    return found;
}

struct LastScreenCase {
    const char* term;
    bool colours;
    const char* title;  // how the inverse title row starts in the pane
};
void PrintTo(const LastScreenCase& c, std::ostream* os) { *os << c.term; }

class LastScreenOnTerminal : public TerminalProbe, public ::testing::WithParamInterface<LastScreenCase> {};

TEST_P(LastScreenOnTerminal, UsesWhatTheTerminalOffersAndNeverBlinks) {
    const LastScreenCase& c = GetParam();
    // The card is drawn in one frame; its title row is the part of it that stays whole in
    // a tmux pane whatever the description (a vt52's cursor movements are not tmux's).
    TmuxSession& pane = start_showing("terminal probe", SessionOptions{}.with_term(c.term));
    pane.send_keys({"C-c"});
    pane.send_keys({"y"});
    ASSERT_EQ(wait_for_exit(), 0);
    const std::string screen = pane.capture_with_colours_and_trailing_blanks();
    EXPECT_NE(screen.find(c.title), std::string::npos) << screen;
    EXPECT_NE(screen.find(" blink "), std::string::npos) << screen;
    const std::vector<int> attributes = attributes_set(screen);
    EXPECT_EQ(std::count(attributes.begin(), attributes.end(), 5), 0)
        << screen;  // the card's " blink " does not
    if (c.colours) {
        // The short row "keys:" runs on in its black background to column 80, as
        // every row does: no strips of the terminal's own background between rows.
        EXPECT_NE(screen.find("\nkeys:" + std::string(75, ' ') + "\n"), std::string::npos) << screen;
    } else {
        for (const int attribute : attributes) {
            const bool colour = (attribute >= 30 && attribute <= 37) ||
                                (attribute >= 40 && attribute <= 47) ||
                                (attribute >= 90 && attribute <= 97) ||
                                (attribute >= 100 && attribute <= 107);
            EXPECT_FALSE(colour) << attribute << " in\n" << screen;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, LastScreenOnTerminal,
                         ::testing::Values(LastScreenCase{"xterm-256color", true,
                                                          "\x1b[30m\x1b[47m terminal probe"},
                                           LastScreenCase{"vt100", false, "\x1b[7m terminal probe"},
                                           LastScreenCase{"vt52", false, " terminal probe"}),
                         [](const auto& info) {
                             std::string name = info.param.term;
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

TEST_F(TerminalProbe, BreakDuringALineEndsAtOnce) {
    TmuxSession& pane = start_on_card();
    pane.send_keys({"L"});
    pane.send_text("ab");
    ASSERT_TRUE(pane.wait_for("line? ab"));
    EXPECT_EQ(pane.display("#{cursor_flag}"), "1");  // shown while a line is typed
    pane.send_keys({"C-c"});
    EXPECT_EQ(wait_for_exit(), 0);
    expect_terminal_restored();
    EXPECT_TRUE(pane.wait_for("line? ab"));
}

TEST_F(TerminalProbe, TypedLineKeepsGreekAsCodePageBytes) {
    TmuxSession& pane = start_on_card();
    pane.send_keys({"L"});
    pane.send_text("Να1");
    pane.send_keys({"Enter"});
    EXPECT_TRUE(pane.wait_for("line: 8C 98 31")) << pane.capture();
}

TEST_F(TerminalProbe, KeysTypedDuringAPauseAreKept) {
    TmuxSession& pane = start_on_card();
    pane.send_keys({"P", "q"});
    EXPECT_TRUE(pane.wait_for("paused"));
    EXPECT_TRUE(pane.wait_for("key 2: 71")) << pane.capture();
}

TEST_F(TerminalProbe, RefusesWhenNotOnATerminal) {
    const CommandResult piped = run_command({(dir / "terminal_probe").string()}, "1\n", 10s);
    EXPECT_FALSE(piped.timed_out);
    EXPECT_EQ(piped.status, 2);
    EXPECT_EQ(piped.output, "");
    EXPECT_EQ(piped.errors, "terminal_probe: standard input and output must be a terminal\n");

    TmuxSession& pane = start(
        SessionOptions{}.with_command(recording_terminal_settings("./terminal_probe < /dev/null")));
    EXPECT_EQ(wait_for_exit(), 2);
    EXPECT_TRUE(pane.wait_for("terminal_probe: standard input and output must be a terminal"));
}

TEST_F(TerminalProbe, RefusesAnUnknownTerminalType) {
    TmuxSession& pane = start(
        SessionOptions{}.with_command(recording_terminal_settings("TERM=no-such-terminal ./terminal_probe")));
    EXPECT_EQ(wait_for_exit(), 2);
    EXPECT_TRUE(pane.wait_for("terminal_probe: the terminal type \"no-such-terminal\" is not known"))
        << pane.capture();
    expect_terminal_restored();
}

TEST_F(TerminalProbe, SmallTerminalShowsANoticeUntilLargeEnoughAndDropsKeysMeanwhile) {
    TmuxSession& pane = start_on_card();
    pane.resize(60, 20);
    EXPECT_TRUE(pane.wait_for("This terminal is 60x20.\nmorvelis needs 80x24:")) << pane.capture();
    pane.send_keys({"x", "Escape", "Up"});  // typed unseen: not keys
    std::this_thread::sleep_for(200ms);
    pane.resize(100, 30);
    EXPECT_TRUE(pane.wait_for(card_greek)) << pane.capture();
    EXPECT_EQ(pane.capture().find("enlarge"), std::string::npos);
    pane.send_keys({"y"});
    EXPECT_TRUE(pane.wait_for("key 1: 79")) << pane.capture();
}

TEST_F(TerminalProbe, WindowOf24RowsShowsAllButABlankRow25) {
    TmuxSession& pane = start_on_card(SessionOptions{}.sized(80, 24));
    EXPECT_TRUE(pane.wait_for(card_greek)) << pane.capture();
    EXPECT_EQ(pane.capture().find("enlarge"), std::string::npos) << pane.capture();
    pane.send_keys({"x"});
    EXPECT_TRUE(pane.wait_for("key 1: 78")) << pane.capture();
    // Text on row 25 cannot be shown: the notice, until the window has room for it.
    pane.send_keys({"B"});
    EXPECT_TRUE(pane.wait_for("This terminal is 80x24.\nmorvelis needs 80x25:")) << pane.capture();
    pane.resize(80, 25);
    EXPECT_TRUE(pane.wait_for("key 2: 42")) << pane.capture();
    EXPECT_EQ(row(25), "bottom row") << pane.capture();
}

TEST_F(TerminalProbe, SuspendAndResumeRedrawTheScreen) {
    TmuxSession& pane = start(SessionOptions{}.with_command("sh -i").with_variable("PS1", "prompt> "));
    ASSERT_TRUE(pane.wait_for("prompt>")) << pane.capture();
    pane.send_text("stty -g > stty.before; ./terminal_probe");
    pane.send_keys({"Enter"});
    ASSERT_TRUE(pane.wait_for("keys:"));
    pane.send_keys({"C-z"});
    ASSERT_TRUE(pane.wait_for("Stopped")) << pane.capture();
    EXPECT_EQ(pane.display("#{alternate_on} #{cursor_flag}"), "0 1");
    pane.send_text("stty -g > stty.after; fg");
    pane.send_keys({"Enter"});
    EXPECT_TRUE(pane.wait_for(card_greek)) << pane.capture();
    EXPECT_EQ(dir.read_file("stty.before"), dir.read_file("stty.after"));
    pane.send_keys({"x"});
    EXPECT_TRUE(pane.wait_for("key 1: 78")) << pane.capture();
}

TEST_F(TerminalProbe, TerminationSignalsEndWithTheTerminalRestored) {
    for (const auto& [signal_number, status] :
         {std::pair{SIGTERM, 128 + SIGTERM}, std::pair{SIGQUIT, 128 + SIGQUIT},
          std::pair{SIGHUP, 128 + SIGHUP}}) {
        SCOPED_TRACE(signal_number);
        forget_exit();
        start_on_card();
        const int pid = probe_pid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, signal_number), 0);
        EXPECT_EQ(wait_for_exit(), status);
        expect_terminal_restored();
    }
}

TEST_F(TerminalProbe, ClosedTerminalEndsTheProgram) {
    // In a session of its own the probe gets no SIGHUP when the terminal closes; it
    // must notice the closed terminal by itself instead of spinning or hanging.
    TmuxSession& pane = start_on_card(SessionOptions{}.with_command("setsid -w ./terminal_probe; sleep 60"));
    const int pid = probe_pid();
    ASSERT_GT(pid, 0);
    pane.send_keys({"x"});
    ASSERT_TRUE(pane.wait_for("key 1: 78"));
    run_command({"tmux", "-L", pane.server_name(), "kill-pane", "-t", "main"});
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (processor_time(pid) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(processor_time(pid)) << "still running after its terminal closed";
}

TEST_F(TerminalProbe, CrashRestoresTheTerminal) {
    TmuxSession& pane = start_on_card();
    pane.send_keys({"A"});  // abort()
    EXPECT_EQ(wait_for_exit(), 128 + SIGABRT);
    expect_terminal_restored();
}

TEST_F(TerminalProbe, WaitingForAKeyUsesNoProcessor) {
    start_on_card();
    const int pid = probe_pid();
    ASSERT_GT(pid, 0);
    const auto before = processor_time(pid);
    std::this_thread::sleep_for(2s);
    const auto after = processor_time(pid);
    ASSERT_TRUE(before && after);
    // A spinning wait would use the better part of the two seconds.
    EXPECT_LT((*after - *before).count(), 100);
}

TEST_F(TerminalProbe, LocaleWithoutUtf8GetsLookAlikes) {
    TmuxSession& pane = start_on_card(SessionOptions{}.with_lang("C"));
    const std::string screen = pane.capture();
    EXPECT_NE(screen.find("greek: ABGDNV abgnwv avAV"), std::string::npos) << screen;
    // Line drawing through the terminal's alternate character set.
    EXPECT_NE(screen.find("lqqqk lqwqk"), std::string::npos) << screen;
    pane.send_text("z");
    EXPECT_TRUE(pane.wait_for("key 1: 7A")) << pane.capture();
}

TEST_F(TerminalProbe, FewerColoursStillShowInverseAndBright) {
    {
        TmuxSession& pane = start_on_card(SessionOptions{}.with_term("xterm"));  // 8 colours
        const std::string colours = pane.capture_with_colours();
        EXPECT_NE(colours.find("\x1b[30m\x1b[47m terminal probe"), std::string::npos) << colours;
        EXPECT_NE(colours.find("\x1b[1m\x1b[30m8\x1b[34m9"), std::string::npos) << colours;
    }
    {
        TmuxSession& pane = start_on_card(SessionOptions{}.with_term("vt100"));  // none
        const std::string colours = pane.capture_with_colours();
        EXPECT_NE(colours.find("\x1b[7m terminal probe"), std::string::npos) << colours;
    }
}

TEST_F(TerminalProbe, HandOverToAMissingProgramReportsError53) {
    TmuxSession& pane = start_on_card();
    pane.send_keys({"H"});
    EXPECT_EQ(wait_for_exit(), 1);
    expect_terminal_restored();
    const std::string screen = pane.capture();
    EXPECT_NE(screen.find("Error 53  at pgm-ctr:"), std::string::npos) << screen;
    EXPECT_NE(screen.find(card_greek), std::string::npos) << screen;
}

TEST_F(TerminalProbe, HandOverStartsTheProgramOnARestoredTerminal) {
    dir.write_file("volkara.chn", "#!/bin/sh\nstty -g > stty.companion\necho \"companion $0 $#\"\n", true);
    TmuxSession& pane = start_on_card();
    pane.send_keys({"H"});
    EXPECT_EQ(wait_for_exit(), 0);
    EXPECT_TRUE(pane.wait_for("companion ./volkara.chn 0")) << pane.capture();
    EXPECT_EQ(dir.read_file("stty.before"), dir.read_file("stty.companion"));
    // The game's screen was left on the terminal for the companion.
    EXPECT_NE(pane.capture().find(card_greek), std::string::npos) << pane.capture();
}

TEST_F(TerminalProbe, HandOverThatCannotStartBringsTheScreenBack) {
    dir.write_file("volkara.chn", "not a program\n", false);
    TmuxSession& pane = start_on_card();
    pane.send_keys({"x"});
    ASSERT_TRUE(pane.wait_for("key 1: 78"));
    pane.send_keys({"H"});
    EXPECT_EQ(wait_for_exit(), 1);
    expect_terminal_restored();
    const std::string screen = pane.capture();
    EXPECT_NE(screen.find("Error 75  at pgm-ctr:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("key 2: 48"), std::string::npos) << screen;
}

}  // namespace
}  // namespace morvelis::e2e
