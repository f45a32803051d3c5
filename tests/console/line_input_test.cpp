// SPDX-License-Identifier: MIT
// Typed lines: prompt, echo, editing keys, the 255-byte limit and the first item.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/run.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

// Feeds scripted keys to the line reader and checks the answer it returns, the echo on the screen
// and the cursor. The reader writes the prompt and "? ", then takes keys until Enter, editing the
// typed bytes and the echo together, and only then cuts the first item out of the line. When the
// script runs out before Enter, the run ends as idle with the line still open, which lets a test
// look at the screen in the middle of typing.
class LineInput : public ::testing::Test {
protected:
    HeadlessConsole h;
    Console& console = h.console;
    const Screen& screen = h.screen();

    // The keys are queued before the read starts, so the typed text must contain the Enter that
    // ends it.
    std::string read_typed(std::string_view typed, std::string_view prompt = "") {
        h.platform.type(typed);
        return console.read_line(prompt);
    }
};

// Leading blanks, tabs and line feeds are skipped, but trailing blanks belong to the item: "1 "
// keeps its blank. A comma ends the item unless it is quoted. A quoted item runs to the closing
// quote, or to the end of the line if there is none, and what follows the closing quote is
// dropped.
TEST_F(LineInput, ReturnsTheFirstItemOfTheTypedLine) {
    const struct {
        std::string typed, item;
    } cases[] = {
        {"\r", ""},         {"  1\r", "1"},           {"1 \r", "1 "},    {"1,2\r", "1"}, {"\"1,2\"\r", "1,2"},
        {"\"1,2\r", "1,2"}, {"  \"ab\"cd,e\r", "ab"}, {"\t\n 7\r", "7"}, {",5\r", ""},   {"12 3\r", "12 3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_typed(c.typed), c.item) << '"' << c.typed << '"';
    }
}

TEST_F(LineInput, EmptyPromptShowsQuestionMarkAndEchoesTheLine) {
    console.locate(21, 1);
    EXPECT_EQ(read_typed("42\r"), "42");
    EXPECT_EQ(row(screen, 21), "? 42");
    EXPECT_EQ(screen.cursor_row(), 22);
    EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(LineInput, PromptIsWrittenWithoutTheFitTest) {
    // The three cells of "Ab?" fill columns 78 to 80 and the blank after them goes to row 22, so
    // the closing line end puts the cursor on row 23.
    console.locate(21, 78);
    read_typed("\r", "Ab");
    EXPECT_EQ(text_at(screen, 21, 78, 3), "Ab?");
    EXPECT_EQ(text_at(screen, 22, 1, 1), " ");
    EXPECT_EQ(screen.cursor_row(), 23);
}

TEST_F(LineInput, ShowsTheCursorWhileTypingAndRestoresItAfterwards) {
    ASSERT_FALSE(screen.cursor_visible());
    h.platform.type("1");  // the line stays open: the script runs out while it waits
    EXPECT_EQ(h.run([&] { console.read_line("Q"); }).end, RunEnd::idle);
    EXPECT_TRUE(screen.cursor_visible());

    HeadlessConsole fresh;
    fresh.platform.type("1\r");
    fresh.console.read_line("Q");
    EXPECT_FALSE(fresh.screen().cursor_visible());

    // The reader must restore the state it found, not simply hide the cursor.
    fresh.console.set_cursor_visible(true);
    fresh.platform.type("\r");
    fresh.console.read_line("Q");
    EXPECT_TRUE(fresh.screen().cursor_visible());
}

TEST_F(LineInput, BackspaceAndLeftArrowDropTheLastByte) {
    console.locate(5, 1);
    h.platform.type("123\b");
    // The backspace leaves "12" and the left arrow "1", to which the 9 is added.
    h.platform.press_extended(scan::left);
    h.platform.type("9\r");
    EXPECT_EQ(console.read_line(""), "19");
    EXPECT_EQ(row(screen, 5), "? 19");
}

TEST_F(LineInput, BackspaceOnAnEmptyLineDoesNothing) {
    console.locate(5, 1);
    // The literal is split because a hex escape takes in every hex digit after it: "\x1b5" would
    // be read as one escape.
    EXPECT_EQ(read_typed("\b\b\x1b"
                         "5\r",
                         "N"),
              "5");
    EXPECT_EQ(row(screen, 5), "N? 5");
}

TEST_F(LineInput, EscErasesTheWholeTypedLineFromTheScreen) {
    console.locate(5, 1);
    h.platform.type("abcdef\x1b");
    EXPECT_EQ(h.run([&] { console.read_line("P"); }).end, RunEnd::idle);
    EXPECT_EQ(row(screen, 5), "P?");
    // "P? " takes columns 1 to 3, so the cursor is back where typing began.
    EXPECT_EQ(screen.cursor_column(), 4);
    h.platform.type("7\r");
    EXPECT_EQ(console.read_line("P"), "7");
}

// No value means the user left, while an empty text means Enter on an empty line; callers have to
// tell the two apart.
TEST_F(LineInput, TheLeavingLineEndsAtEscOnAnEmptyLineWithoutAnAnswer) {
    const struct {
        std::string typed;
        std::optional<std::string> answer;
    } cases[] = {
        {"\x1b", std::nullopt},
        // The first Esc erases what was typed, the second leaves.
        {"12\x1b\x1b", std::nullopt},
        {"12\b\b\x1b", std::nullopt},
        {"12\x1b"
         "3\r",
         "3"},
        {"\r", ""},
        {"  4,5\r", "4"},
    };
    for (const auto& c : cases) {
        HeadlessConsole fresh;
        fresh.console.locate(5, 1);
        fresh.platform.type(c.typed);
        EXPECT_EQ(fresh.console.read_line_or_leave("P"), c.answer) << '"' << c.typed << '"';
        // The line closes as after Enter: the prompt left, the cursor on the next row.
        EXPECT_EQ(row(fresh.screen(), 5).substr(0, 2), "P?");
        EXPECT_EQ(fresh.screen().cursor_row(), 6);
        EXPECT_FALSE(fresh.screen().cursor_visible());
    }
}

TEST_F(LineInput, BackspaceStepsBackOverARowBoundary) {
    console.locate(10, 77);
    // "? " fills columns 77 and 78; "abcd" runs to column 2 of row 11.
    h.platform.type("abcd\b\b\b");
    EXPECT_EQ(h.run([&] { console.read_line(""); }).end, RunEnd::idle);
    // Three backspaces remove "d", "c" and "b", the last of them from column 80 of the row above.
    EXPECT_EQ(text_at(screen, 10, 77, 4), "? a ");
    EXPECT_TRUE(blank(screen, 11));
    EXPECT_EQ(screen.cursor_row(), 10);
    EXPECT_EQ(screen.cursor_column(), 80);
}

TEST_F(LineInput, BackspaceAfterTheLastCellOfRow24ErasesAfterTheDeferredScroll) {
    console.locate(24, 77);
    h.platform.type("ab\b");  // "b" fills column 80 of row 24: the scroll waits
    EXPECT_EQ(h.run([&] { console.read_line(""); }).end, RunEnd::idle);
    // The backspace first lets the waiting scroll happen, which moves the line up to row 23, and
    // then erases "b" there. Erasing on row 24 would miss it.
    EXPECT_EQ(text_at(screen, 23, 77, 4), "? a ");
    EXPECT_EQ(screen.cursor_row(), 23);
    EXPECT_EQ(screen.cursor_column(), 80);
}

// The 45 surplus bytes are dropped without a bell, yet the Enter behind them is still accepted.
TEST_F(LineInput, TheTwoHundredFiftySixthByteIsIgnored) {
    const std::string typed(300, 'x');
    h.platform.type(typed + "\r");
    const std::string line = console.read_line("");
    EXPECT_EQ(line, std::string(255, 'x'));
    EXPECT_TRUE(h.platform.bells().empty());
}

TEST_F(LineInput, ByteCanBeReplacedAfterTheLimitIsReached) {
    h.platform.type(std::string(255, 'x') + "\by\r");
    EXPECT_EQ(console.read_line(""), std::string(254, 'x') + "y");
}

TEST_F(LineInput, OtherExtendedKeysAppendByteZero) {
    h.platform.type("1");
    h.platform.press_extended(scan::home);
    h.platform.type("2\r");
    // The scan code is not kept, only the zero byte. The literal is split so that "\0" and "2" do
    // not merge into one octal escape, and the length keeps the zero from ending the text.
    EXPECT_EQ(console.read_line(""), std::string("1\0"
                                                 "2",
                                                 3));
}

TEST_F(LineInput, TypedControlBytesActOnTheScreenAndStayInTheLine) {
    console.locate(5, 1);
    EXPECT_EQ(read_typed("a\tb\a\r"), "a\tb\a");
    // "a" stands in column 3 and the tab moves on to the stop at column 9.
    EXPECT_EQ(row(screen, 5), "? a     b");
    EXPECT_EQ(h.platform.bells().size(), 1u);
}

TEST_F(LineInput, KeysTypedAheadAnswerTheLineAndTheRestStayQueued) {
    h.platform.type("5\r6\r");
    EXPECT_EQ(console.read_line(""), "5");
    EXPECT_EQ(console.read_line(""), "6");
}

TEST_F(LineInput, WaitsForKeysScriptedLaterAndPresentsBeforeWaiting) {
    h.platform.at(3.0);
    h.platform.type("8\r");
    const int frames_before = h.platform.frames();
    EXPECT_EQ(console.read_line(""), "8");
    EXPECT_DOUBLE_EQ(h.platform.seconds(), 3.0);
    // Both keys arrive at the same moment, so the reader waits, and presents, just once.
    EXPECT_EQ(h.platform.frames(), frames_before + 1);  // one frame for the one wait
}

}  // namespace
}  // namespace morvelis::testing
