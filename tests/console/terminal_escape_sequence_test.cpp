// SPDX-License-Identifier: MIT
// What curses leaves of escape sequences becomes keystrokes: the keypad in application
// mode types what its keys show, Ctrl and Alt combinations are the PC's extended keys,
// sequences of keys the PC lacks and reports that are no keys are dropped whole; Esc on
// its own, or before anything that starts no sequence, stays the Esc key.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/terminal/curses_wide.hpp"
#include "console/terminal/key_sequences.hpp"

namespace morvelis::terminal {
namespace {

// A keystroke as text: a byte below 0x80 as itself, a higher byte as {hex}, an extended
// key as <scan code in hex>.
std::string shown(Key key) {
    char buffer[8];
    if (key.ch == 0) {
        std::snprintf(buffer, sizeof buffer, "<%02X>", key.scan);
        return buffer;
    }
    if (key.ch >= 0x80) {
        std::snprintf(buffer, sizeof buffer, "{%02X}", key.ch);
        return buffer;
    }
    return std::string(1, static_cast<char>(key.ch));
}

// Feeds one read of characters through the decoder and returns the keystrokes, shown as
// text; a function key (Up) may end the read.
std::string decoded(KeySequenceDecoder& decoder, const std::u32string& read,
                    bool with_function_key_at_end = false) {
    std::string out;
    for (const char32_t c : read) {
        for (const Key key : decoder.take({false, static_cast<std::uint32_t>(c)})) out += shown(key);
    }
    if (with_function_key_at_end) {
        for (const Key key : decoder.take({true, static_cast<std::uint32_t>(KEY_UP)})) out += shown(key);
    }
    if (const auto key = decoder.end_of_read()) out += shown(*key);
    return out;
}

struct Case {
    const char* what;
    std::u32string read;
    std::string out;
};

void expect_each_read(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        KeySequenceDecoder decoder;
        EXPECT_EQ(decoded(decoder, c.read), c.out) << c.what;
    }
}

TEST(KeySequenceDecoder, DropsUnknownSequencesAndKeepsWhatSurroundsThem) {
    expect_each_read({
        {"plain text", U"ab12", "ab12"},
        {"Greek", U"αΝ", "{98}{8C}"},
        {"unknown key with a tilde", U"ab\x1b[99~cd", "abcd"},
        {"modifier parameters", U"a\x1b[1;5Xb", "ab"},
        {"Ctrl+Up, which the PC lacks", U"a\x1b[1;5Ab", "ab"},
        {"private parameters", U"\x1b[?25hz", "z"},
        {"single shift", U"a\x1bOZb", "ab"},
        {"single shift with a modifier", U"a\x1bO5Db", "ab"},
        {"two sequences in a row", U"\x1b[99~\x1b[98~x", "x"},
        {"lone Esc at the end of a read", U"ab\x1b", "ab\x1b"},
        {"Esc Esc", U"\x1b\x1b", "\x1b\x1b"},
        {"Esc then Enter", U"\x1b\r", "\x1b\r"},
        {"Esc then a character with no Alt code", U"\x1b.", "\x1b."},
        {"Esc then Greek", U"\x1bα", "\x1b{98}"},
        {"sequence cut short at the end of a read", U"a\x1b[12", "a"},
        {"Esc [ alone", U"a\x1b[", "a"},
        {"sequence broken by a control byte", U"\x1b[1\r", "\r"},
        {"sequence broken by Esc", U"\x1b[1\x1b[99~q", "q"},
        {"a run too long to be a key", U"\x1b[" + std::u32string(40, U'1') + U"x", std::string(9, '1') + "x"},
    });
}

TEST(KeySequenceDecoder, KeypadInApplicationModeTypesWhatItsKeysShow) {
    expect_each_read({
        {"digits", U"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy", "0123456789"},
        {"Enter", U"\x1bOM", "\r"},
        {". + - * /", U"\x1bOn\x1bOk\x1bOm\x1bOj\x1bOo", ".+-*/"},
        {"among typed digits", U"1\x1bOq2\x1bOM", "112\r"},
    });
}

TEST(KeySequenceDecoder, CtrlAndAltCombinationsAreThePcExtendedKeys) {
    expect_each_read({
        {"Ctrl+Left", U"\x1b[1;5D", "<73>"},
        {"Ctrl+Right", U"\x1b[1;5C", "<74>"},
        {"Ctrl+End", U"\x1b[1;5F", "<75>"},
        {"Ctrl+End, numbered", U"\x1b[4;5~\x1b[8;5~", "<75><75>"},
        {"Ctrl+PgDn", U"\x1b[6;5~", "<76>"},
        {"Ctrl+Home", U"\x1b[1;5H", "<77>"},
        {"Ctrl+Home, numbered", U"\x1b[1;5~\x1b[7;5~", "<77><77>"},
        {"Ctrl+PgUp", U"\x1b[5;5~", "<84>"},
        {"Alt+Q, Alt+A, Alt+Z",
         U"\x1bq\x1b"
         U"a\x1bz",
         "<10><1E><2C>"},
        {"Alt with Shift",
         U"\x1bQ\x1b"
         U"A",
         "<10><1E>"},
        {"Alt+1 ... Alt+0",
         U"\x1b"
         U"1\x1b"
         U"2\x1b"
         U"9\x1b"
         U"0",
         "<78><79><80><81>"},
        {"Alt+- and Alt+=", U"\x1b-\x1b=", "<82><83>"},
        {"Alt+Shift+O, alone in a read", U"\x1bO", "<18>"},
        {"Alt+Shift+P, alone in a read", U"\x1bP", "<19>"},
        {"Alt+Shift+X, alone in a read", U"\x1bX", "<2D>"},
        {"Alt combinations among keys", U"a\x1bxb", "a<2D>b"},
    });
}

TEST(KeySequenceDecoder, ReportsAreDroppedWhole) {
    expect_each_read({
        {"mouse press, SGR", U"a\x1b[<0;12;5Mb", "ab"},
        {"mouse release, SGR", U"\x1b[<0;12;5m", ""},
        {"mouse, X10", U"a\x1b[M !!b", "ab"},
        {"mouse, X10, bytes that look like keys", U"\x1b[M#1q", ""},
        {"mouse, X10, beyond column 95", U"\x1b[M \u00E0!x", "x"},
        {"mouse, urxvt", U"\x1b[32;12;5Mx", "x"},
        {"focus in and out", U"\x1b[I\x1b[Ox", "x"},
        {"bracketed paste marks", U"\x1b[200~12\x1b[201~", "12"},
        {"OSC ended by BEL",
         U"a\x1b]0;title\x07"
         U"b",
         "ab"},
        {"OSC ended by Esc \\", U"\x1b]11;rgb:0000/0000/0000\x1b\\b", "b"},
        {"OSC ended by ST", U"\x1b]2;t\u009Cb", "b"},
        {"OSC holding Enter and digits", U"\x1b]0;1\r2\x07z", "z"},
        {"DCS", U"\x1bP1$r0m\x1b\\x", "x"},
        {"APC", U"\x1b_Gi=1;OK\x1b\\x", "x"},
        {"PM", U"\x1b^note\x1b\\x", "x"},
        {"SOS", U"\x1bXsos\x07x", "x"},
        {"string broken by a sequence", U"\x1b]0;t\x1b[Ax", "x"},
        {"string cut short at the end of a read", U"\x1b]0;ti", ""},
        {"report then Alt+1",
         U"\x1b[I\x1b"
         U"1",
         "<78>"},
    });
}

TEST(KeySequenceDecoder, FunctionKeysPassAndEndAHeldEsc) {
    KeySequenceDecoder decoder;
    EXPECT_EQ(decoded(decoder, U"a", true), "a<48>");
    EXPECT_EQ(decoded(decoder, U"\x1b", true), "\x1b<48>");
    EXPECT_EQ(decoded(decoder, U"\x1b[1", true), "<48>");
}

TEST(KeySequenceDecoder, EachReadStartsAfresh) {
    KeySequenceDecoder decoder;
    EXPECT_EQ(decoded(decoder, U"\x1b["), "");
    EXPECT_EQ(decoded(decoder, U"99~"),
              "99~");  // typed later: keys, not a sequence
    EXPECT_EQ(decoded(decoder, U"\x1b"), "\x1b");
    EXPECT_EQ(decoded(decoder, U"[A"), "[A");
    EXPECT_EQ(decoded(decoder, U"\x1b]0;t"), "");
    EXPECT_EQ(decoded(decoder, U"x\x07y"), "x\x07y");  // the string did not go on
    EXPECT_EQ(decoded(decoder, U"\x1b[M"), "");
    EXPECT_EQ(decoded(decoder, U"abc"), "abc");  // nor did the mouse report
}

// Curses is told to leave these sequences alone: each must then be decoded here, as a
// key or (the mouse reports' starts) as the start of a report.
TEST(KeySequenceDecoder, DecodesEverySequenceTakenFromCurses) {
    for (const std::string& sequence : sequences_read_by_decoder()) {
        std::u32string read(sequence.begin(), sequence.end());
        std::string expected = "z";
        if (sequence == "\x1b[<") {
            read += U"0;1;1M";
        } else if (sequence == "\x1b[M") {
            read += U"!!!";
        } else {
            expected.insert(0, "one key, then ");
        }
        KeySequenceDecoder decoder;
        std::vector<Key> keys;
        for (const char32_t c : read + U"z") {
            for (const Key key : decoder.take({false, static_cast<std::uint32_t>(c)})) keys.push_back(key);
        }
        std::string out = keys.empty() || keys.back() != Key{'z', 0} ? "" : "z";
        if (keys.size() == 2 && keys[0] != Key{0x1B, 0}) out.insert(0, "one key, then ");
        EXPECT_EQ(out, expected) << sequence.substr(1);
    }
}

}  // namespace
}  // namespace morvelis::terminal
