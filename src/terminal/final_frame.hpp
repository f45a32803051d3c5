// SPDX-License-Identifier: MIT
// The last screen as plain text for the shell: once the terminal is given back, the
// model is printed with what the terminal description offers, so the final screen (an
// error line among it) stays readable above the shell's prompt. It is text
// left in the shell, not the game: it never blinks, and it reads the same on a light
// and on a dark terminal. A crash prints it too, from its signal handler.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/screen.hpp"
#include "terminal/frame_writer.hpp"

namespace morvelis::terminal {

// With colours, every row is 80 columns of the game's own colours on its explicit
// background, so the screen stands as one block whatever the terminal's theme. Without
// them, what has a coloured background is in inverse video and bright text bold, where
// the terminal has them, and the rest in its own colours. Each row ends with the
// attributes reset and a newline; blank rows at the bottom are left out, so the prompt
// follows the last line that shows something. Without UTF-8 the look-alikes are used.
std::string final_frame(const Screen& screen, bool utf8, const TerminalCapabilities& capabilities);

// How many rows of `screen` final_frame() prints: up to the last one that shows
// something.
int rows_showing_something(const Screen& screen, ColourDepth depth);

// Where the shell's prompt goes on a terminal without an alternate screen, where the
// game's screen stays as the last screen: the start of the row below the last row that
// shows something (0-based), or the terminal's last row scrolled up by one (`scroll`)
// when the screen reaches it.
struct PromptPlace {
    int row = 0;
    bool scroll = false;
};
PromptPlace prompt_place(const Screen& screen, ColourDepth depth, int terminal_rows);

// The last screen written from a signal handler, with write() alone: the terminal's
// strings for every pen and glyph are prepared beforehand, and the model is read as it
// stands. Where the screen stays (no alternate screen) only the cursor is moved below
// it, as prompt_place() says.
class CrashScreen {
public:
    CrashScreen(const TerminalCapabilities& capabilities, bool utf8, bool screen_stays);

    // Async-signal-safe.
    void write_to(int fd, const Screen& screen, int terminal_rows) const noexcept;

private:
    struct Text {
        std::array<char, 47> bytes{};
        std::uint8_t length = 0;
    };
    static Text text_of(const std::string& bytes);

    ColourDepth depth_;
    bool screen_stays_;
    std::array<Text, 128> pens_{};  // by attribute without its blink bit: reset, then the pen
    std::array<Text, 256> glyphs_{};
    Text reset_;
    std::array<Text, screen_rows + 1> row_starts_{};
};

}  // namespace morvelis::terminal
