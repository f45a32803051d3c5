// SPDX-License-Identifier: MIT
// What the terminal sends becomes keystrokes: UTF-8 assembled across reads with a broken byte
// refused on its own, the keypad in application mode typing what its keys show, Shift,
// Ctrl and Alt combinations the PC's extended keys, sequences of keys the PC lacks and
// reports that are no keys dropped whole, also when they arrive in parts; Esc on its
// own, or before anything that starts no sequence, stays the Esc key.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "key_text.hpp"
#include "terminal/escape_sequence_keys.hpp"
#include "terminal/key_sequences.hpp"

namespace morvelis::terminal {
namespace {

using namespace std::chrono_literals;

struct Case {
    const char* what;
    std::string read;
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
        {"plain text", "ab12", "ab12"},
        {"Greek", "αΝ", "{98}{8C}"},
        {"unknown key with a tilde", "ab\x1b[99~cd", "abcd"},
        {"modifier parameters", "a\x1b[1;5Xb", "ab"},
        {"private parameters", "\x1b[?25hz", "z"},
        {"single shift", "a\x1bOZb", "ab"},
        {"two sequences in a row", "\x1b[99~\x1b[98~x", "x"},
        {"lone Esc at the end of a read", "ab\x1b", "ab\x1b"},
        {"Esc Esc", "\x1b\x1b", "\x1b\x1b"},
        {"Esc then Enter", "\x1b\r", "\x1b\r"},
        {"Esc then a character with no Alt code", "\x1b.", "\x1b."},
        {"Esc then Greek", "\x1bα", "\x1b{98}"},
        {"sequence cut short at the end of a read", "a\x1b[12", "a"},
        {"Esc [ alone", "a\x1b[", "a"},
        {"sequence broken by a control byte", "\x1b[1\r", "\r"},
        {"sequence broken by Esc", "\x1b[1\x1b[99~q", "q"},
        {"more parameters than any key has", "\x1b[" + std::string(40, '1') + "x", ""},
    });
}

TEST(KeySequenceDecoder, KeypadInApplicationModeTypesWhatItsKeysShow) {
    expect_each_read({
        {"digits", "\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy", "0123456789"},
        {"Enter", "\x1bOM", "\r"},
        {". + - * /", "\x1bOn\x1bOk\x1bOm\x1bOj\x1bOo", ".+-*/"},
        {"the VT100's comma, where the PC has +", "\x1bOl", "+"},
        {"among typed digits", "1\x1bOq2\x1bOM", "112\r"},
        {"with a modifier: no key", "\x1bO2q\x1bO5pz", "z"},
        {"the keypad's centre and editing keys, CSI forms", "\x1b[E\x1b[G\x1b[2~\x1b[3~", "<4C><4C><52><53>"},
    });
}

TEST(KeySequenceDecoder, CursorEditingAndFunctionKeysInEachTerminalsForm) {
    expect_each_read({
        {"arrows, CSI and SS3", "\x1b[A\x1b[B\x1bOC\x1bOD", "<48><50><4D><4B>"},
        {"Home and End, letters", "\x1b[H\x1bOF", "<47><4F>"},
        {"Home and End, numbered (Find and Select of the VT220)", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
         "<47><4F><47><4F>"},
        {"PgUp, PgDn", "\x1b[5~\x1b[6~", "<49><51>"},
        {"F1-F4, SS3 and CSI", "\x1bOP\x1bOS\x1b[11~\x1b[14~", "<3B><3E><3B><3E>"},
        {"F5-F12", "\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~", "<3F><40><44><85><86>"},
        {"F1-F5 of the Linux console", "\x1b[[A\x1b[[E", "<3B><3F>"},
        {"the Linux console's form, cut", "\x1b[[Zz", "z"},
        {"Shift+Tab", "\x1b[Z", "<0F>"},
    });
}

