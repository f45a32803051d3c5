// SPDX-License-Identifier: MIT
// Signals on the real terminal, through the probe program: every signal that would end
// the process ends it through the program's own way out, crashes on any stack give the
// terminal back, a signal is acted on however it meets the wait (the game's, here), and
// a wait wakes only for a cause.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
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
        if (line.find("ctxt_switches:") != std::string::npos)
            total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

TEST_F(SignalsOnTheProbe, EverySignalThatWouldEndTheProcessEndsItWithTheTerminalRestored) {
    for (const int signal_number : {SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
                                    SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGRTMIN, SIGRTMAX}) {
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

// A crash leaves the last screen on the terminal, printed below the shell's output once
// the alternate screen is left, or where there is none, where it stands, with what the
// shell writes next below it.
struct CrashCase {
    const char* name;
    const char* term;
    const char* key;      // typed to crash the probe, or
    int signal_sent;      // sent to it
    int signal_number;    // what it dies of
    const char* message;  // on standard error, below the screen
    const char* report;   // the shell's
};

const CrashCase crashes[] = {
    {"AbortOnTmux", "tmux-256color", "A", 0, SIGABRT, nullptr, "Aborted"},
    {"SegmentationFaultOnXterm", "xterm-256color", "", SIGSEGV, SIGSEGV, nullptr, "Segmentation fault"},
    {"StackOverflowOnTheLinuxConsole", "linux", "S", 0, SIGSEGV,
     "morvelis: out of stack space (the stack limit, ulimit -s, is 4096 KB)", "Segmentation fault"},
};

class ACrash : public SignalsOnTheProbe, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(ACrash, LeavesTheLastScreenWithTheShellsOutputBelowIt) {
    const CrashCase& crash = GetParam();
    // Rows enough below the screen for all that follows it.
    start(SessionOptions{}
              .with_term(crash.term)
              .sized(80, 30)
              .with_command(recording_terminal_settings(
                  "ulimit -s 4096; ./terminal_probe; s=$?; echo after the crash; (exit $s)")));
    ASSERT_TRUE(session->wait_for("keys:")) << session->capture();
    session->send_keys({"x"});
    ASSERT_TRUE(session->wait_for("key 1: 78")) << session->capture();
    if (*crash.key != '\0') session->send_keys({crash.key});
    if (crash.signal_sent != 0) {
        ASSERT_EQ(::kill(program_pid(), crash.signal_sent), 0);
    }
    EXPECT_EQ(wait_for_exit(), 128 + crash.signal_number);
    expect_terminal_restored();
    EXPECT_EQ(row(1).substr(0, 15), " terminal probe") << session->capture();
    EXPECT_EQ(row(3), "greek: ΑΒΓΔΝΩ αβγνςω άώΆΏ");
    EXPECT_EQ(row(20), "keys:");
    EXPECT_EQ(row(22), "key 1: 78");
    int below = 23;
    if (crash.message != nullptr) {
        EXPECT_EQ(row(below++), crash.message);
    }
    EXPECT_EQ(row(below++), crash.report);
    EXPECT_EQ(row(below), "after the crash");
}

INSTANTIATE_TEST_SUITE_P(Terminals, ACrash, ::testing::ValuesIn(crashes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignalsOnTheProbe, AStackOverflowRestoresTheTerminal) {
    start_probe();
    session->send_keys({"S"});
    EXPECT_EQ(wait_for_exit(), 128 + SIGSEGV);
    expect_terminal_restored();
}

// SIGTERM raised after a program last looked at its flags, just before one of its waits
// blocks (see probe/signal_before_wait.cpp): it must end the program at once all the
// same, not at the next key, timeout or tick.
struct WaitCase {
    const char* name;
    const char* program;
    int blocking_poll;  // the wait's place among the program's blocking polls
    const char* shown;  // what the program shows before that wait
    const char* key;    // and the key that leads to it, if any
};
void PrintTo(const WaitCase& wait, std::ostream* os) { *os << wait.name; }

const WaitCase waits[] = {
    {"GameAtTheTitlesKeyWait", "morvelis", 1, "", ""},
    {"ProbeInAPauseOfOneSecond", "terminal_probe", 2, "keys:", "P"},
};

class SignalJustBeforeAWaitBlocks : public ProgramInPane, public ::testing::WithParamInterface<WaitCase> {
protected:
    SignalJustBeforeAWaitBlocks() : ProgramInPane(GetParam().program) {}
};

TEST_P(SignalJustBeforeAWaitBlocks, IsActedOnAtOnce) {
    const WaitCase& wait = GetParam();
    const auto preload = bin_dir() / "libsignal_before_wait.so";
    if (!std::filesystem::exists(preload)) GTEST_SKIP() << preload << " is not built";
    const std::string command =
        "SIGNAL_BEFORE_WAIT=" + std::to_string(SIGTERM) +
        " SIGNAL_BEFORE_WAIT_AT=" + std::to_string(wait.blocking_poll) +
        " SIGNAL_BEFORE_WAIT_LOG=signalled ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=" +
        preload.string() + " ./" + wait.program + "; s=$?; date +%s%N > ended; (exit $s)";
    TmuxSession& pane = start(SessionOptions{}.with_command(recording_terminal_settings(command)));
    if (*wait.key != '\0') {
        ASSERT_TRUE(pane.wait_for(wait.shown)) << pane.capture();
        pane.send_keys({wait.key});
    }
    EXPECT_EQ(wait_for_exit(), 128 + SIGTERM);
    expect_terminal_restored();
    const auto signalled = dir.read_file("signalled");
    const auto ended = dir.read_file("ended");
    ASSERT_TRUE(signalled && ended) << "the signal was never raised";
    const long long took_ms = (std::stoll(*ended) - std::stoll(*signalled)) / 1'000'000;
    EXPECT_LT(took_ms, 150) << "ms from the signal to the end";
}

INSTANTIATE_TEST_SUITE_P(Waits, SignalJustBeforeAWaitBlocks, ::testing::ValuesIn(waits),
                         [](const auto& info) { return std::string(info.param.name); });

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
