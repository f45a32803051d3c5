// SPDX-License-Identifier: MIT
// The beeper: a queue of up to 32 tones played one after another. There is no player
// thread: each tone is given its start and end on the platform's monotonic clock, and
// each tone's bell rings as the tone starts: at once after silence, else when the
// program next brings the screen up to date or waits at or after that time, a wait
// being woken for it. A platform whose bell has no length (a terminal's BEL) so rings
// once for every beep; one that plays the tones itself hears several in a row as one
// longer tone. The ends of the program wait for the last tone to finish, or for the
// break key.
#include "console/console.hpp"

#include <algorithm>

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

void Console::ring_due_bells() {
    if (bells_due_.empty()) return;
    const MonoTime now = platform_.now();
    while (!bells_due_.empty() && bells_due_.front() <= now) {
        bells_due_.pop_front();
        platform_.ring_bell();
    }
}

MonoTime Console::wake_for_bell(MonoTime deadline) const {
    return bells_due_.empty() ? deadline : std::min(deadline, bells_due_.front());
}

void Console::beep() {
    drop_finished_tones(platform_.now());
    while (tone_ends_.size() >= tone_queue_limit) {
        sleep_to(tone_ends_.front());
        drop_finished_tones(platform_.now());
    }
    const MonoTime now = platform_.now();
    // Tones in a row play without a gap.
    const MonoTime start = tone_ends_.empty() ? now : tone_ends_.back();
    tone_ends_.push_back(start + tone_length);
    bells_due_.push_back(start);
    platform_.play_tone(start, tone_length);
    ring_due_bells();
}

void Console::wait_for_tones() {
    drop_finished_tones(platform_.now());
    ring_due_bells();  // those of tones that ended while the program was busy
    if (!tone_ends_.empty()) {
        bring_display_up_to_date();
        // A break pressed meanwhile silences the rest: after a flood of refused keys the
        // queue holds 8 s of beeps, and a second Ctrl+C ends at once.
        const MonoTime last_end = tone_ends_.back();
        while (platform_.now() < last_end && !platform_.take_break()) {
            platform_.sleep_until(wake_for_bell(last_end));
            ring_due_bells();
        }
    }
    tone_ends_.clear();
    bells_due_.clear();
}

}  // namespace morvelis
