// SPDX-License-Identifier: MIT
#include "terminal/start_up.hpp"

#include <csignal>
#include <stdexcept>

#include "terminal/process_counters.hpp"
#include "terminal/pty_process.hpp"

namespace morvelis::bench {

namespace {

using namespace std::chrono_literals;

}  // namespace

StartUp start_once(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& directory, const std::string& text) {
    PtyProcess started(program, arguments, directory);
    std::string output;
    std::int64_t shown_ns = 0;
    const auto deadline = Clock::now() + 10s;
    while (shown_ns == 0) {
        const auto bytes = started.read(deadline);
        if (!bytes) throw std::runtime_error(program + " ended before it showed " + text + ": " + output);
        if (bytes->empty()) throw std::runtime_error(program + " did not show " + text + " within 10 s");
        output += *bytes;
        // The whole text, as a player can read it.
        if (output.find(text) != std::string::npos) shown_ns = monotonic_ns();
    }
    StartUp result;
    result.milliseconds_to_text = static_cast<double>(shown_ns - started.exec_time_ns()) / 1e6;
    // Its own peak, while it still runs: ru_maxrss of a forked child counts the memory it
    // shared with this program before the exec.
    const auto processor = processor_ns(started.pid());
    if (!processor) throw std::runtime_error("no schedstat for " + program + " in /proc");
    result.processor_milliseconds = static_cast<double>(*processor) / 1e6;
    const auto peak = peak_resident_kib(started.pid());
    if (!peak) throw std::runtime_error("no VmHWM for " + program + " in /proc");
    result.peak_resident_mib = static_cast<double>(*peak) / 1024.0;

    started.signal(SIGKILL);  // what it does at its end is not measured
    started.wait_for_end(Clock::now() + 5s);
    return result;
}

}  // namespace morvelis::bench
