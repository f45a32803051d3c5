// SPDX-License-Identifier: MIT
// The headless Platform: a script of keys and breaks at virtual times, and a clock that
// jumps to the next event or deadline whenever the program waits.
#include "support/headless_platform.hpp"

#include <cmath>
#include <stdexcept>

namespace morvelis::testing {

namespace {

// Script calls append events in time order, and deliver_due_events moves those the clock has
// reached into a key queue and a count of breaks, from which take_key and take_break serve the
// program. Only wait_input and sleep_until move the clock, through advance_to. Bells, tones,
// frames and hand-overs are merely recorded for the test to read.
constexpr std::int64_t nanoseconds_per_second = 1'000'000'000;
constexpr std::int64_t nanoseconds_per_day = 86'400 * nanoseconds_per_second;

// A program that polls for keys this many times in a row while the virtual clock stands
// still would spin the processor on a real terminal.
constexpr int busy_poll_limit = 1'000'000;

// Rounds to the nearest nanosecond, so a product that falls just short of a whole number is not
// cut to the one below.
MonoTime from_seconds(double seconds) {
    return MonoTime{static_cast<std::int64_t>(std::llround(seconds * nanoseconds_per_second))};
}

}  // namespace

void HeadlessPlatform::at(double seconds) {
    const MonoTime time = from_seconds(seconds);
    // Equal times are accepted. The order matters: delivery and sleep_until both stop at the first
    // event that lies too late.
    if (time < script_time_) throw std::logic_error("HeadlessPlatform::at: script times only move forward");
    script_time_ = time;
}

void HeadlessPlatform::type(std::string_view bytes) {
    // The bytes share one script time and keep their order. The cast brings bytes above 127 into
    // the unsigned range of the key.
    for (const char byte : bytes) press(Key{static_cast<std::uint8_t>(byte), 0});
}

void HeadlessPlatform::press(Key key) { script_.push_back(Event{script_time_, key}); }

void HeadlessPlatform::press_extended(std::uint8_t scan) { press(Key{0, scan}); }

void HeadlessPlatform::press_break() { script_.push_back(Event{script_time_, std::nullopt}); }

void HeadlessPlatform::set_time_of_day(ClockTime time) { time_of_day_ = time; }

void HeadlessPlatform::set_hand_over_result(std::optional<HandOverFailure> result) {
    hand_over_result_ = result;
}

double HeadlessPlatform::seconds() const {
    return static_cast<double>(now_.count()) / nanoseconds_per_second;
}

const std::vector<MonoTime>& HeadlessPlatform::bells() const { return bells_; }

const std::vector<HeadlessPlatform::Tone>& HeadlessPlatform::tones() const { return tones_; }

const std::vector<std::string>& HeadlessPlatform::hand_overs() const { return hand_overs_; }

int HeadlessPlatform::frames() const { return frames_; }

bool HeadlessPlatform::script_finished() const {
    // An event that is delivered but not yet taken still counts as open, so the queue and the
    // breaks are checked too.
    return next_event_ == script_.size() && due_keys_.empty() && pending_breaks_ == 0;
}

void HeadlessPlatform::deliver_due_events() {
    while (next_event_ < script_.size() && script_[next_event_].at <= now_) {
        const Event& event = script_[next_event_++];
        // Keys and breaks part here and lose their order relative to each other: a break can be
        // taken before keys that were typed ahead of it.
        if (event.key) due_keys_.push_back(*event.key);
        else ++pending_breaks_;
    }
}

void HeadlessPlatform::on_present(std::function<void(const Screen&, MonoTime)> hook) {
    present_hook_ = std::move(hook);
}

void HeadlessPlatform::present(const Screen& screen) {
    ++frames_;
    if (present_hook_) present_hook_(screen, now_);
}

void HeadlessPlatform::set_display_delay(double seconds) {
    display_delay_ = std::chrono::duration_cast<MonoTime>(std::chrono::duration<double>(seconds));
}

void HeadlessPlatform::present_and_wait_until_shown(const Screen& screen) {
    present(screen);
    if (display_delay_ > MonoTime{0}) sleep_until(now_ + display_delay_);
}

std::optional<Key> HeadlessPlatform::take_key() {
    deliver_due_events();
    if (due_keys_.empty()) {
        // Only empty polls in a row count; a key, a wait or a sleep sets the count back to 0.
        if (++empty_polls_ >= busy_poll_limit) throw BusyPolling{};
        return std::nullopt;
    }
    empty_polls_ = 0;
    const Key key = due_keys_.front();
    due_keys_.pop_front();
    return key;
}

bool HeadlessPlatform::take_break() {
    deliver_due_events();
    if (pending_breaks_ == 0) return false;
    --pending_breaks_;
    return true;
}

void HeadlessPlatform::wait_input(std::optional<MonoTime> deadline) {
    empty_polls_ = 0;
    deliver_due_events();
    if (!due_keys_.empty() || pending_breaks_ > 0) return;
    if (next_event_ < script_.size()) {
        const MonoTime next = script_[next_event_].at;
        // Jumps to whichever comes first. With the next event at 5 s, a deadline of 2 s stops the
        // clock at 2 and delivers nothing; a deadline of 7 s stops it at 5 with the event.
        advance_to(deadline && *deadline < next ? *deadline : next);
        deliver_due_events();
        return;
    }
    // With no events left, only a deadline can end the wait.
    if (!deadline) throw ScriptExhausted{};
    advance_to(*deadline);
}

void HeadlessPlatform::sleep_until(MonoTime deadline) {
    empty_polls_ = 0;
    // As on the terminal, a break pressed meanwhile ends the sleep at that moment.
    for (std::size_t i = next_event_; i < script_.size() && script_[i].at < deadline; ++i) {
        // Keys do not shorten the sleep, nor does a break that was already due when it began. From
        // 0 to a deadline of 10 s, a key at 2 and a break at 4 wake the program at 4; both stay in
        // the script for the next take.
        if (!script_[i].key && script_[i].at > now_) {
            advance_to(script_[i].at);
            return;
        }
    }
    advance_to(deadline);
}

// Reading the clock does not move it, so a loop that waits for a time by calling this alone would
// not end.
MonoTime HeadlessPlatform::now() { return now_; }

ClockTime HeadlessPlatform::time_of_day() {
    const ClockTime& t = time_of_day_;
    const std::int64_t start = ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * nanoseconds_per_second +
                               t.hundredths * (nanoseconds_per_second / 100);
    // The remainder wraps past midnight: a start of 23:59:59.50 and one second on the clock give
    // 0:00:00.50.
    const std::int64_t ns = (start + now_.count()) % nanoseconds_per_day;
    const std::int64_t hundredths = ns / (nanoseconds_per_second / 100);
    return ClockTime{static_cast<int>(hundredths / 360'000), static_cast<int>(hundredths / 6'000 % 60),
                     static_cast<int>(hundredths / 100 % 60), static_cast<int>(hundredths % 100)};
}

void HeadlessPlatform::ring_bell() { bells_.push_back(now_); }

void HeadlessPlatform::play_tone(MonoTime start, MonoTime length) { tones_.push_back(Tone{start, length}); }

HandOverFailure HeadlessPlatform::replace_process(const std::string& file_name) {
    hand_overs_.push_back(file_name);
    // The name is recorded first, so hand_overs() holds it even when the throw stands in for a
    // process that does not come back.
    if (!hand_over_result_) throw HandedOver{file_name};
    return *hand_over_result_;
}

void HeadlessPlatform::advance_to(MonoTime time) {
    // A deadline already past leaves the clock as it is; time does not run backwards.
    if (time > now_) now_ = time;
}

}  // namespace morvelis::testing
