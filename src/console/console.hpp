// SPDX-License-Identifier: MIT
// The console layer: every screen, keyboard, tone, clock and random service that the
// game's dialogues are written against, on top of a Platform. Its code is in the files
// console_*.cpp, one a service: output, keyboard, line input, clock, tones and the ends.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/numbers.hpp"
#include "console/platform.hpp"
#include "console/program_end.hpp"
#include "console/random.hpp"
#include "console/screen.hpp"
#include "console/source_line.hpp"

namespace morvelis {

// Error codes of the error report.
inline constexpr int error_bad_argument = 5;
inline constexpr int error_file_missing = 53;

class Console {
public:
    explicit Console(Platform& platform);

    // Screen. Rows and columns count from 1.
    void clear_screen();
    void set_colour(int foreground, int background);  // fail(5) outside 0-31, 0-15
    void locate(int row, int column);                 // fail(5) outside 1-25, 1-80
    void set_cursor_visible(bool visible);
    void print_text(std::string_view text);  // stop check, fit test, output rules
    void end_line();
    void print_number(double value);  // stop check, fit test, number_text(value)

    // Keyboard.
    std::string read_line(std::string_view prompt);  // prompt, "? ", a line; first item
    // As read_line, but Esc on an empty line ends the input without an answer: nullopt.
    // (Esc on a typed line erases it, as in read_line.)
    std::optional<std::string> read_line_or_leave(std::string_view prompt);
    std::string poll_key();  // "", one byte, or 0 and a scan code; stop check if a key waits
    bool key_waiting();
    // Waits, without using the processor, until a keystroke is waiting. Dialogues that
    // poll for a key call this between polls instead of spinning.
    void block_until_key();
    // Brings the display up to date and returns once it shows the screen (on a slow line,
    // once the output has gone down it), the keys typed meanwhile kept: for a prompt that
    // discards the keys typed before the player could see it.
    void present_and_wait_until_shown();

    // Tones.
    void beep();

    // The hand-over (console_ends.cpp): brings the display up to date, then replaces this
    // process by the program at `file_name`. Returns only on failure.
    HandOverFailure replace_process(const std::string& file_name);

    // Ends. The location of the error report is the source line of the call.
    [[noreturn]] void end_program(EndReason reason = EndReason::stop_request);
    [[noreturn]] void fail(int code, SourceLocation where = SourceLocation::current());

    // The stop check: ends the program when the break key has been pressed.
    void stop_check();

    // Clock and random source.
    void pause(double seconds);  // whole ticks of the 1,193,180 / 65,536 Hz clock
    std::string time_of_day();   // "hh:mm:ss", rounded to the nearest second
    void seed_random(double value) { random_.seed(value); }
    double random_unit() { return random_.next_unit(); }

    const Screen& screen() const { return screen_; }
    Platform& platform() { return platform_; }

private:
    // Output rules (console_output.cpp; the path of plain texts inline below).
    // The control bytes with a rule of their own, one bit each: bell 7, tab 9, line feed
    // 10, home 11, form feed 12, return 13, right 28, left 29, up 30, down 31. Every
    // other byte is written into a cell.
    static constexpr std::uint32_t own_rule_bytes = 0xF0003E80;
    void write_text(std::string_view text);     // fit test, then one output
    void write_output(std::string_view bytes);  // one output, without the fit test
    void write_byte(std::uint8_t byte, bool last_of_output);
    void write_cell(std::uint8_t byte, bool last_of_output);
    void line_end();

    // Keyboard (console_keyboard.cpp; typed lines in console_line_input.cpp).
    std::optional<std::string> read_typed_line(std::string_view prompt, bool escape_leaves);
    struct Echo;  // what the echo of one typed byte did to the screen
    Echo echo_of(std::uint8_t byte) const;
    void take_back(const Echo& echo);
    void collect_keys();
    void discard_keys();
    [[noreturn]] void act_on_stop_request();  // the end of a stop check that found one

    // Waiting (console_clock.cpp): brings the display up to date, then sleeps until `deadline`.
    void sleep_to(MonoTime deadline);
    // Every wait begins here: the bells due rung, then the screen presented.
    void bring_display_up_to_date();
    // One wait of the platform for a key or a break, woken for the next bell due.
    void wait_for_input();

    // Tones (console_tones.cpp).
    void drop_finished_tones(MonoTime now);
    void wait_for_tones();
    // Rings the bell of every queued tone that has started by now. Called wherever the
    // program brings the display up to date or waits, and by each wait when it wakes.
    void ring_due_bells();
    // When a wait must wake to ring the next bell: `deadline`, or that bell if earlier.
    MonoTime wake_for_bell(MonoTime deadline) const;

    Platform& platform_;
    Screen screen_;
    RandomGenerator random_;
    std::deque<Key> keys_;
    bool stop_requested_ = false;
    bool cursor_visible_at_start_ = false;
    std::deque<MonoTime> tone_ends_;  // when each queued tone stops, in playing order
    std::deque<MonoTime> bells_due_;  // the starts of queued tones whose bell has not rung
};

// Inline: every text printed asks the platform for a break first.
inline void Console::stop_check() {
    if (platform_.take_break()) stop_requested_ = true;
    if (stop_requested_) act_on_stop_request();
}

// Every text the game prints goes this way, most of them a few bytes of one colour in
// an animation step. Inline, each call site gets its own copy of the short loop of
// put_run, of a length mostly known there: the step of one call no longer stands in
// the way of the next's in the processor's guesses.
inline void Console::print_text(std::string_view text) {
    stop_check();
    write_text(text);
}

inline void Console::write_text(std::string_view text) {
    // A text that does not fit in the rest of the row but fits in a whole row starts on
    // the next one; a longer text starts where the cursor stands.
    const std::size_t row_length = screen_columns;
    const std::size_t used = static_cast<std::size_t>(screen_.cursor_column() - 1);
    if (!screen_.wrap_pending() && text.size() <= row_length && used + text.size() > row_length) {
        line_end();
    }
    write_output(text);
}

inline void Console::write_output(std::string_view bytes) {
    if (bytes.empty()) return;
    if (screen_.wrap_pending()) {
        screen_.scroll_window();
        screen_.move_cursor(window_rows, 1);
    }
    // Plain bytes that land before column 80 go into the row as one run: the same cells
    // and cursor as byte by byte, without the per-byte rules. Most texts are one run.
    for (;;) {
        bytes.remove_prefix(screen_.put_run(bytes, own_rule_bytes));
        if (bytes.empty()) return;
        write_byte(static_cast<std::uint8_t>(bytes.front()), bytes.size() == 1);
        bytes.remove_prefix(1);
        if (bytes.empty()) return;
    }
}

}  // namespace morvelis
