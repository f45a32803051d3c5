// Escape sequences of keys curses does not know are dropped whole; Esc on its own, or
// before anything that starts no sequence, stays the Esc key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal/curses_wide.hpp"
#include "console/terminal/key_decoder.hpp"

namespace morvelis::terminal {
namespace {

// Feeds one read of characters through the filter and returns what comes out; a
// function key shows as '#'.
std::string filtered(EscapeSequenceFilter& filter, const std::u32string& read, bool with_function_key_at_end = false) {
    std::string out;
    auto emit = [&out](TerminalInput input) {
        out += input.function_key ? '#' : static_cast<char>(input.code);
    };
    for (const char32_t c : read) {
        for (const TerminalInput input : filter.take({false, static_cast<std::uint32_t>(c)})) emit(input);
    }
    if (with_function_key_at_end) {
        for (const TerminalInput input : filter.take({true, static_cast<std::uint32_t>(KEY_UP)})) emit(input);
    }
    if (const auto input = filter.end_of_read()) emit(*input);
    return out;
}

TEST(EscapeSequenceFilter, DropsUnknownSequencesAndKeepsWhatSurroundsThem) {
    const struct {
        const char* what;
        std::u32string read;
        std::string out;
    } cases[] = {
        {"plain text", U"ab12", "ab12"},
        {"unknown key with a tilde", U"ab\x1b[99~cd", "abcd"},
        {"modifier parameters", U"a\x1b[1;5Xb", "ab"},
        {"private parameters", U"\x1b[?25hz", "z"},
        {"single shift", U"a\x1bOZb", "ab"},
        {"bracketed paste marks", U"\x1b[200~12\x1b[201~", "12"},
        {"two sequences in a row", U"\x1b[99~\x1b[98~x", "x"},
        {"lone Esc at the end of a read", U"ab\x1b", "ab\x1b"},
        {"Esc before a letter (Alt+x)", U"\x1bx", "\x1bx"},
        {"Esc Esc", U"\x1b\x1b", "\x1b\x1b"},
        {"Esc then Enter", U"\x1b\r", "\x1b\r"},
        {"sequence cut short at the end of a read", U"a\x1b[12", "a"},
        {"sequence broken by a control byte", U"\x1b[1\r", "\r"},
        {"sequence broken by Esc", U"\x1b[1\x1b[99~q", "q"},
        {"a run too long to be a key", U"\x1b[" + std::u32string(40, U'1') + U"x", std::string(9, '1') + "x"},
    };
    for (const auto& c : cases) {
        EscapeSequenceFilter filter;
        EXPECT_EQ(filtered(filter, c.read), c.out) << c.what;
    }
}

TEST(EscapeSequenceFilter, FunctionKeysPassAndEndAHeldEsc) {
    EscapeSequenceFilter filter;
    EXPECT_EQ(filtered(filter, U"a", true), "a#");
    EXPECT_EQ(filtered(filter, U"\x1b", true), "\x1b#");
    EXPECT_EQ(filtered(filter, U"\x1b[1", true), "#");
}

TEST(EscapeSequenceFilter, EachReadStartsAfresh) {
    EscapeSequenceFilter filter;
    EXPECT_EQ(filtered(filter, U"\x1b["), "");
    EXPECT_EQ(filtered(filter, U"99~"), "99~");  // typed later: keys, not a sequence
    EXPECT_EQ(filtered(filter, U"\x1b"), "\x1b");
    EXPECT_EQ(filtered(filter, U"[A"), "[A");
}

}  // namespace
}  // namespace morvelis::terminal
