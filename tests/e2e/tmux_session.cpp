// SPDX-License-Identifier: MIT
#include "tmux_session.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvelis::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Each pass of wait_until and wait_for_exit also runs a tmux command, so a wait can overrun its
// timeout by this interval plus that command.
constexpr Timeout poll_interval = 20ms;

// Follows the shell's convention, so a child ended by SIGTERM (15) gives 143, the same number the
// shell would put in $?.
int decode_status(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// A newline at the end adds no empty last line, but blank lines in between stay as empty strings.
// wait_for_exit relies on that to keep its fields in place.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The pen of a run of cells in a capture: its attributes' codes, and each colour as
// its SGR parameters (empty: the terminal's default).
struct CapturedPen {
    std::vector<int> attributes;  // in ascending order
    std::vector<int> foreground, background;
    friend bool operator==(const CapturedPen&, const CapturedPen&) = default;
};

void apply_sgr(CapturedPen& pen, const std::vector<int>& codes) {
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const int code = codes[k];
        const auto colour = [&](std::vector<int>& into) {
            const std::size_t length = code % 10 != 8 ? 1 : k + 1 < codes.size() && codes[k + 1] == 2 ? 5 : 3;
            into.assign(codes.begin() + static_cast<std::ptrdiff_t>(k),
                        codes.begin() + static_cast<std::ptrdiff_t>(std::min(codes.size(), k + length)));
            k += length - 1;
        };
        if (code == 0) {
            pen = CapturedPen{};
        } else if (code == 39) {
            pen.foreground.clear();
        } else if (code == 49) {
            pen.background.clear();
        } else if ((code >= 30 && code <= 38) || (code >= 90 && code <= 97)) {
            colour(pen.foreground);
        } else if ((code >= 40 && code <= 48) || (code >= 100 && code <= 107)) {
            colour(pen.background);
        } else if (std::find(pen.attributes.begin(), pen.attributes.end(), code) == pen.attributes.end()) {
            pen.attributes.insert(std::upper_bound(pen.attributes.begin(), pen.attributes.end(), code), code);
        }
    }
}

// Reverse video of two explicit colours shows them swapped.
CapturedPen as_seen(CapturedPen pen) {
    const auto reverse = std::find(pen.attributes.begin(), pen.attributes.end(), 7);
    if (reverse == pen.attributes.end() || pen.foreground.empty() || pen.background.empty()) return pen;
    pen.attributes.erase(reverse);
    std::swap(pen.foreground, pen.background);
    pen.foreground[0] -= 10;  // 4x to 3x, 10x to 9x, 48 to 38
    pen.background[0] += 10;
    return pen;
}

std::string sgr(const std::vector<int>& codes) {
    std::string out = "\x1b[";
    for (std::size_t i = 0; i < codes.size(); ++i) out += (i > 0 ? ";" : "") + std::to_string(codes[i]);
    return out + "m";
}

// tmux's way of writing a change of pen in a capture: the attributes added (after a 0
// when one is removed), then each colour that changed, or all after the 0.
std::string pen_change(const CapturedPen& from, const CapturedPen& to) {
    std::vector<int> codes;
    const bool removed = std::any_of(from.attributes.begin(), from.attributes.end(), [&](int a) {
        return std::find(to.attributes.begin(), to.attributes.end(), a) == to.attributes.end();
    });
    if (removed) codes.push_back(0);
    for (const int a : to.attributes) {
        if (removed || std::find(from.attributes.begin(), from.attributes.end(), a) == from.attributes.end())
            codes.push_back(a);
    }
    std::string out = codes.empty() ? "" : sgr(codes);
    if (to.foreground != from.foreground || removed)
        out += sgr(to.foreground.empty() ? std::vector{39} : to.foreground);
    if (to.background != from.background || removed)
        out += sgr(to.background.empty() ? std::vector{49} : to.background);
    return out;
}