TEST(KeySequenceDecoder, ModifiedKeysAreThePcExtendedKeysWhereThePcHasThem) {
    expect_each_read({
        // xterm and its followers: parameter 2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl+Shift, 7 Ctrl+Alt.
        {"Alt+arrows", "\x1b[1;3A\x1b[1;3B\x1b[1;3D\x1b[1;3C", "<98><A0><9B><9D>"},
        {"Alt+Home, End, PgUp, PgDn", "\x1b[1;3H\x1b[1;3F\x1b[5;3~\x1b[6;3~", "<97><9F><99><A1>"},
        {"Alt+Ins, Del", "\x1b[2;3~\x1b[3;3~", "<A2><A3>"},
        {"Ctrl+arrows", "\x1b[1;5A\x1b[1;5B\x1b[1;5D\x1b[1;5C", "<8D><91><73><74>"},
        {"Ctrl+Home, End, PgUp, PgDn", "\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~", "<77><75><84><76>"},
        {"Ctrl+Home, Ctrl+End, numbered", "\x1b[1;5~\x1b[7;5~\x1b[4;5~\x1b[8;5~", "<77><77><75><75>"},
        {"Ctrl+Ins, Del", "\x1b[2;5~\x1b[3;5~", "<92><93>"},
        {"Shift+F1, F4, F5, F10", "\x1b[1;2P\x1b[1;2S\x1b[15;2~\x1b[21;2~", "<54><57><58><5D>"},
        {"Ctrl+F1, F4, F5, F10", "\x1b[1;5P\x1b[1;5S\x1b[15;5~\x1b[21;5~", "<5E><61><62><67>"},
        {"Alt+F1, F4, F5, F10", "\x1b[1;3P\x1b[1;3S\x1b[15;3~\x1b[21;3~", "<68><6B><6C><71>"},
        {"F11 and F12 with Shift, Ctrl, Alt", "\x1b[23;2~\x1b[24;2~\x1b[23;5~\x1b[24;5~\x1b[23;3~\x1b[24;3~",
         "<87><88><89><8A><8B><8C>"},
        {"F1 with the modifier in SS3 form", "\x1bO2P\x1bO5P\x1bO3P", "<54><5E><68>"},
        {"Ctrl+Up in SS3 form", "\x1bO5A", "<8D>"},
        {"Alt before Ctrl before Shift", "\x1b[1;6P\x1b[1;7A\x1b[1;8C\x1b[1;4P", "<5E><98><9D><68>"},
        // Alt as Esc before a key's sequence.
        {"Esc Esc and a key", "\x1b\x1b[A\x1b\x1b[11~\x1b\x1bOP\x1b\x1b[3~", "<98><68><68><A3>"},
        // rxvt: Esc O a-d Ctrl+arrows, ^ Ctrl, $ Shift, @ both; Shift+F3 to F10 numbered
        // on from 25.
        {"rxvt's Ctrl+arrows", "\x1bOa\x1bOb\x1bOd\x1bOc", "<8D><91><73><74>"},
        {"rxvt's Ctrl with editing keys", "\x1b[7^\x1b[8^\x1b[5^\x1b[6^\x1b[2^\x1b[3^",
         "<77><75><84><76><92><93>"},
        {"rxvt's Ctrl+F1, F10, F12", "\x1b[11^\x1b[21^\x1b[24^", "<5E><67><8A>"},
        {"rxvt's Shift+F3, F10, F11, F12", "\x1b[25~\x1b[34~\x1b[23$\x1b[24$", "<56><5D><87><88>"},
        {"rxvt's Ctrl+Shift+F3: Ctrl+F3", "\x1b[25^", "<60>"},
        {"rxvt's Alt: Esc before the key", "\x1b\x1b[7~\x1b\x1b[25~", "<97><6A>"},
        // What the PC lacks is dropped whole.
        {"Shift with cursor and editing keys", "a\x1b[1;2A\x1b[1;2H\x1b[5;2~\x1b[2$\x1b[a\x1b[7$b", "ab"},
        {"Meta", "a\x1b[1;9A\x1b[1;10P\x1b[15;16~b", "ab"},
        {"Alt with the keypad's centre", "a\x1b[1;3Eb", "ab"},
        {"a key number the PC lacks, then Ctrl+F2", "a\x1b[99;5~\x1b[1;5Qb", "a<5F>b"},
    });
}

