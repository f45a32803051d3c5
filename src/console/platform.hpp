// SPDX-License-Identifier: MIT
// The seam between the console layer and what shows it: a real terminal for players,
// a headless screen with scripted keys and a virtual clock for tests.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "console/key.hpp"
#include "console/screen.hpp"

namespace morvelis {

struct ClockTime {
    int hours = 0;       // 0-23
    int minutes = 0;     // 0-59
    int seconds = 0;     // 0-59
    int hundredths = 0;  // 0-99
};

// Monotonic time since a fixed origin of the platform (its construction).
using MonoTime = std::chrono::nanoseconds;

// Why a hand-over could not start the companion program.
enum class HandOverFailure { missing, not_startable };

class Platform {
public:
    virtual ~Platform() = default;

    // Brings the display up to date with the model. Called before every wait.
    virtual void present(const Screen& screen) = 0;

    // The same, and returns once the display shows it: a terminal's output has gone
    // down its line. Keystrokes and breaks arriving meanwhile are kept.
    virtual void present_and_wait_until_shown(const Screen& screen) { present(screen); }

    // Takes the next keystroke typed so far, without waiting.
    virtual std::optional<Key> take_key() = 0;

    // True once for each press of the break key since the last call; never waits.
    virtual bool take_break() = 0;

    // Blocks without using the processor until a keystroke or a break is pending, or
    // until `deadline` has passed. May end the program (hang-up, termination) by
    // throwing ProgramEnd.
    virtual void wait_input(std::optional<MonoTime> deadline) = 0;

    // Sleeps until `deadline`; keystrokes and breaks arriving meanwhile are kept. May
    // return earlier when the break key is pressed meanwhile.
    virtual void sleep_until(MonoTime deadline) = 0;

    virtual MonoTime now() = 0;
    virtual ClockTime time_of_day() = 0;

    // Sounds the bell once, now: a tone of the beeper starts. Called once for every
    // tone, as it starts (tones queued in a row ring one after another, a tone's length
    // apart, while the program waits or at its next wait).
    virtual void ring_bell() = 0;

    // Every tone of the beeper, as it is queued: it sounds from `start` (now, or the end
    // of the tone before it) for `length`. A platform that can play the tone itself does
    // so here, and tones in a row sound as one longer tone; one that has only a bell
    // leaves it to ring_bell().
    virtual void play_tone(MonoTime start, MonoTime length) {
        (void)start;
        (void)length;
    }

    // Replaces this process by the program at `file_name`, relative to the current
    // directory. Returns only on failure, with the terminal as it was.
    virtual HandOverFailure replace_process(const std::string& file_name) = 0;
};

}  // namespace morvelis
