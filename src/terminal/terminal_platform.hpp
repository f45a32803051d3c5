// SPDX-License-Identifier: MIT
// The Platform of a real Unix terminal, spoken to directly: the terminal's description
// from terminfo gives the strings, termios the modes, read() the bytes. It draws the
// 80x25 model at the top left of the terminal, decodes the keyboard into PC keystrokes,
// turns Ctrl+C into the break key, waits without using the processor and gives the
// terminal back as it found it on every way out. The code: terminal_session.cpp
// (bringing the terminal up and giving it back), terminal_input.cpp (keys, clock,
// bell), terminal_drawing.cpp, job_control.cpp (Ctrl+Z, fg and bg).
#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include <termios.h>

#include "console/platform.hpp"
#include "console/screen.hpp"
#include "terminal/colours.hpp"
#include "terminal/final_frame.hpp"
#include "terminal/frame_writer.hpp"
#include "terminal/key_sequences.hpp"
#include "terminal/line_pace.hpp"
#include "terminal/undo_stack.hpp"

namespace morvelis::terminal {

// The terminal cannot be used: standard input or output is not a terminal, or the
// terminal type is unknown. The message is one line for standard error.
struct TerminalStartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The key decoder for the bytes of the current locale: UTF-8, or one byte a character.
KeySequenceDecoder key_decoder_for_locale(bool utf8);

class TerminalPlatform final : public Platform {
public:
    // `program_name` is what the notice of a window too small names. Started in the
    // background, it waits stopped until it is brought to the foreground, and throws
    // ProgramEnd when a signal ends it meanwhile.
    explicit TerminalPlatform(std::string program_name = "morvelis");  // throws TerminalStartError
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    // Gives the terminal back and, when asked, leaves `last_screen` on it: printed below
    // the shell's output once the alternate screen is left, or where there is none, as
    // the screen shows it, with the shell's prompt put below. A program that does not
    // have the terminal (stopped, or in the background) leaves it as the shell keeps it.
    // Nothing else may be called afterwards.
    void finish(const Screen& last_screen, bool print_last_screen);

    void present(const Screen& screen) override;
    void present_and_wait_until_shown(const Screen& screen) override;
    std::optional<Key> take_key() override;
    bool take_break() override;
    void wait_input(std::optional<MonoTime> deadline) override;
    void sleep_until(MonoTime deadline) override;
    MonoTime now() override;
    ClockTime time_of_day() override;
    void ring_bell() override;
    HandOverFailure replace_process(const std::string& file_name) override;

private:
    void start_session();  // the terminal's modes and screen; each step pushes its undo
    void end_session();
    // The game's modes, from the modes the shell keeps: raw input without echo, no
    // output translation, no flow control, the signal keys kept where this terminal
    // raises them for the program.
    void set_game_modes();
    void read_window_size();

    // Job control. Ctrl+Z: the terminal is given back, the process stops, and once
    // continued in the foreground takes the terminal back and repaints it, once. A
    // program continued in the background stops again until it is in the foreground;
    // a signal that ends it meanwhile ends it without touching the terminal.
    void act_on_job_control();
    void stop_for_the_shell();
    void wait_for_foreground();  // throws ProgramEnd
    void take_terminal_back();
    // The terminal as the shell keeps it: the pen normal, the cursor shown, the keypad
    // and the alternate screen left (or the cursor put below the screen where there is
    // none), the shell's modes. Nothing is written once the shell has the terminal,
    // but the screen left `for_a_stop`.
    void give_terminal_back(bool for_a_stop = false);
    void arm_crash_restore_here();
    static void write_crash_screen(const void* platform);
    // Once a screen is on the terminal, what it was not kept waiting for: the tables the
    // crash handler prints the last screen with (until then there is none to leave).
    void finish_start();

    // What ended a wait.
    struct Wake {
        bool input = false;   // standard input is readable
        bool signal = false;  // a signal was caught
    };
    // Moves everything the terminal has delivered into keys_, without waiting, and
    // acts on resizes and resumption. `woke`: what poll() reported; without it, the
    // program only looks for keys typed ahead.
    void read_pending_input(Wake woke);
    void read_pending_input() { read_pending_input(Wake{}); }
    static bool input_or_signal_waiting();  // input, or a signal's wake-up, waits now
    void queue_key(Key key);                // unless the size notice hides the game
    void give_up_held_sequence();           // once the rest of a begun sequence is overdue
    // Ends the program on SIGTERM, SIGQUIT, a hang-up or a closed terminal.
    void check_for_end();
    // Blocks in one poll() on standard input and the signals' wake-up pipe, and until
    // `deadline` when there is one. Says what woke it; a closed terminal sets closed_.
    Wake wait_for_wake(std::optional<MonoTime> deadline);

    void draw(const Screen& screen);
    void draw_pending_frame();  // a frame held back on a slow line, drawn now
    // ... if the line carries it before a tick after `deadline`; else it is left out.
    void draw_pending_frame_by(MonoTime deadline);
    const LinePace& line_pace();
    void redraw_all();
    void show_size_notice(int rows_wanted);
    // The terminal's cursor shown or hidden, where it may not be so already.
    std::string cursor_shown(bool shown);

    std::string program_name_;
    UndoStack crash_undo_;  // the crash handler, for the whole life of the platform
    UndoStack undo_;
    bool session_open_ = false;
    bool terminal_ours_ = false;     // the game's modes and screen are on the terminal
    bool alternate_screen_ = false;  // the terminal has one, and the game draws on it
    termios shell_modes_{};          // the modes the shell keeps the terminal in
    termios game_modes_{};
    std::string enter_screen_;  // the alternate screen and the keypad's mode...
    std::string leave_screen_;  // ...and their end
    std::string show_cursor_, hide_cursor_, bell_;
    std::optional<bool> cursor_on_;  // what the terminal's cursor is; nullopt when not known
    int rows_ = screen_rows;         // the window's size
    int columns_ = screen_columns;
    std::optional<CrashScreen> crash_screen_;
    std::atomic<const CrashScreen*> crash_screen_ready_{nullptr};  // once made whole
    bool utf8_ = true;
    ColourDepth depth_ = ColourDepth::none;
    MonoTime origin_{};
    std::deque<Key> keys_;
    KeySequenceDecoder sequences_;    // every byte read
    bool closed_ = false;             // the terminal went away
    bool break_byte_is_key_ = false;  // no SIGINT from this terminal: byte 3 is Ctrl+C
    int timer_fd_ = -1;               // wakes a wait at its deadline

    std::optional<Screen> last_model_;   // what present() was last given
    std::optional<FrameWriter> writer_;  // knows what the terminal shows
    std::optional<LinePace> line_pace_;  // read at the first frame, and after a resume
    bool frame_pending_ = false;         // last_model_ is not on the terminal: held back on a slow line
    bool notice_shown_ = false;          // the size notice hides the game: keys typed now are dropped
};

}  // namespace morvelis::terminal