TEST(KeySequenceDecoder, ReportsAreDroppedWhole) {
    expect_each_read({
        {"mouse press, SGR", "a\x1b[<0;12;5Mb", "ab"},
        {"mouse release, SGR", "\x1b[<0;12;5m", ""},
        {"mouse, X10", "a\x1b[M !!b", "ab"},
        {"mouse, X10, bytes that look like keys", "\x1b[M#1q", ""},
        {"mouse, X10, beyond column 95: raw bytes", "\x1b[M \xE0!x\x1b[M \xC3\xA1y", "xy"},
        {"mouse, urxvt", "\x1b[32;12;5Mx", "x"},
        {"focus in and out", "\x1b[I\x1b[Ox", "x"},
        {"bracketed paste marks", "\x1b[200~12\x1b[201~", "12"},
        {"OSC ended by BEL",
         "a\x1b]0;title\x07"
         "b",
         "ab"},
        {"OSC ended by Esc \\", "\x1b]11;rgb:0000/0000/0000\x1b\\b", "b"},
        {"OSC ended by ST",
         "\x1b]2;t\xC2\x9C"
         "b",
         "b"},
        {"OSC holding Enter, digits and Greek", "\x1b]0;1\r2ω\x07z", "z"},
        {"DCS", "\x1bP1$r0m\x1b\\x", "x"},
        {"APC", "\x1b_Gi=1;OK\x1b\\x", "x"},
        {"PM", "\x1b^note\x1b\\x", "x"},
        {"SOS", "\x1bXsos\x07x", "x"},
        {"string broken by a sequence", "\x1b]0;t\x1b[Ax", "<48>x"},
        {"string cut short at the end of a read", "\x1b]0;ti", ""},
        {"report then Alt+1",
         "\x1b[I\x1b"
         "1",
         "<78>"},
    });
}

TEST(KeySequenceDecoder, AltCombinationsOfCharacters) {
    expect_each_read({
        {"Alt+Q, Alt+A, Alt+Z",
         "\x1bq\x1b"
         "a\x1bz",
         "<10><1E><2C>"},
        {"Alt with Shift",
         "\x1bQ\x1b"
         "A",
         "<10><1E>"},
        {"Alt+1 ... Alt+0",
         "\x1b"
         "1\x1b"
         "2\x1b"
         "9\x1b"
         "0",
         "<78><79><80><81>"},
        {"Alt+- and Alt+=", "\x1b-\x1b=", "<82><83>"},
        {"Alt combinations among keys", "a\x1bxb", "a<2D>b"},
    });
}

// A report or a key's sequence that arrives in two reads, 2 ms apart, at every point
// where it can be split (right after its Esc too), gives what it gives in one read; so
// does a character.
TEST(KeySequenceDecoder, SequencesAndCharactersSplitAcrossReadsAreKeptWhole) {
    const Case cases[] = {
        {"mouse press, SGR", "\x1b[<0;10;10;5Mz", "z"},
        {"mouse, X10 beyond column 95", "\x1b[M \xE1\xF0z", "z"},
        {"OSC 11 answer, BEL", "\x1b]11;rgb:ffff/ffff/ffff\x07z", "z"},
        {"OSC 11 answer, Esc \\", "\x1b]11;rgb:0000/0000/0000\x1b\\z", "z"},
        {"DCS", "\x1bP1$r0m\x1b\\z", "z"},
        {"bracketed paste", "\x1b[200~12\x1b[201~", "12"},
        {"keypad 5 in application mode", "\x1bOu", "5"},
        {"Ctrl+Up", "\x1b[1;5A", "<8D>"},
        {"F5", "\x1b[15~", "<3F>"},
        {"Alt+F1, rxvt", "\x1b\x1b[11~", "<68>"},
        {"Greek capital alpha", "Α", "{80}"},
        {"box drawing", "═z", "{CD}z"},
        {"an emoji the code page lacks", "😀z", "z"},
    };
    for (const Case& c : cases) {
        for (std::size_t at = 1; at < c.read.size(); ++at) {
            KeySequenceDecoder decoder;
            std::string out = fed(decoder, c.read.substr(0, at), 0ms);
            out += decoded(decoder, c.read.substr(at), 2ms);
            EXPECT_EQ(out, c.out) << c.what << ", split after byte " << at;
        }
    }
}

