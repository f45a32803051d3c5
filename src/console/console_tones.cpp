// SPDX-License-Identifier: MIT
// The beeper: a queue of up to 32 tones played one after another. There is no player
// thread: each tone is given its start and end on the platform's monotonic clock, the
// bell rings when a tone starts after silence, and the ends of the program wait for
// the last tone to finish, or for the break key.
#include "console/console.hpp"

namespace morvelis {

namespace {

// A tone of 1,193,180 / 1,492 Hz (about 800 Hz) lasting 144 periods of the
// 1,193,180 / 2,048 Hz player clock: 294,912 / 1,193,180 s, about 0.247 s.
constexpr MonoTime tone_length{294'912LL * 1'000'000'000LL / 1'193'180LL};
constexpr std::size_t tone_queue_limit = 32;

}  // namespace

void Console::drop_finished_tones(MonoTime now) {
    while (!tone_ends_.empty() && tone_ends_.front() <= now) tone_ends_.pop_front();
}

void Console::beep() {
    drop_finished_tones(platform_.now());
    while (tone_ends_.size() >= tone_queue_limit) {
        sleep_to(tone_ends_.front());
        drop_finished_tones(platform_.now());
    }
    const MonoTime now = platform_.now();
    const bool after_silence = tone_ends_.empty();
    // Tones in a row play without a gap and sound as one longer tone.
    const MonoTime start = after_silence ? now : tone_ends_.back();
    tone_ends_.push_back(start + tone_length);
    platform_.play_tone(start, tone_length);
    if (after_silence) platform_.ring_bell();
}

void Console::wait_for_tones() {
    drop_finished_tones(platform_.now());
    if (!tone_ends_.empty()) {
        platform_.present(screen_);
        // A break pressed meanwhile silences the rest: after a flood of refused keys the
        // queue holds 8 s of beeps, and a second Ctrl+C ends at once.
        const MonoTime last_end = tone_ends_.back();
        while (platform_.now() < last_end && !platform_.take_break()) platform_.sleep_until(last_end);
    }
    tone_ends_.clear();
}

}  // namespace morvelis
