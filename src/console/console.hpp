// The console layer: every screen, keyboard, tone, clock and random service that the
// game's dialogues are written against, on top of a Platform.
#pragma once

#include <cstdint>
#include <deque>
#include <source_location>
#include <string>
#include <string_view>

#include "console/numbers.hpp"
#include "console/platform.hpp"
#include "console/program_end.hpp"
#include "console/random.hpp"
#include "console/screen.hpp"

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
    std::string poll_key();  // "", one byte, or 0 and a scan code; stop check if a key waits
    bool key_waiting();
    // Waits, without using the processor, until a keystroke is waiting. Dialogues that
    // poll for a key call this between polls instead of spinning.
    void block_until_key();

    // Tones.
    void beep();

    // The hand-over (hand_over.cpp): brings the display up to date, then replaces this
    // process by the program at `file_name`. Returns only on failure.
    HandOverFailure replace_process(const std::string& file_name);

    // Ends. The location of the error report is the source line of the call.
    [[noreturn]] void end_program(EndReason reason = EndReason::stop_request);
    [[noreturn]] void fail(int code, std::source_location where = std::source_location::current());

    // The stop check: ends the program when the break key has been pressed.
    void stop_check();

    // Clock and random source.
    void pause(double seconds);  // whole ticks of the 1,193,180 / 65,536 Hz clock
    std::string time_of_day();   // "hh:mm:ss", rounded to the nearest second
    void seed_random(double value) { random_.seed(value); }
    double random_unit() { return random_.next_unit(); }
    std::uint32_t random_state() const { return random_.state(); }

    const Screen& screen() const { return screen_; }
    Platform& platform() { return platform_; }

private:
    // Output rules (console_output.cpp).
    void write_text(std::string_view text);     // fit test, then one output
    void write_output(std::string_view bytes);  // one output, without the fit test
    void write_byte(std::uint8_t byte, bool last_of_output);
    void write_cell(std::uint8_t byte, bool last_of_output);
    void line_end();

    // Keyboard (keyboard.cpp).
    void collect_keys();
    void discard_keys();

    // Waiting (clock.cpp): brings the display up to date, then sleeps until `deadline`.
    void sleep_to(MonoTime deadline);

    // Tones (tones.cpp).
    void drop_finished_tones(MonoTime now);
    void wait_for_tones();

    Platform& platform_;
    Screen screen_;
    RandomGenerator random_;
    std::deque<Key> keys_;
    bool stop_requested_ = false;
    bool cursor_visible_at_start_ = false;
    std::deque<MonoTime> tone_ends_;  // when each queued tone stops, in playing order
};

}  // namespace morvelis
