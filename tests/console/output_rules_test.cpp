// SPDX-License-Identifier: MIT
// Where printed text lands: wrapping, the fit test, the wrap-pending state, scrolling of
// rows 1 to 24 and the control bytes.
#include <gtest/gtest.h>

#include "support/run.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

// Prints texts and control bytes on a headless console of 25 rows and 80 columns, and checks which
// cells change, where the cursor ends and when rows 1 to 24 scroll. Each test gets a fresh
// fixture, acts through console and reads the result back through screen. Where a scroll matters,
// number_rows runs first to mark the rows; locate must follow it, since the marking leaves the
// cursor on row 25. The two table-driven suites derive from this fixture and use the same helpers.
class OutputRules : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in the order of their declaration, and
    // the two references below are taken from this one.
    HeadlessConsole h;
    Console& console = h.console;
    const Screen& screen = h.screen();

    // Because wrap_pending defaults to false, a call with two arguments also checks that no wrap
    // is being held back.
    void expect_cursor(int row, int column, bool wrap_pending = false) {
        EXPECT_EQ(screen.cursor_row(), row) << dump(screen);
        EXPECT_EQ(screen.cursor_column(), column) << dump(screen);
        EXPECT_EQ(screen.wrap_pending(), wrap_pending) << dump(screen);
    }
    // Marks rows 1 to 25 with their number, so scrolls show.
    void number_rows() {
        for (int r = 1; r <= 25; ++r) {
            // Placing the cursor for each row avoids line ends, which would scroll the window
            // while it is being marked.
            console.locate(r, 1);
            console.print_text("row" + std::to_string(r));
        }
    }
};

TEST_F(OutputRules, TextEndingInColumn80ThenLineEndLeavesNextRowEmpty) {
    console.locate(10, 1);
    console.print_text(std::string(80, 'x'));
    // The wrap took place as soon as column 80 was filled, so the line end that follows starts
    // from row 11 and leaves that row empty.
    expect_cursor(11, 1);
    console.end_line();
    expect_cursor(12, 1);
    EXPECT_EQ(row(screen, 10), std::string(80, 'x'));
    EXPECT_TRUE(blank(screen, 11));
}

TEST_F(OutputRules, FitTestMovesAShortTextThatDoesNotFitToTheNextRow) {
    console.locate(5, 79);
    // From column 79 the three bytes would need columns 79 to 81, so the whole text moves and not
    // even its first byte stays on row 5.
    console.print_text("abc");
    EXPECT_TRUE(blank(screen, 5));
    EXPECT_EQ(row(screen, 6), "abc");
    expect_cursor(6, 4);
}

TEST_F(OutputRules, FitTestLetsATextEndExactlyInColumn80) {
    console.locate(5, 78);
    // Columns 78, 79 and 80 are just enough, so nothing moves; the cursor then wraps to row 6 as
    // after every filled row.
    console.print_text("abc");
    EXPECT_EQ(text_at(screen, 5, 78, 3), "abc");
    expect_cursor(6, 1);
}

TEST_F(OutputRules, TextLongerThanARowStartsAtTheCursorAndWraps) {
    console.locate(3, 5);
    const std::string text = std::string(76, 'a') + std::string(5, 'b');  // 81 bytes
    // A text of 81 bytes can't fit on any row, so moving it would gain nothing. Columns 5 to 80
    // take the 76 a's and the five b's continue on row 4.
    console.print_text(text);
    EXPECT_EQ(row(screen, 3), std::string(4, ' ') + std::string(76, 'a'));
    EXPECT_EQ(row(screen, 4), "bbbbb");
    expect_cursor(4, 6);
}

TEST_F(OutputRules, NumbersAreFitTestedToo) {
    console.locate(7, 78);
    // The trailing blank counts: "-12" alone would end exactly in column 80.
    console.print_number(-12);  // "-12 " does not fit in columns 78 to 80
    EXPECT_TRUE(blank(screen, 7));
    EXPECT_EQ(text_at(screen, 8, 1, 4), "-12 ");
}