TEST(KeySequenceDecoder, ABegunSequenceIsAwaitedThenGivenUp) {
    KeySequenceDecoder decoder;
    EXPECT_EQ(decoder.deadline(), std::nullopt);
    EXPECT_EQ(decoded(decoder, "\x1b[<0;1", 100ms), "");
    EXPECT_EQ(decoder.deadline(), 100ms + sequence_patience);
    EXPECT_TRUE(decoder.expire(599ms).empty());
    EXPECT_EQ(decoded(decoder, "0;5", 590ms), "");  // each byte gives it more time
    EXPECT_EQ(decoder.deadline(), 590ms + sequence_patience);
    EXPECT_EQ(decoded(decoder, "Mz", 1080ms), "z");
    EXPECT_EQ(decoder.deadline(), std::nullopt);

    // Given up: what comes later is typed.
    EXPECT_EQ(decoded(decoder, "\x1b[", 2s), "");
    EXPECT_TRUE(decoder.expire(2s + sequence_patience).empty());
    EXPECT_EQ(decoder.deadline(), std::nullopt);
    EXPECT_EQ(decoded(decoder, "12~", 3s), "12~");
    // ... also when the given-up sequence is found so only as the next byte comes.
    EXPECT_EQ(decoded(decoder, "\x1b]0;", 4s), "");
    EXPECT_EQ(decoded(decoder, "t\x07", 5s), "t\x07");

    // Esc O, Esc P and Esc X with nothing after them are Alt+Shift+O, P and X.
    for (const auto& [read, alt] : {std::pair{"\x1bO", "<18>"}, {"\x1bP", "<19>"}, {"\x1bX", "<2D>"}}) {
        KeySequenceDecoder alone;
        EXPECT_EQ(decoded(alone, read, 0ms), "");
        EXPECT_EQ(shown(alone.expire(sequence_patience)), alt) << read;
        KeySequenceDecoder followed;  // given up as the next key comes
        EXPECT_EQ(fed(followed, read, 0ms), "");
        EXPECT_EQ(decoded(followed, "1", 1s), std::string(alt) + "1");
    }
}

TEST(KeySequenceDecoder, BrokenUtf8IsRefusedByteByByte) {
    expect_each_read({
        {"a continuation byte between characters", "ω\x91ψ", "{E0}{AF}"},
        {"a lead byte before an ASCII byte",
         "\xCE"
         "a",
         "a"},
        {"a lead byte before a character", "\xCEω", "{E0}"},
        {"bytes no character starts with",
         "\xC0\xC1\xF5\xFF"
         "a",
         "a"},
        {"an overlong form",
         "\xE0\x80\xAF"
         "a",
         "a"},
        {"a surrogate",
         "\xED\xA0\x80"
         "a",
         "a"},
        {"beyond U+10FFFF",
         "\xF4\x90\x80\x80"
         "a",
         "a"},
        {"a lead byte before Esc and a sequence", "\xE2\x82\x1b[Az", "<48>z"},
    });
    // Three reads of one byte each for three characters.
    KeySequenceDecoder decoder;
    std::string out;
    for (const char c : std::string("ααα")) out += decoded(decoder, std::string(1, c));
    EXPECT_EQ(out, "{98}{98}{98}");
}

TEST(KeySequenceDecoder, ALocaleOfOneByteACharacterHasItsOwnTable) {
    std::array<char32_t, 128> high_bytes{};
    high_bytes[0xC1 - 0x80] = U'Α';  // as ISO 8859-7 has it
    high_bytes[0xF9 - 0x80] = U'ω';
    KeySequenceDecoder decoder{high_bytes};
    EXPECT_EQ(decoded(decoder, "a\xC1\xF9\xCE\x91z"), "a{80}{E0}z");
    EXPECT_EQ(decoded(decoder, "\x1b[Az"), "<48>z");
}

// The sequences the decoder reads itself, whatever a description means by them: each
// is one key here, or dropped whole; the mouse reports' starts begin a report.
TEST(KeySequenceDecoder, DecodesEverySequenceOfItsOwnTables) {
    for (const std::string& sequence : sequences_read_by_decoder()) {
        std::string read = sequence;
        if (sequence == "\x1b[<") {
            read += "0;1;1M";
        } else if (sequence == "\x1b[M") {
            read += "!!!";
        }
        KeySequenceDecoder decoder;
        const std::string out = decoded(decoder, read + "z");
        const auto key = key_of_sequence(read);
        EXPECT_EQ(out, (key ? shown(*key) : std::string()) + "z") << sequence.substr(1);
        EXPECT_TRUE(!key || key->ch == 0 || key->ch == '\r' || (key->ch >= '*' && key->ch <= '9'))
            << sequence.substr(1);
    }
}

}  // namespace
}  // namespace morvelis::terminal
