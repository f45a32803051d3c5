// SPDX-License-Identifier: MIT
// Where the terminal offers more than one way to the same screen, the frame writer takes
// the cheaper one only where the terminal is known to draw it right: erasing the end of
// a row where erasing paints the pen's background, and ending blinking or inverse video
// alone where the terminal can.
#include <gtest/gtest.h>

#include <string>

#include "console/screen.hpp"
#include "fake_terminals.hpp"
#include "terminal/frame_writer.hpp"
#include "tiny_terminal.hpp"

namespace morvelis::terminal {
namespace {

TerminalCapabilities with_erase(TerminalCapabilities caps) {
    caps.erase_line = "\x1b[K";
    caps.carriage_return = "\r";
    return caps;
}

TerminalCapabilities ending_attributes_alone(TerminalCapabilities caps) {
    caps.blink_off = "\x1b[25m";
    caps.reverse_off = "\x1b[27m";
    return caps;
}

TerminalCapabilities colours_without_background_erase() {
    TerminalCapabilities caps = with_erase(xterm_like());
    caps.erases_with_background = false;
    return caps;
}

struct EraseCase {
    const char* name;
    TerminalCapabilities caps;
    bool erases;
};

class RowEnd : public ::testing::TestWithParam<EraseCase> {};

TEST_P(RowEnd, IsErasedOnlyWhereErasingPaintsThePensBackground) {
    const EraseCase& c = GetParam();
    FrameWriter writer(c.caps, true);
    TinyTerminal terminal(c.caps.erases_with_background);
    Screen screen;
    terminal.feed(writer.frame(screen, screen_rows, screen_rows, screen_columns));
    const std::string question = "DVste ton ariumO poy uElete na antikatastHsete ? 5";
    for (std::size_t i = 0; i < question.size(); ++i)
        screen.cell(21, 1 + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(question[i]),
                                                        normal_attribute};
    terminal.feed(writer.frame(screen, screen_rows, screen_rows, screen_columns));

    // The question cleared, as the prompt area is between questions.
    for (int column = 1; column <= screen_columns; ++column) screen.cell(21, column) = Cell{};
    const std::string clearing = writer.frame(screen, screen_rows, screen_rows, screen_columns);
    terminal.feed(clearing);
    expect_terminal_shows(terminal, screen, c.caps.depth, 2);
    EXPECT_EQ(clearing.find("\x1b[K") != std::string::npos, c.erases) << clearing;
    if (c.erases) {
        EXPECT_LE(clearing.size(), 12u) << clearing;
    } else {
        EXPECT_GE(clearing.size(), question.size()) << clearing;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, RowEnd,
                         ::testing::Values(EraseCase{"ColoursErasingWithTheirBackground",
                                                     with_erase(xterm_like()), true},
                                           EraseCase{"ColoursErasingWithTheirOwnDefault",
                                                     colours_without_background_erase(), false},
                                           // Without colours the normal pen is the terminal's own.
                                           EraseCase{"NoColours", with_erase(vt100_like()), true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PenCase {
    const char* name;
    TerminalCapabilities caps;
    Pen from, to;
    std::string bytes;
};

void PrintTo(const PenCase& c, std::ostream* out) { *out << c.name; }

constexpr Pen blinking_inverse{0, 7, true, false, false};
constexpr Pen inverse{0, 7, false, false, false};
constexpr Pen normal{7, 0, false, false, false};
constexpr Pen reverse_video{-1, -1, false, false, true};
constexpr Pen terminal_own{-1, -1, false, false, false};
constexpr Pen blinking_reverse{-1, -1, true, false, true};
constexpr Pen blinking{-1, -1, true, false, false};

class PenChange : public ::testing::TestWithParam<PenCase> {};

TEST_P(PenChange, IsTheShorterOfAResetAndTheDifferencesAlone) {
    const PenCase& c = GetParam();
    EXPECT_EQ(pen_change(c.caps, c.from, c.to), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Pens, PenChange,
    ::testing::Values(PenCase{"BlinkingEndsAlone", ending_attributes_alone(xterm_like()), blinking_inverse,
                              inverse, "\x1b[25m"},
                      PenCase{"BlinkingEndsByAResetWhereTheTerminalCannotAlone", xterm_like(),
                              blinking_inverse, inverse, "\x1b(B\x1b[0;30;47m"},
                      PenCase{"BlinkingEndsWithTheColoursThatChange", ending_attributes_alone(xterm_like()),
                              blinking_inverse, normal, "\x1b[25;37;40m"},
                      PenCase{"InverseVideoEndsAlone", ending_attributes_alone(vt100_like()),
                              blinking_reverse, blinking, "\x1b[27m"},
                      // ESC[m and shift-in are shorter than ESC[27m.
                      PenCase{"InverseVideoEndsByTheShorterReset", ending_attributes_alone(vt100_like()),
                              reverse_video, terminal_own, "\x1b[m\x0f"},
                      // Bold ends only by a reset, and the reset ends blinking with it.
                      PenCase{"BoldAndBlinkingEndByAReset", ending_attributes_alone(linux_like()),
                              Pen{3, 4, true, true, false}, Pen{3, 4, false, false, false},
                              "\x1b[m\x0f\x1b[33;44m"}),
    [](const auto& info) { return std::string(info.param.name); });

// The player's marker steps along a row of normal cells: " P" blinking black on light
// grey, then " 5 " in black on light grey. Black on light grey is also reverse video of
// the normal pen, which costs fewer bytes where the terminal can end it alone or where
// a reset must end the blinking anyway.
struct MarkerCase {
    const char* name;
    TerminalCapabilities caps;
    bool reversed;           // " 5 " is drawn as reverse video of the normal pen
    std::size_t most_bytes;  // for each step
};

void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }

class MarkerStep : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerStep, DrawsTheInverseColoursInTheCheaperOfTheirTwoPens) {
    const MarkerCase& c = GetParam();
    FrameWriter writer(c.caps, true);
    TinyTerminal terminal(c.caps.erases_with_background);
    Screen screen;
    terminal.feed(writer.frame(screen, screen_rows, screen_rows, screen_columns));
    for (int column = 10; column <= 14; ++column) {
        const std::string step = " P 5 ";
        for (int i = 0; i < 5; ++i) {
            const auto attribute = static_cast<std::uint8_t>(i < 2 ? 0xF0 : 0x70);
            screen.cell(3, column + i) = Cell{static_cast<std::uint8_t>(step[static_cast<std::size_t>(i)]),
                                              attribute};
        }
        if (column > 10) screen.cell(3, column - 1) = Cell{};
        const std::string bytes = writer.frame(screen, screen_rows, screen_rows, screen_columns);
        terminal.feed(bytes);
        expect_terminal_shows(terminal, screen, c.caps.depth, static_cast<std::size_t>(column));
        if (column == 10) continue;  // the first step only writes
        EXPECT_EQ(terminal.at(2, column + 3).pen.reverse, c.reversed) << bytes;
        EXPECT_LE(bytes.size(), c.most_bytes) << bytes;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, MarkerStep,
    ::testing::Values(MarkerCase{"EndingAttributesAlone", ending_attributes_alone(xterm_like()), true, 23},
                      // Only a reset ends blinking: the reverse video ends with it.
                      MarkerCase{"EndingThemByAReset", linux_like(), true, 30},
                      // Without reverse video the colours are the only way.
                      MarkerCase{"WithoutReverseVideo",
                                 [] {
                                     TerminalCapabilities caps = ending_attributes_alone(xterm_like());
                                     caps.reverse.clear();
                                     return caps;
                                 }(),
                                 false, 30}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvelis::terminal