TEST_F(OutputRules, LastCellOfRow24ScrollsOnlyWhenMoreIsPrinted) {
    number_rows();
    console.locate(24, 71);
    console.print_text("0123456789");
    // Column 80 of row 24 is filled, but the scroll is held back so that a full bottom row can
    // stay on show. Until then the cursor is already reported in column 1, with the wrap pending.
    expect_cursor(24, 1, true);
    EXPECT_EQ(row(screen, 1), "row1");
    EXPECT_EQ(text_at(screen, 24, 71, 10), "0123456789");

    console.print_text("next");
    // The scroll held back above happens before the first new byte is written; row 25 lies outside
    // the scrolled window and keeps its text.
    EXPECT_EQ(row(screen, 1), "row2");
    EXPECT_EQ(text_at(screen, 23, 71, 10), "0123456789");
    EXPECT_EQ(row(screen, 24), "next");
    EXPECT_EQ(row(screen, 25), "row25");
    expect_cursor(24, 5);
}

TEST_F(OutputRules, LocateAndClearScreenCancelAPendingWrap) {
    number_rows();
    console.locate(24, 80);
    console.print_text("z");
    ASSERT_TRUE(screen.wrap_pending());
    console.locate(3, 1);
    expect_cursor(3, 1);
    // Had the pending wrap survived locate, this byte would scroll the window first and row 1
    // would read "row2".
    console.print_text("A");
    EXPECT_EQ(row(screen, 1), "row1");
    EXPECT_EQ(row(screen, 3), "Aow3");

    console.locate(24, 80);
    console.print_text("z");
    console.clear_screen();
    expect_cursor(1, 1);
}

TEST_F(OutputRules, LineEndAfterAPendingWrapScrollsTwice) {
    number_rows();
    console.locate(24, 80);
    console.print_text("z");
    console.end_line();
    // The first scroll carries out the pending wrap and the second is the line end's own, so "z"
    // climbs from row 24 to row 22 and the row opened in between stays blank.
    EXPECT_EQ(row(screen, 1), "row3");
    EXPECT_EQ(text_at(screen, 22, 80, 1), "z");
    EXPECT_TRUE(blank(screen, 23));
    expect_cursor(24, 1);
}

TEST_F(OutputRules, FitTestNeverFiresWhileAWrapIsPending) {
    console.locate(24, 80);
    console.print_text("z");
    console.print_text(std::string(80, 'y'));  // scrolls once, then fills row 24
    // Finding "z" on row 23 proves a single scroll; a move to yet another row by the fit test
    // would have pushed it to row 22.
    EXPECT_EQ(text_at(screen, 23, 80, 1), "z");
    EXPECT_EQ(row(screen, 24), std::string(80, 'y'));
    expect_cursor(24, 1, true);
}

TEST_F(OutputRules, LineEndOnRows24And25ScrollsTheWindowAndKeepsRow25) {
    // The second pass writes its marks over the scrolled ones of the first without clearing. The
    // rows checked below still come out exact, because there the old mark has the same length as
    // the new one or the row was blank.
    for (const int start_row : {24, 25}) {
        SCOPED_TRACE(start_row);
        number_rows();
        console.locate(start_row, 10);
        console.end_line();
        EXPECT_EQ(row(screen, 1), "row2");
        EXPECT_EQ(row(screen, 23), "row24");
        EXPECT_TRUE(blank(screen, 24));
        EXPECT_EQ(row(screen, 25), "row25");
        // From row 25 the cursor also lands on row 24, so a line end never leaves it below the
        // window.
        expect_cursor(24, 1);
    }
}

TEST_F(OutputRules, WrappingOutOfRow25ContinuesOnRow24AfterAScroll) {
    number_rows();
    console.locate(25, 79);
    console.print_text(std::string(82, 'w'));  // longer than a row: no fit test
    // The mark takes 5 columns and 73 blanks follow, which leaves columns 79 and 80 for the first
    // two bytes; the other 80 fill row 24 exactly.
    EXPECT_EQ(row(screen, 25), "row25" + std::string(73, ' ') + "ww");
    EXPECT_EQ(row(screen, 1), "row2");
    EXPECT_EQ(row(screen, 23), "row24");
    EXPECT_EQ(row(screen, 24), std::string(80, 'w'));
    expect_cursor(24, 1, true);

    console.print_text("w");  // the scroll of row 24 is performed now, not a second time before
    EXPECT_EQ(row(screen, 1), "row3");
    EXPECT_EQ(row(screen, 24), "w");
}

