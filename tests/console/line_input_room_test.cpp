// SPDX-License-Identifier: MIT
// A line begun above the last row of the window is echoed within its own room, from its
// start to the end of row 23, so that neither the typing nor the line end that closes the
// input scrolls, clears or overwrites what stands above (the board of a match above its
// prompt area).
#include <gtest/gtest.h>

#include "support/run.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

class LineInputRoom : public ::testing::Test {
protected:
    HeadlessConsole h;
    Console& console = h.console;
    const Screen& screen = h.screen();

    void SetUp() override {
        console.locate(2, 40);
        console.print_text("board");
    }
    void expect_nothing_scrolled() {
        EXPECT_EQ(text_at(screen, 2, 40, 5), "board") << dump(screen);
        EXPECT_TRUE(blank(screen, 1)) << dump(screen);
    }
};

TEST_F(LineInputRoom, BytesThatWouldReachRow24AreIgnoredWithoutASound) {
    console.locate(22, 15);  // "? " at 15-16: typing starts at column 17
    h.platform.type(std::string(300, '7') + "\r");
    const std::string line = console.read_line("");
    // Columns 17-80 of row 22 and 1-79 of row 23: the last cell would put the cursor on row 24.
    EXPECT_EQ(line, std::string(64 + 79, '7'));
    EXPECT_TRUE(h.platform.bells().empty());
    expect_nothing_scrolled();
    EXPECT_EQ(text_at(screen, 23, 79, 2), "7 ");
    EXPECT_TRUE(blank(screen, 24));
    EXPECT_EQ(screen.cursor_row(), 24);  // the closing line end, without a scroll
    EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(LineInputRoom, ABackspaceMakesRoomAgain) {
    console.locate(23, 75);  // typing from column 77: room for 77, 78 and 79
    h.platform.type("abcd\b\bxyz\r");
    EXPECT_EQ(console.read_line(""), "axy");
    expect_nothing_scrolled();
}

TEST_F(LineInputRoom, ControlBytesThatWouldMoveTheEchoToRow24AreIgnored) {
    const struct {
        const char* what;
        std::string keys;
        std::string line;
    } cases[] = {
        // From column 4 of row 22: nine tab stops on row 22, the tenth tab fills it to
        // the end, nine stops on row 23; the next would fill row 23 and reach row 24.
        {"tabs", "x" + std::string(40, '\t') + "1\r", "x" + std::string(19, '\t') + "1"},
        {"cursor down",
         "x\x1F\x1F\x1F"
         "1\r",
         "x\x1F"
         "1"},
        {"line feeds",
         "x\n\n\n"
         "1\r",
         "x\n"
         "1"},
    };
    for (const auto& c : cases) {
        HeadlessConsole fresh;
        fresh.console.locate(2, 40);
        fresh.console.print_text("board");
        fresh.console.locate(22, 1);
        fresh.platform.type(c.keys);
        EXPECT_EQ(fresh.console.read_line(""), c.line) << c.what;
        EXPECT_EQ(text_at(fresh.screen(), 2, 40, 5), "board") << c.what << "\n" << dump(fresh.screen());
    }
}

TEST_F(LineInputRoom, ControlBytesThatWouldTakeTheEchoBeforeTheLineAreIgnored) {
    const struct {
        const char* what;
        std::string keys;
        std::string line;
    } cases[] = {
        {"clear screen",
         "a\x0C"
         "b\r",
         "ab"},
        {"cursor home",
         "a\x0B"
         "b\r",
         "ab"},
        {"cursor up",
         "a\x1E"
         "b\r",
         "ab"},
        {"cursor left past the start",
         "a\x1D\x1D"
         "b\r",
         "a\x1D"
         "b"},  // the first goes back over "a"
        {"cursor left within the line",
         "ab\x1D"
         "c\r",
         "ab\x1D"
         "c"},
    };
    for (const auto& c : cases) {
        HeadlessConsole fresh;
        fresh.console.locate(2, 40);
        fresh.console.print_text("board");
        fresh.console.locate(21, 48);
        fresh.platform.type(c.keys);
        EXPECT_EQ(fresh.console.read_line(""), c.line) << c.what;
        EXPECT_EQ(text_at(fresh.screen(), 2, 40, 5), "board") << c.what << "\n" << dump(fresh.screen());
        EXPECT_EQ(text_at(fresh.screen(), 21, 48, 2), "? ") << c.what << "\n" << dump(fresh.screen());
    }
}

// Backspace and Esc take back what each byte's echo did, no more: a bell or a cursor
// move wrote no cell, and its erasure steps back over none.
TEST(LineInputErasure, TakesBackOnlyWhatEachEchoWrote) {
    const struct {
        const char* what;
        std::string keys;
        std::string line;
        int row;
        std::string shown;  // the row of the question afterwards
    } cases[] = {
        {"three bells, three Backspaces", "\a\a\a\b\b\b3\r", "3", 22, "ApO 2 mExri 18? 3"},
        {"180 bells and Esc", std::string(180, '\a') + "\x1b" + "3\r", "3", 22, "ApO 2 mExri 18? 3"},
        {"a tab and a Backspace", "ab\t\bc\r", "abc", 22, "ApO 2 mExri 18? abc"},
        {"a line feed and a Backspace", "a\nb\b\bc\r", "ac", 22, "ApO 2 mExri 18? ac"},
        // Left over "b", then "X" over it: its erasure shows "b" again, as the line holds it.
        {"left, a byte over the line, Backspaces",
         "ab\x1D"
         "X\b\bc\r",
         "abc", 22, "ApO 2 mExri 18? abc"},
        {"cursor down and right, Backspaces", "a\x1F\x1C\b\bb\r", "ab", 22, "ApO 2 mExri 18? ab"},
    };
    for (const auto& c : cases) {
        HeadlessConsole h;
        h.console.locate(21, 1);
        h.console.print_text("POsoys ariumoYs;");  // the row above the question
        h.console.locate(23, 1);
        h.console.print_text("under");
        h.console.locate(22, 1);
        h.platform.type(c.keys);
        EXPECT_EQ(h.console.read_line("ApO 2 mExri 18"), c.line) << c.what;
        EXPECT_EQ(row(h.screen(), 21), "POsoys ariumoYs;") << c.what << "\n" << dump(h.screen());
        EXPECT_EQ(row(h.screen(), c.row), c.shown) << c.what << "\n" << dump(h.screen());
        EXPECT_EQ(row(h.screen(), 23), "under") << c.what << "\n" << dump(h.screen());
    }
}

TEST(LineInputErasure, GivesBackTheTextALongLineRanOver) {
    HeadlessConsole h;
    h.console.locate(22, 1);
    h.console.print_text("the analysis line under the question");
    h.console.locate(21, 70);
    h.platform.type(std::string(20, 'w') + std::string(20, '\b') + "\x1b" + "5\r");
    EXPECT_EQ(h.console.read_line(""), "5");
    EXPECT_EQ(row(h.screen(), 22), "the analysis line under the question") << dump(h.screen());
    EXPECT_EQ(row(h.screen(), 21), std::string(69, ' ') + "? 5");
}

TEST(LineInputErasure, HomeAndClearScreenAreNeverPartOfALine) {
    // Not even where the line may scroll: on row 24.
    HeadlessConsole h;
    h.console.locate(2, 1);
    h.console.print_text("banner");
    h.console.locate(24, 1);
    h.platform.type(
        "a\x0B\x0C"
        "b\r");
    EXPECT_EQ(h.console.read_line(""), "ab");
    EXPECT_EQ(row(h.screen(), 1), "banner") << dump(h.screen());  // up one row for the line end
    EXPECT_EQ(row(h.screen(), 23), "? ab") << dump(h.screen());
}

TEST_F(LineInputRoom, ALineBegunOnRow24StillScrollsAsItGoes) {
    console.locate(24, 1);
    h.platform.type(std::string(100, 'q') + "\r");
    EXPECT_EQ(console.read_line(""), std::string(100, 'q'));
    // Up one row for the wrap and one for the line end.
    EXPECT_EQ(row(screen, 22), "? " + std::string(78, 'q'));
    EXPECT_EQ(row(screen, 23), std::string(22, 'q'));
    EXPECT_TRUE(blank(screen, 24));
}

}  // namespace
}  // namespace morvelis::testing
