// SPDX-License-Identifier: MIT
// A program started on a pseudo-terminal of 80x25 that this process opens itself, as a
// shell starts a job: a small shell leads the terminal's session and runs the program
// in the foreground process group of its own, so that Ctrl+Z stops it for real (not
// being an orphan, its group is stopped by the terminal's SIGTSTP) and the shell gives
// it the terminal back and continues it, as `fg` does. TERM is the caller's choice, the
// locale UTF-8. What the program writes is read from the master side byte for byte,
// at a slow line's pace when asked; keys are typed by writing to it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace morvelis::bench {

using Clock = std::chrono::steady_clock;

// CLOCK_MONOTONIC in nanoseconds, the clock every process of the machine shares.
std::int64_t monotonic_ns();

class PtyProcess {
public:
    // Starts `program` with `arguments` in `directory`. The time just before the exec
    // is taken in the new process, for exec_time_ns().
    // With `line_speed` (bits a second, 10 a byte), the terminal is set to that speed
    // and read no faster than such a line carries the bytes, as a relay on a slow link
    // would: what the program writes meanwhile waits in the pseudo-terminal.
    PtyProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& directory, const std::string& term = "xterm-256color", long line_speed = 0);
    ~PtyProcess();
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    pid_t pid() const { return pid_; }  // the program's, not its shell's
    std::int64_t exec_time_ns() const { return exec_time_ns_; }

    // Bytes the program has written, waiting at most until `deadline` for the first;
    // empty at the deadline; nullopt once the terminal is closed (the program ended).
    std::optional<std::string> read(Clock::time_point deadline);
    void read_at_full_speed();  // from now on, whatever the line's speed
    // On a slow line: the bytes read since the line last stood idle (nothing waiting).
    std::size_t bytes_since_idle() const { return bytes_since_idle_; }
    void type(const std::string& keys);
    void signal(int signal_number);

    // The process state letter of /proc/<pid>/stat (S sleeping, T stopped, ...), or 0
    // once the program has gone.
    char state() const;

    // Waits until the shell has seen the program stop; false at the deadline.
    bool wait_until_stopped(Clock::time_point deadline);
    // The shell's `fg`: the terminal back to the program's group, and SIGCONT.
    void resume();

    // Waits for the end of the program, reading (and dropping) what it still writes;
    // its exit status (128 + n when signal n ended it), or nothing at the deadline.
    std::optional<int> wait_for_end(Clock::time_point deadline);

private:
    pid_t shell_ = -1;
    pid_t pid_ = -1;
    int master_ = -1;
    int from_shell_ = -1;  // the program's pid, then a byte per stop
    int to_shell_ = -1;    // a byte per `fg`
    std::int64_t exec_time_ns_ = 0;
    bool ended_ = false;
    double line_bytes_per_second_ = 0;  // 0: read as fast as written
    Clock::time_point line_free_at_{};  // the last byte read has arrived over the line
    bool line_busy_ = false;            // bytes were left waiting at the last read
    std::size_t bytes_since_idle_ = 0;
};

}  // namespace morvelis::bench
