// Signals on the real terminal, through the probe program: every signal that would end
// the process ends it through the program's own way out, crashes on any stack give the
// terminal back, a signal is acted on however it meets the wait, and a wait wakes only
// for a cause.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "program_in_pane.hpp"

namespace morvelis::e2e {
namespace {

class SignalsOnTheProbe : public ProgramInPane {
protected:
    SignalsOnTheProbe() : ProgramInPane("terminal_probe") {}

    int start_probe() {
        forget_exit();
        start_showing("keys:");
        return program_pid();
    }

    // Sends `signal_number` to a probe waiting for a key: it ends of that signal with
    // the terminal given back.
    void expect_ended_with_terminal_restored_by(int signal_number) {
        const int pid = start_probe();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, signal_number), 0);
        EXPECT_EQ(wait_for_exit(3s), 128 + signal_number);
        expect_terminal_restored();
    }
};

std::string signal_name(int signal_number) {
    if (signal_number >= SIGRTMIN) return "SIGRTMIN+" + std::to_string(signal_number - SIGRTMIN);
    return sigabbrev_np(signal_number);
}

// Voluntary and involuntary context switches of a process so far: each is one time it
// was woken.
long wake_ups(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long total = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.find("ctxt_switches:") != std::string::npos) total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

TEST_F(SignalsOnTheProbe, EverySignalThatWouldEndTheProcessEndsItWithTheTerminalRestored) {
    for (const int signal_number : {SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT,
                                    SIGXCPU, SIGXFSZ, SIGRTMIN, SIGRTMAX}) {
        SCOPED_TRACE(signal_name(signal_number));
        expect_ended_with_terminal_restored_by(signal_number);
        // The last screen is left on the terminal, as after SIGTERM.
        EXPECT_TRUE(session->wait_for("keys:")) << session->capture();
    }
}

TEST_F(SignalsOnTheProbe, CrashSignalsRestoreTheTerminalAndKillWithTheSameSignal) {
    for (const int signal_number : {SIGILL, SIGTRAP, SIGSYS, SIGSEGV, SIGBUS, SIGFPE}) {
        SCOPED_TRACE(signal_name(signal_number));
        expect_ended_with_terminal_restored_by(signal_number);
    }
}

TEST_F(SignalsOnTheProbe, AStackOverflowRestoresTheTerminal) {
    start_probe();
    session->send_keys({"S"});
    EXPECT_EQ(wait_for_exit(), 128 + SIGSEGV);
    expect_terminal_restored();
}

TEST_F(SignalsOnTheProbe, ASignalAmongOthersAtAKeyWaitIsActedOnAtOnce) {
    // The probe is kept busy by resumptions (each redraws the screen) while SIGTERM comes,
    // so the signal meets the wait at every stage: before it blocks, as it blocks, while
    // blocked. It ends the probe at once each time.
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE(run);
        const int pid = start_probe();
        ASSERT_GT(pid, 0);
        for (int i = 0; i < 20 * run; ++i) ::kill(pid, SIGCONT);
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        EXPECT_EQ(wait_for_exit(3s), 128 + SIGTERM);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
        // At once: far less than any interval a polling wait would sleep.
        EXPECT_LT(took.count(), 150) << "ms to end";
    }
}

TEST_F(SignalsOnTheProbe, WaitingForAKeyOrALineWakesOnlyForACause) {
    const int pid = start_probe();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(200ms);  // the first frame is drawn
    long before = wake_ups(pid);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(wake_ups(pid) - before, 0) << "wake-ups in 1.5 s at a key wait";

    session->send_keys({"L"});
    ASSERT_TRUE(session->wait_for("line?"));
    std::this_thread::sleep_for(200ms);
    before = wake_ups(pid);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(wake_ups(pid) - before, 0) << "wake-ups in 1.5 s at a line input";

    // A key still wakes it, and is shown.
    session->send_text("a");
    EXPECT_TRUE(session->wait_for("line? a")) << session->capture();
}

}  // namespace
}  // namespace morvelis::e2e