// A capture with its pens as the cells show them: where the program drew colours as
// reverse video of others, the capture is written again as tmux writes those colours.
std::string colours_as_seen(const std::string& captured) {
    struct Piece {
        std::string text;
        CapturedPen pen;  // from the SGR sequences before the text
    };
    std::vector<Piece> pieces{Piece{}};
    bool reversed_colours = false;
    for (std::size_t i = 0; i < captured.size();) {
        if (captured.compare(i, 2, "\x1b[") != 0) {
            pieces.back().text += captured[i++];
            continue;
        }
        const std::size_t end = captured.find('m', i);
        if (end == std::string::npos) throw std::runtime_error("a capture ending in a cut sequence");
        std::vector<int> codes;
        std::string number;
        for (std::size_t k = i + 2; k <= end; ++k) {
            if (captured[k] >= '0' && captured[k] <= '9') {
                number += captured[k];
            } else {
                codes.push_back(number.empty() ? 0 : std::stoi(number));
                number.clear();
            }
        }
        if (!pieces.back().text.empty()) pieces.push_back(Piece{{}, pieces.back().pen});
        apply_sgr(pieces.back().pen, codes);
        reversed_colours = reversed_colours || !(as_seen(pieces.back().pen) == pieces.back().pen);
        i = end + 1;
    }
    if (!reversed_colours) return captured;
    std::string out;
    CapturedPen shown;
    for (const Piece& piece : pieces) {
        const CapturedPen pen = as_seen(piece.pen);
        out += pen_change(shown, pen) + piece.text;
        shown = pen;
    }
    return out;
}

}  // namespace

std::filesystem::path bin_dir() { return MORVELIS_BIN_DIR; }

CommandResult run_command(const std::vector<std::string>& argv, std::string_view input, Timeout timeout) {
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (::pipe(in_pipe) != 0 || ::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::dup2(in_pipe[0], STDIN_FILENO);
        ::dup2(out_pipe[1], STDOUT_FILENO);
        ::dup2(err_pipe[1], STDERR_FILENO);
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
            ::close(fd);
        ::unsetenv("TMUX");  // a test run inside tmux must not talk to that server
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);

    // Small inputs only: written at once, then the pipe is closed. A command that ends
    // without reading its input must not kill the test with SIGPIPE.
    struct sigaction ignore_pipe = {}, previous = {};
    ignore_pipe.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore_pipe, &previous);
    std::string_view rest = input;
    while (!rest.empty()) {
        const ssize_t n = ::write(in_pipe[1], rest.data(), rest.size());
        if (n <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(in_pipe[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);

    CommandResult result;
    const auto deadline = Clock::now() + timeout;
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    int open_pipes = 2;
    while (open_pipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms) {
            result.timed_out = true;
            ::kill(child, SIGKILL);
            break;
        }
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? result.output : result.errors).append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) ::close(fd.fd);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = decode_status(status);
    return result;
}

// The trap keeps the shell alive on Ctrl-C, while the command still gets the default SIGINT, since
// caught signals are reset in children and ignored ones are not. The settings are saved before the
// status, and mv makes exit.status appear complete, so whoever sees it can read stty.after too.
// The final sleep keeps the pane's terminal open.
std::string recording_terminal_settings(std::string_view command) {
    return "trap : INT; stty -g > stty.before; " + std::string(command) +
           "; status=$?; stty -g > stty.after; echo $status > exit.part && mv exit.part exit.status;"
           " exec sleep 86400";
}

// Looks at least once, even with a zero timeout. A file left by an earlier run is taken at once,
// so it must be removed before the next one.
std::optional<int> wait_for_recorded_exit(const std::filesystem::path& folder, Timeout timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        std::ifstream in(folder / "exit.status");
        int status = -1;
        if (in >> status) return status;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(poll_interval);
    }
}

// The folder is matched as well as the name, so tests running side by side in their own folders do
// not find each other's programs. Linux cuts comm to 15 characters: a longer program_name never
// matches.
std::vector<int> find_processes(std::string_view program_name,
                                const std::filesystem::path& working_directory) {
    std::vector<int> pids;
    std::error_code error;
    // The cwd links in /proc hold resolved paths, so the folder must be resolved before the two
    // are compared.
    const auto folder = std::filesystem::canonical(working_directory, error);
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream comm(entry.path() / "comm");
        std::string command;
        if (!std::getline(comm, command) || command != program_name) continue;
        std::error_code gone;
        if (std::filesystem::read_symlink(entry.path() / "cwd", gone) == folder)
            pids.push_back(std::stoi(name));
    }
    return pids;
}

