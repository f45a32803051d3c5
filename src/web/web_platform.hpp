// SPDX-License-Identifier: MIT
// The Platform of a web page: the program runs as WebAssembly and the page's script
// (web/page.js) shows the 80x25 cells, collects the keyboard, plays the tones and keeps
// the clock. The program keeps its one thread of control: a wait suspends it (Asyncify)
// until the page's key event or timer resumes it, so an idle page runs no code at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/platform.hpp"
#include "console/screen.hpp"

namespace morvelis::web {

// Thrown by replace_process when the page has loaded the next program: this one
// unwinds to its main and the page starts the other on the same screen.
struct HandedOverInPage {};

class WebPlatform final : public Platform {
public:
    WebPlatform();  // the clock's origin is now

    // Tells the page how the program ended, so it keeps the last screen and says so.
    void finish_ended(const Screen& last_screen);
    void finish_handed_over();
    void finish_failed(const Screen& last_screen, const char* what);

    void present(const Screen& screen) override;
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
    // Each cell as its byte and its attribute, row by row: what the page draws from.
    std::array<std::uint8_t, 2 * screen_rows * screen_columns> cells_{};
    std::uint64_t presented_revision_ = 0;
    bool presented_ = false;
};

}  // namespace morvelis::web
