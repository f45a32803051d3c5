// SPDX-License-Identifier: MIT
// A Platform for tests: keys scripted at virtual times, a virtual clock that pauses
// and waits advance at once, and a record of bells and hand-overs.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.hpp"

namespace morvelis::testing {

// Thrown when the program waits for input that the script will never deliver: a test
// has played all its keys.
struct ScriptExhausted {};

// Thrown when the program polls for keys over and over while no virtual time passes: on a
// real terminal that loop would spin the processor (a poll loop must wait between polls,
// with block_until_key or a pause).
struct BusyPolling {};

// Thrown by replace_process when the test lets the hand-over succeed.
struct HandedOver {
    std::string file_name;
};

class HeadlessPlatform : public Platform {
public:
    // The script. Each event happens at the script time, which starts at 0 and only
    // moves forward with at(); events are delivered once the virtual clock reaches it.
    void at(double seconds);            // script time for the following events
    void type(std::string_view bytes);  // one key per byte
    void press(Key key);
    void press_extended(std::uint8_t scan);  // byte 0 and a scan code
    void press_enter() { type("\r"); }
    void press_break();  // Ctrl+Break

    void set_time_of_day(ClockTime time);  // at virtual time 0; advances with the clock
    // How long a screen takes to reach the display (none unless set), as on a slow line:
    // present_and_wait_until_shown() waits that long, the keys typed meanwhile kept.
    void set_display_delay(double seconds);
    // nullopt lets the hand-over succeed (replace_process throws HandedOver).
    void set_hand_over_result(std::optional<HandOverFailure> result);

    // What happened.
    double seconds() const;                      // the virtual clock
    const std::vector<MonoTime>& bells() const;  // when each bell rang
    struct Tone {
        MonoTime start;
        MonoTime length;
        friend bool operator==(const Tone&, const Tone&) = default;
    };
    const std::vector<Tone>& tones() const;  // every tone played, in order
    const std::vector<std::string>& hand_overs() const;
    int frames() const;  // present() calls
    // Called with the screen at every present(), that is at every wait of the program:
    // lets a test see the steps of an animation.
    void on_present(std::function<void(const Screen&, MonoTime)> hook);
    // True when every scripted event has been taken by the program.
    bool script_finished() const;

    // Platform
    void present(const Screen& screen) override;
    void present_and_wait_until_shown(const Screen& screen) override;
    std::optional<Key> take_key() override;
    bool take_break() override;
    void wait_input(std::optional<MonoTime> deadline) override;
    void sleep_until(MonoTime deadline) override;
    MonoTime now() override;
    ClockTime time_of_day() override;
    void ring_bell() override;
    void play_tone(MonoTime start, MonoTime length) override;
    HandOverFailure replace_process(const std::string& file_name) override;

private:
    void deliver_due_events();
    void advance_to(MonoTime time);

    struct Event {
        MonoTime at;
        std::optional<Key> key;  // none: a break
    };
    std::vector<Event> script_;
    std::size_t next_event_ = 0;
    MonoTime script_time_{0};
    MonoTime now_{0};
    int pending_breaks_ = 0;
    std::deque<Key> due_keys_;
    ClockTime time_of_day_{};
    std::optional<HandOverFailure> hand_over_result_ = HandOverFailure::missing;
    std::vector<MonoTime> bells_;
    std::vector<Tone> tones_;
    std::vector<std::string> hand_overs_;
    int frames_ = 0;
    MonoTime display_delay_{0};
    std::function<void(const Screen&, MonoTime)> present_hook_;
    int empty_polls_ = 0;
};

}  // namespace morvelis::testing