// Gives the time used since the process started, or nothing once it has ended, so it also serves
// as a test for being alive.
std::optional<std::chrono::milliseconds> processor_time(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    // The fields after the command name, which is in parentheses: state is the first,
    // user and system time the 12th and 13th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string state;
    fields >> state;
    // A zombie still has a readable stat file until its parent waits for it, but it has ended.
    if (state == "Z" || state == "X") return std::nullopt;
    std::string skip;
    for (int i = 0; i < 10; ++i) fields >> skip;
    long user = 0, system = 0;
    fields >> user >> system;
    const long ticks_per_second = ::sysconf(_SC_CLK_TCK);
    // With 100 ticks a second, 7 ticks give 70 ms. Multiplying first keeps the integer division
    // from dropping part seconds.
    return std::chrono::milliseconds{(user + system) * 1000 / ticks_per_second};
}

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvelis-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::write_file(std::string_view name, std::string_view content, bool executable) const {
    const auto file = path_ / name;
    // The temporary stream is closed at the end of this statement, so the content is on file
    // before anyone runs it; Linux refuses to execute a file still open for writing.
    std::ofstream(file, std::ios::binary) << content;
    if (executable) {
        std::filesystem::permissions(file, std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }
}

// A missing file gives nullopt, an empty one an empty string.
std::optional<std::string> ScratchDir::read_file(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TmuxSession::TmuxSession(SessionOptions options) {
    // The process id separates test programs running at the same time, the counter the sessions
    // within one: morvelis-4711-0, then morvelis-4711-1.
    static std::atomic<int> sessions{0};
    server_ = "morvelis-" + std::to_string(::getpid()) + "-" + std::to_string(sessions++);

    // All of this goes to tmux as one command, because a server without sessions exits by default
    // and would lose the options. They come before new-session so that the pane starts with them.
    // /dev/null keeps the user's own configuration out.
    std::vector<std::string> start = {
        "-f",
        "/dev/null",
        "start-server",
        ";",
        // The pane and its last screen stay after the program ends, without a notice.
        "set-option",
        "-g",
        "remain-on-exit",
        "on",
        ";",
        "set-option",
        "-g",
        "remain-on-exit-format",
        "",
        ";",
        "set-option",
        "-g",
        "status",
        "off",
        ";",
        "set-option",
        "-g",
        "default-terminal",
        options.term,
        ";",
        "set-option",
        "-g",
        "default-shell",
        "/bin/sh",
        ";",
        "new-session",
        "-d",
        "-s",
        "main",
        "-x",
        std::to_string(options.columns),
        "-y",
        std::to_string(options.rows),
        "-c",
        options.working_directory.string(),
        "-e",
        "LANG=" + options.lang,
        "-e",
        "LC_ALL=",
    };
    for (const auto& [name, value] : options.environment) {
        start.push_back("-e");
        start.push_back(name + "=" + value);
    }
    // Passed as one string, the command is run by the shell, so it may hold redirections and
    // several steps.
    start.push_back(options.command);
    tmux(start);
    // Asked while the server runs, as the destructor needs the path after killing it.
    socket_ = tmux({"display-message", "-p", "#{socket_path}"});
    if (!socket_.empty() && socket_.string().back() == '\n')
        socket_ = socket_.string().substr(0, socket_.string().size() - 1);
}

TmuxSession::~TmuxSession() {
    // The server may be gone already; its error status must not become an exception in a
    // destructor.
    tmux({"kill-server"}, false);
    if (!socket_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(socket_, ignored);
    }
}

std::string TmuxSession::tmux(std::vector<std::string> arguments, bool check) {
    std::vector<std::string> argv = {"tmux", "-L", server_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    CommandResult result = run_command(argv);
    if (check && result.status != 0) {
        throw std::runtime_error("tmux " + (arguments.empty() ? std::string() : arguments.front()) +
                                 " failed: " + result.errors);
    }
    return result.output;
}

void TmuxSession::send_keys(std::initializer_list<std::string_view> keys) {
    std::vector<std::string> arguments = {"send-keys", "-t", "main"};
    for (std::string_view key : keys) arguments.emplace_back(key);
    tmux(arguments);
}

// With -l nothing is looked up as a key name: "Enter" types five letters, where send_keys presses
// the key.
void TmuxSession::send_text(std::string_view text) {
    tmux({"send-keys", "-t", "main", "-l", std::string(text)});
}

// "1b 4f 70" becomes three arguments of a single command, so the bytes are sent together. To split
// a sequence, call this once for each part.
void TmuxSession::send_bytes(std::string_view hex) {
    std::vector<std::string> arguments = {"send-keys", "-t", "main", "-H"};
    for (std::size_t at = 0; at < hex.size();) {
        const std::size_t end = std::min(hex.find(' ', at), hex.size());
        if (end > at) arguments.emplace_back(hex.substr(at, end - at));
        at = end + 1;
    }
    tmux(arguments);
}

void TmuxSession::send_bytes_apart(const std::vector<std::string>& parts, int gap_ms) {
    std::vector<std::string> arguments;
    char sleep[48];
    std::snprintf(sleep, sizeof sleep, "sleep %d.%03d", gap_ms / 1000, gap_ms % 1000);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) arguments.insert(arguments.end(), {";", "run-shell", sleep, ";"});
        arguments.insert(arguments.end(), {"send-keys", "-t", "main", "-H"});
        const std::string_view hex = parts[i];
        for (std::size_t at = 0; at < hex.size();) {
            const std::size_t end = std::min(hex.find(' ', at), hex.size());
            if (end > at) arguments.emplace_back(hex.substr(at, end - at));
            at = end + 1;
        }
    }
    tmux(arguments);
}

void TmuxSession::resize(int columns, int rows) {
    tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::capture() { return tmux({"capture-pane", "-p", "-t", "main"}); }

std::vector<std::string> TmuxSession::rows() { return split_lines(capture()); }

std::string TmuxSession::capture_with_colours() {
    return colours_as_seen(tmux({"capture-pane", "-p", "-e", "-t", "main"}));
}

std::string TmuxSession::capture_with_colours_and_trailing_blanks() {
    return colours_as_seen(tmux({"capture-pane", "-p", "-e", "-N", "-t", "main"}));
}

std::string TmuxSession::capture_with_history() {
    return tmux({"capture-pane", "-p", "-S", "-", "-t", "main"});
}

// The shell gets the path in single quotes, so it must not contain one itself.
void TmuxSession::start_recording_output(const std::filesystem::path& file) {
    tmux({"pipe-pane", "-t", "main", "cat > '" + file.string() + "'"});
}

void TmuxSession::stop_recording_output() { tmux({"pipe-pane", "-t", "main"}); }

// The whole screen is searched as one string, so the text may span rows with a newline in it.
bool TmuxSession::wait_for(std::string_view text, Timeout timeout) {
    return wait_until([text](const std::string& screen) { return screen.find(text) != std::string::npos; },
                      timeout);
}

bool TmuxSession::wait_until(const std::function<bool(const std::string&)>& condition, Timeout timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (condition(capture())) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(poll_interval);
    }
}

// Sees only the end of the pane's own process. Under recording_terminal_settings that is the long
// sleep, so wait_for_recorded_exit is the one to use there. A pane ended by signal 15 shows "1",
// an empty line and "15", which gives 143.
std::optional<int> TmuxSession::wait_for_exit(Timeout timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // The status is known a moment after the pane is seen dead.
        const auto fields = split_lines(display("#{pane_dead}\n#{pane_dead_status}\n#{pane_dead_signal}"));
        if (fields.size() >= 1 && fields[0] == "1") {
            if (fields.size() >= 2 && !fields[1].empty()) return std::stoi(fields[1]);
            if (fields.size() >= 3 && !fields[2].empty()) return 128 + std::stoi(fields[2]);
        }
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(poll_interval);
    }
}

std::string TmuxSession::display(std::string_view format) {
    std::string out = tmux({"display-message", "-p", "-t", "main", std::string(format)});
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// For a command line run by the shell this can be the shell's process, not the program's;
// find_processes looks up the program itself.
int TmuxSession::pane_pid() { return std::stoi(display("#{pane_pid}")); }

}  // namespace morvelis::e2e
