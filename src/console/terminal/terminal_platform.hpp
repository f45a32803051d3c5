// SPDX-License-Identifier: MIT
// The Platform of a real Unix terminal, through ncursesw: draws the 80x25 model at the
// top left of the terminal, decodes the keyboard into PC keystrokes, turns Ctrl+C into
// the break key, waits without using the processor and gives the terminal back as it
// found it on every way out. The code: terminal_session.cpp (bringing the terminal up
// and giving it back), terminal_input.cpp (keys, clock, bell), terminal_drawing.cpp.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/platform.hpp"
#include "console/screen.hpp"
#include "console/terminal/colours.hpp"
#include "console/terminal/frame_writer.hpp"
#include "console/terminal/key_sequences.hpp"
#include "console/terminal/undo_stack.hpp"

namespace morvelis::terminal {

// The terminal cannot be used: standard input or output is not a terminal, or the
// terminal type is unknown. The message is one line for standard error.
struct TerminalStartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TerminalPlatform final : public Platform {
public:
    // `program_name` is what the notice of a window too small names.
    explicit TerminalPlatform(std::string program_name = "morvelis");  // throws TerminalStartError
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    // Gives the terminal back and, when asked, prints `last_screen` below the shell's
    // output so it stays readable. Nothing else may be called afterwards.
    void finish(const Screen& last_screen, bool print_last_screen);

    void present(const Screen& screen) override;
    std::optional<Key> take_key() override;
    bool take_break() override;
    void wait_input(std::optional<MonoTime> deadline) override;
    void sleep_until(MonoTime deadline) override;
    MonoTime now() override;
    ClockTime time_of_day() override;
    void ring_bell() override;
    HandOverFailure replace_process(const std::string& file_name) override;

private:
    void start_session();  // curses and the terminal modes; each step pushes its undo
    void end_session();
    void define_missing_keys();
    void set_up_colours();

    // Moves everything the terminal has delivered into keys_, without waiting, and
    // acts on resizes and resumption. `after_readable`: poll() said there was input.
    void read_pending_input(bool after_readable = false);
    // Ends the program on SIGTERM, SIGQUIT, a hang-up or a closed terminal.
    void check_for_end();
    // Blocks in one poll() on standard input and the signals' wake-up pipe, and until
    // `deadline` when there is one. Says what woke it; a closed terminal sets closed_.
    struct Wake {
        bool input = false;   // standard input is readable
        bool signal = false;  // a signal was caught
    };
    Wake wait_for_wake(std::optional<MonoTime> deadline);

    void draw(const Screen& screen);
    void redraw_all();
    void show_size_notice(int rows, int columns, int rows_wanted);
    // Before curses writes to the terminal itself: the pen back to normal, and what the
    // terminal shows forgotten.
    void hand_terminal_to_curses();

    std::string program_name_;
    UndoStack undo_;
    bool session_open_ = false;
    bool utf8_ = true;
    ColourDepth depth_ = ColourDepth::none;
    MonoTime origin_{};
    std::deque<Key> keys_;
    KeySequenceDecoder sequences_;    // what curses leaves of escape sequences
    bool closed_ = false;             // the terminal went away
    bool break_byte_is_key_ = false;  // no SIGINT from this terminal: byte 3 is Ctrl+C
    int timer_fd_ = -1;               // wakes a wait at its deadline
    int empty_reads_ = 0;             // readable but nothing read: a dead terminal

    std::optional<Screen> last_model_;   // what present() was last given
    std::optional<FrameWriter> writer_;  // knows what the terminal shows
    bool drawn_valid_ = false;
    bool notice_shown_ = false;  // the size notice hides the game: keys typed now are dropped
};

}  // namespace morvelis::terminal
