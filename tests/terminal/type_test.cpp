// SPDX-License-Identifier: MIT
// The TERM value as the start-up refusal shows it: nothing in it can reach the terminal
// as a control sequence, and what is plain stays readable.
#include <gtest/gtest.h>

#include <string>

#include "terminal/terminal_type.hpp"

namespace morvelis::terminal {
namespace {

struct EscapeCase {
    std::string value;
    std::string shown;
};

TEST(TerminalTypeMessage, ControlBytesAndQuotesAreEscaped) {
    const EscapeCase cases[] = {
        {"xterm-256color", "xterm-256color"},
        {"x\x1b]0;pwned\a\x1b[2J", "x\\e]0;pwned\\a\\e[2J"},
        {"a\"b\\c", "a\\\"b\\\\c"},
        {"tab\there\nline\rback\b", "tab\\there\\nline\\rback\\b"},
        {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7F"},
        {"\xc3\xa9\x9b", "\\xC3\\xA9\\x9B"},  // UTF-8 and a lone C1 CSI byte alike
        {"", ""},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(escaped_for_message(c.value), c.shown) << c.shown;
    }
}

}  // namespace
}  // namespace morvelis::terminal
