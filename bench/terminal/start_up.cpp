// SPDX-License-Identifier: MIT
#include "terminal/start_up.hpp"

#include <csignal>
#include <stdexcept>

#include "terminal/process_counters.hpp"
#include "terminal/pty_process.hpp"

namespace morvelis::bench {

namespace {

using namespace std::chrono_literals;

constexpr std::string_view title_text = "MORVELIS";

}  // namespace

StartUp start_game_once(const std::string& game_program, const std::string& directory) {
    PtyProcess game(game_program, {}, directory, true);
    std::string output;
    std::int64_t title_ns = 0;
    const auto deadline = Clock::now() + 10s;
    while (title_ns == 0) {
        const auto bytes = game.read(deadline);
        if (!bytes) throw std::runtime_error("the game ended before its title screen: " + output);
        if (bytes->empty()) throw std::runtime_error("no title screen within 10 s");
        output += *bytes;
        // The whole title text, as a player can read it.
        if (output.find(title_text) != std::string::npos) title_ns = monotonic_ns();
    }
    StartUp result;
    result.milliseconds_to_title = static_cast<double>(title_ns - game.exec_time_ns()) / 1e6;
    // The game's own peak, while it still runs: ru_maxrss of a forked child counts the
    // memory it shared with this program before the exec.
    const auto peak = peak_resident_kib(game.pid());
    if (!peak) throw std::runtime_error("no VmHWM for the game in /proc");
    result.peak_resident_mib = static_cast<double>(*peak) / 1024.0;

    game.signal(SIGTERM);
    int status = 0;
    game.wait_for_end(status, Clock::now() + 5s);
    return result;
}

}  // namespace morvelis::bench
