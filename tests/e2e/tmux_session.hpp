// SPDX-License-Identifier: MIT
// A driver for end-to-end tests: a program runs in a pane of a private tmux server,
// typed at with send-keys and read with capture-pane, as a player would use it.
//
// Each session has its own server (-L with a unique name, no configuration file), so
// tests run in parallel without meeting. Waits poll the pane; nothing sleeps a fixed
// time to synchronise.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvelis::e2e {

using namespace std::chrono_literals;
using Timeout = std::chrono::milliseconds;

// The folder of the built programs.
std::filesystem::path bin_dir();

// A program run to its end, with its exit status (or 128 + the signal) and output.
struct CommandResult {
    int status = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
    bool timed_out = false;
};
// Runs `argv` (searched in PATH) with `input` on standard input; killed after `timeout`.
CommandResult run_command(const std::vector<std::string>& argv, std::string_view input = {},
                          Timeout timeout = 10s);

// A scratch folder, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    void write_file(std::string_view name, std::string_view content, bool executable = false) const;
    std::optional<std::string> read_file(std::string_view name) const;

private:
    std::filesystem::path path_;
};

// A shell command line that runs `command`, records the terminal settings before and
// after it (files stty.before and stty.after of the working folder) and its exit status
// (file exit.status), and then keeps the pane open, so the screen, cursor and modes the
// command left behind can be examined as they are. Ctrl+C reaches the command but does
// not end the shell.
std::string recording_terminal_settings(std::string_view command);
// Waits until the command of recording_terminal_settings has ended in `folder`; its
// exit status (128 + the signal when killed), or nothing on timeout.
std::optional<int> wait_for_recorded_exit(const std::filesystem::path& folder, Timeout timeout = 10s);

// The processes running `program_name` (at most 15 characters, as the kernel keeps it)
// in `working_directory`.
std::vector<int> find_processes(std::string_view program_name,
                                const std::filesystem::path& working_directory);
// User and system processor time used by a process so far, or nothing once it has
// ended (a zombie counts as ended).
std::optional<std::chrono::milliseconds> processor_time(int pid);

// A TERM (or any name with dashes) as a test's name: xterm-256color gives
// xterm_256color.
inline std::string test_name_of(std::string term) {
    for (char& c : term) {
        if (c == '-') c = '_';
    }
    return term;
}

struct SessionOptions {
    std::string command;  // run by /bin/sh -c in the pane
    std::filesystem::path working_directory = std::filesystem::current_path();
    std::string term = "tmux-256color";
    std::string lang = "C.UTF-8";
    int columns = 80;
    int rows = 25;
    std::vector<std::pair<std::string, std::string>> environment;  // more variables

    // For building options in one expression: SessionOptions{}.with_term("xterm").
    SessionOptions& with_command(std::string value) {
        command = std::move(value);
        return *this;
    }
    SessionOptions& with_term(std::string value) {
        term = std::move(value);
        return *this;
    }
    SessionOptions& with_lang(std::string value) {
        lang = std::move(value);
        return *this;
    }
    SessionOptions& with_variable(std::string name, std::string value) {
        environment.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    SessionOptions& in(std::filesystem::path folder) {
        working_directory = std::move(folder);
        return *this;
    }
    SessionOptions& sized(int width, int height) {
        columns = width;
        rows = height;
        return *this;
    }
};

class TmuxSession {
public:
    explicit TmuxSession(SessionOptions options);
    ~TmuxSession();  // kills the server and whatever still runs in it
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Keys by tmux name ("Enter", "Escape", "C-c", "Up", "F1", "a").
    void send_keys(std::initializer_list<std::string_view> keys);
    // Text typed as it stands, UTF-8 included.
    void send_text(std::string_view text);
    // Bytes as a terminal sends them, in one write: hexadecimal numbers between blanks
    // ("1b 5b 41").
    void send_bytes(std::string_view hex);
    // Each part (bytes in hex, as send_bytes takes them) a write of its own, `gap_ms`
    // after the one before, timed by the tmux server itself: one command list, so no
    // client's start-up on a busy machine stretches the gaps.
    void send_bytes_apart(const std::vector<std::string>& parts, int gap_ms);
    void resize(int columns, int rows);

    // The visible pane, one line per row, trailing blanks dropped.
    std::string capture();
    std::vector<std::string> rows();
    // The same with the SGR escapes of the cells' colours and attributes, as tmux writes
    // them, and as the cells show them: reverse video of explicit colours is written as
    // those colours swapped.
    std::string capture_with_colours();
    // The same with the blanks the program wrote at the end of each row kept.
    std::string capture_with_colours_and_trailing_blanks();
    // The visible pane with the lines scrolled off its top above it.
    std::string capture_with_history();
    // Copies everything written to the pane from now on into `file`, until stopped.
    void start_recording_output(const std::filesystem::path& file);
    void stop_recording_output();

    // Polls the pane until it shows `text` (or `condition` holds); false on timeout.
    bool wait_for(std::string_view text, Timeout timeout = 5s);
    bool wait_until(const std::function<bool(const std::string& screen)>& condition, Timeout timeout = 5s);
    // Waits until the pane's command has ended; its exit status (128 + the signal when
    // killed), or nothing on timeout. The pane and its content stay. tmux sometimes
    // loses the status of a command that ends at once: run such a command through
    // recording_terminal_settings and wait_for_recorded_exit instead.
    std::optional<int> wait_for_exit(Timeout timeout = 10s);

    // A tmux format for the pane, e.g. "#{alternate_on} #{cursor_flag}".
    std::string display(std::string_view format);
    int pane_pid();
    const std::string& server_name() const { return server_; }

private:
    std::string tmux(std::vector<std::string> arguments, bool check = true);

    std::string server_;
    std::filesystem::path socket_;  // tmux leaves it behind when the server is killed
};

}  // namespace morvelis::e2e