TEST_F(OutputRules, ScrolledInRowTakesTheCurrentAttribute) {
    console.set_colour(0, 7);
    console.locate(24, 1);
    console.end_line();
    // The blank row is created in the colour set at the time of the scroll, while the old row 24,
    // now row 23, keeps the attribute its cells had.
    EXPECT_EQ(attribute_at(screen, 24, 1), inverse_attribute);
    EXPECT_EQ(attribute_at(screen, 23, 1), normal_attribute);
}

// A start position, one byte to print there and the position expected afterwards.
struct CursorByteCase {
    const char* name;
    int row, column;
    std::uint8_t byte;
    int expected_row, expected_column;
};
// GoogleTest finds this overload by the argument's type and shows the case by its name instead of
// dumping its bytes.
void PrintTo(const CursorByteCase& c, std::ostream* os) { *os << c.name; }

class CursorBytes : public OutputRules, public ::testing::WithParamInterface<CursorByteCase> {};

TEST_P(CursorBytes, MoveTheCursorWithoutWriting) {
    const CursorByteCase& c = GetParam();
    number_rows();
    // A copy, not a reference: screen itself changes with the console, so the comparison below
    // needs the rows as they were before the byte was printed.
    const Screen before = screen;
    console.locate(c.row, c.column);
    console.print_text(std::string(1, static_cast<char>(c.byte)));
    expect_cursor(c.expected_row, c.expected_column);
    // Covers all 25 rows, so a byte that wrote a cell or caused a scroll would show up even far
    // from the cursor.
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(screen.row_text(r), before.row_text(r)) << r;
}

