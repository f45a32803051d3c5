// SPDX-License-Identifier: MIT
// The benchmarks' polling loop (bench_terminal_child poll-loop) runs flat out on
// purpose, so it must end as promptly as the game does: on SIGTERM, on a hang-up, and
// when its terminal goes away without one.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>

#include "program_in_pane.hpp"

namespace morvelis::e2e {
namespace {

enum class End { terminate, hang_up_signal, pane_closed_without_hang_up };

const char* end_name(End end) {
    switch (end) {
        case End::terminate: return "Sigterm";
        case End::hang_up_signal: return "Sighup";
        case End::pane_closed_without_hang_up: return "PaneClosedWithoutHangUpSignal";
    }
    return "?";
}
void PrintTo(End end, std::ostream* os) { *os << end_name(end); }

class PollLoop : public ProgramInPane, public ::testing::WithParamInterface<End> {
protected:
    PollLoop() : ProgramInPane("bench_terminal_child") {}
};

TEST_P(PollLoop, EndsWithinASecond) {
    const End end = GetParam();
    SessionOptions options;
    options.command = recording_terminal_settings("./bench_terminal_child poll-loop");
    // In a session of its own it gets no SIGHUP when the pane closes.
    if (end == End::pane_closed_without_hang_up)
        options.command = "setsid -w ./bench_terminal_child poll-loop; sleep 60";
    start_showing("poll_key() in a loop", options);
    const int pid = program_pid();
    ASSERT_GT(pid, 0);

    switch (end) {
        case End::terminate: ASSERT_EQ(::kill(pid, SIGTERM), 0); break;
        case End::hang_up_signal: ASSERT_EQ(::kill(pid, SIGHUP), 0); break;
        case End::pane_closed_without_hang_up:
            run_command({"tmux", "-L", session->server_name(), "kill-pane", "-t", "main"});
            break;
    }
    const auto start = std::chrono::steady_clock::now();
    while (processor_time(pid) && std::chrono::steady_clock::now() - start < 5s)
        std::this_thread::sleep_for(10ms);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                            start);
    EXPECT_FALSE(processor_time(pid)) << "still running";
    EXPECT_LT(took.count(), 1000) << "ms to end";
    if (end != End::pane_closed_without_hang_up) {
        EXPECT_EQ(wait_for_exit(), 128 + (end == End::terminate ? SIGTERM : SIGHUP));
        expect_terminal_restored();
    }
}

INSTANTIATE_TEST_SUITE_P(Bench, PollLoop,
                         ::testing::Values(End::terminate, End::hang_up_signal,
                                           End::pane_closed_without_hang_up),
                         [](const auto& info) { return std::string(end_name(info.param)); });

}  // namespace
}  // namespace morvelis::e2e
