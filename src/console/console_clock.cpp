// SPDX-License-Identifier: MIT
// Pauses in whole ticks and the time of day.

#include "console/console.hpp"
#include "console/tick_clock.hpp"

namespace morvelis {

namespace {

constexpr double longest_pause = 86'400.0;
constexpr int seconds_per_day = 24 * 60 * 60;

void append_two_digits(std::string& text, int value) {
    text.push_back(static_cast<char>('0' + value / 10));
    text.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

void Console::bring_display_up_to_date() {
    ring_due_bells();
    platform_.present(screen_);
}

void Console::wait_for_input() {
    if (bells_due_.empty()) {
        platform_.wait_input(std::nullopt);
        return;
    }
    platform_.wait_input(bells_due_.front());
    ring_due_bells();
}

void Console::sleep_to(MonoTime deadline) {
    bring_display_up_to_date();
    // A platform may wake early; only the deadline itself ends the wait.
    while (platform_.now() < deadline) {
        platform_.sleep_until(wake_for_bell(deadline));
        ring_due_bells();
    }
}

void Console::pause(double seconds) {
    if (!(seconds >= 0.0 && seconds <= longest_pause)) fail(error_bad_argument);
    // Rounded like every real turned into a count, but without the 16-bit limit: a
    // full day is 1,573,040 ticks.
    const auto ticks = static_cast<std::int64_t>(round_half_even(seconds * ticks_per_second));
    if (ticks == 0) return;
    // The first of the n ticks ends at the next boundary, wherever the clock stands.
    sleep_to(tick_boundary(tick_at(platform_.now()) + ticks));
}

std::string Console::time_of_day() {
    const ClockTime t = platform_.time_of_day();
    // 50 hundredths or more round up, carrying into the minutes and hours; 24 is 0.
    int seconds = (t.hours * 60 + t.minutes) * 60 + t.seconds + (t.hundredths >= 50 ? 1 : 0);
    seconds = (seconds % seconds_per_day + seconds_per_day) % seconds_per_day;
    std::string text;
    append_two_digits(text, seconds / 3600);
    text.push_back(':');
    append_two_digits(text, seconds / 60 % 60);
    text.push_back(':');
    append_two_digits(text, seconds % 60);
    return text;
}

}  // namespace morvelis
