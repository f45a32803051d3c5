// SPDX-License-Identifier: MIT
// A program started on a pseudo-terminal of 80x25 that this process opens itself, with
// a TERM of the caller's choice (xterm-256color unless given) and a UTF-8 locale: what
// it writes to the terminal is read from the master side, byte for byte, and keys are
// typed by writing to it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

namespace morvelis::bench {

using Clock = std::chrono::steady_clock;

// CLOCK_MONOTONIC in nanoseconds, the clock every process of the machine shares.
std::int64_t monotonic_ns();

class PtyProcess {
public:
    // Starts `program` with `arguments` in `directory`. When `note_exec_time`, the time
    // just before the exec is taken in the new process, for exec_time_ns().
    PtyProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& directory, bool note_exec_time = false,
               const std::string& term = "xterm-256color");
    ~PtyProcess();
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    pid_t pid() const { return pid_; }
    std::int64_t exec_time_ns() const { return exec_time_ns_; }

    // Bytes the program has written, waiting at most until `deadline` for the first;
    // empty at the deadline; nullopt once the terminal is closed (the program ended).
    std::optional<std::string> read(Clock::time_point deadline);
    void type(const std::string& keys);
    void signal(int signal_number);

    // Blocks until the program sleeps (state S in /proc), so that counters read then
    // are those of a program at rest; false when it ended first.
    bool wait_until_asleep(Clock::time_point deadline) const;

    // Waits for the end of the program, reading (and dropping) what it still writes.
    // Returns its resource usage; `status` gets the wait status.
    rusage wait_for_end(int& status, Clock::time_point deadline);

private:
    pid_t pid_ = -1;
    int master_ = -1;
    std::int64_t exec_time_ns_ = 0;
    bool ended_ = false;
};

}  // namespace morvelis::bench