// Each case gives name, row, column, byte, then the expected row and column. Moving right from
// column 80 goes on to the next row, but stays put on rows 24 and 25, and moving down stays put
// there too, so these moves never scroll. Line feed and return act alike: both go to column 1 of
// the next row. The names become part of the test names, where GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CursorBytes,
                         ::testing::Values(CursorByteCase{"home", 12, 40, 11, 1, 1},
                                           CursorByteCase{"right", 5, 10, 28, 5, 11},
                                           CursorByteCase{"right_from_column_80", 5, 80, 28, 6, 1},
                                           CursorByteCase{"right_at_80_on_row_24_stays", 24, 80, 28, 24, 80},
                                           CursorByteCase{"right_at_80_on_row_25_stays", 25, 80, 28, 25, 80},
                                           CursorByteCase{"left", 5, 10, 29, 5, 9},
                                           CursorByteCase{"left_from_column_1", 5, 1, 29, 4, 80},
                                           CursorByteCase{"left_from_home_stays", 1, 1, 29, 1, 1},
                                           CursorByteCase{"up", 5, 10, 30, 4, 10},
                                           CursorByteCase{"up_from_row_1_stays", 1, 10, 30, 1, 10},
                                           CursorByteCase{"up_from_row_25", 25, 10, 30, 24, 10},
                                           CursorByteCase{"down", 5, 10, 31, 6, 10},
                                           CursorByteCase{"down_from_row_24_stays", 24, 10, 31, 24, 10},
                                           CursorByteCase{"down_from_row_25_stays", 25, 10, 31, 25, 10},
                                           CursorByteCase{"line_feed", 5, 10, 10, 6, 1},
                                           CursorByteCase{"return", 5, 10, 13, 6, 1},
                                           CursorByteCase{"bell", 5, 10, 7, 5, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Long texts are looked at eight bytes at a time while none of them is a control byte;
// a control byte anywhere in such a text still takes its own rule.
struct LongTextCase {
    const char* name;
    std::string text;
    std::string row_5;  // columns 1 on, from column 1 of row 5
    // The cursor position after the whole text, which may lie on another row than 5.
    int expected_row, expected_column;
};
void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }

class ControlBytesInLongTexts : public OutputRules, public ::testing::WithParamInterface<LongTextCase> {};

TEST_P(ControlBytesInLongTexts, TakeTheirOwnRules) {
    const LongTextCase& c = GetParam();
    // Starting in column 1 makes the expected column easy to derive: one more than the cells
    // written, unless a control byte moved the cursor.
    console.locate(5, 1);
    console.print_text(c.text);
    EXPECT_EQ(row(screen, 5), c.row_5) << dump(screen);
    expect_cursor(c.expected_row, c.expected_column);
}

// In the first case ten digits leave the cursor in column 11, two moves left take it to 9, and
// "AB" replaces "89". The literal is split there because a hex escape would otherwise swallow the
// letters A and B. After twelve letters the tab writes four blanks, columns 13 to 16, and X lands
// in 17. The move up after ten letters puts k on row 4, column 11.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlBytesInLongTexts,
    ::testing::Values(LongTextCase{"left_twice_after_ten",
                                   "0123456789\x1D\x1D"
                                   "AB",
                                   "01234567AB", 5, 11},
                      LongTextCase{"tab_after_twelve", "abcdefghijkl\tX", "abcdefghijkl    X", 5, 18},
                      LongTextCase{"return_after_sixteen", "abcdefghijklmnop\rq", "abcdefghijklmnop", 6, 2},
                      LongTextCase{"up_in_the_second_word", "abcdefghij\x1Ek", "abcdefghij", 4, 12},
                      LongTextCase{"glyph_bytes_are_cells", "abcdefgh\x01\x10\x1Bijklmnopq",
                                   "abcdefgh\x01\x10\x1Bijklmnopq", 5, 21},
                      LongTextCase{"bell_writes_nothing", "abcdefghijklmnop\aqrs", "abcdefghijklmnopqrs", 5,
                                   20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputRules, TabWritesBlanksToTheNextTabStop) {
    console.locate(2, 1);
    // Tab stops lie at columns 1, 9, 17 and so on. From column 3 the tab writes six blanks, and
    // "c" lands in column 9.
    console.print_text("ab\tc");
    EXPECT_EQ(row(screen, 2), "ab      c");
    console.locate(3, 9);
    console.print_text("\tX");  // from a tab stop: a full 8 blanks
    EXPECT_EQ(text_at(screen, 3, 17, 1), "X");
    console.locate(4, 80);
    console.print_text("\t");  // one blank in column 80
    expect_cursor(5, 1);
}

TEST_F(OutputRules, TabEndingRow24DefersTheScroll) {
    console.locate(24, 75);
    // The six blanks fill columns 75 to 80. They count as printed cells, so they leave the same
    // pending wrap as a text that ends there.
    console.print_text("\t");
    expect_cursor(24, 1, true);
}

TEST_F(OutputRules, FormFeedClearsInTheCurrentColour) {
    console.print_text("text");
    console.set_colour(0, 7);
    console.locate(10, 10);
    console.print_text("\f");
    EXPECT_TRUE(blank(screen, 1));
    // The bottom right cell shows that the clearing reaches row 25 as well, unlike scrolling,
    // which leaves that row alone.
    EXPECT_EQ(attribute_at(screen, 25, 80), inverse_attribute);
    expect_cursor(1, 1);
}

TEST_F(OutputRules, BellQueuesATone) {
    console.print_text("\a");
    EXPECT_EQ(h.platform.bells().size(), 1u);
    EXPECT_TRUE(blank(screen, 1));
}

TEST_F(OutputRules, OtherControlBytesAreWrittenAsCharacters) {
    console.locate(1, 1);
    // Built from a list of characters, because a string made from a plain literal would end at the
    // leading zero byte. Byte 8 is in the list to show that it takes a cell and doesn't move the
    // cursor back.
    const std::string bytes{'\x00', '\x01', '\x06', '\x08', '\x0E', '\x1B', '\x7F', '\xFF'};
    console.print_text(bytes);
    EXPECT_EQ(text_at(screen, 1, 1, 8), bytes);
    expect_cursor(1, 9);
}

TEST_F(OutputRules, WrittenCellsTakeTheCurrentAttribute) {
    console.set_colour(16, 7);
    console.print_text("ab");
    console.set_colour(7, 0);
    console.print_text("c");
    // Foreground 16 adds blinking to colour 0. The first two cells keep it after the colour
    // changes, since the attribute is stored with each cell when it is written.
    EXPECT_EQ(attribute_at(screen, 1, 1), blinking_attribute);
    EXPECT_EQ(attribute_at(screen, 1, 2), blinking_attribute);
    EXPECT_EQ(attribute_at(screen, 1, 3), normal_attribute);
}

TEST_F(OutputRules, SeventyNineBlanksFromColumn1NeverWrap) {
    console.locate(21, 1);
    console.print_text(std::string(79, ' '));
    // One blank fewer than a full row: the cursor rests in column 80 without wrapping, so a caller
    // can blank a row this way and stay on it.
    expect_cursor(21, 80);
}

}  // namespace
}  // namespace morvelis::testing
