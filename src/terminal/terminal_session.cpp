// SPDX-License-Identifier: MIT
// Bringing the terminal up and giving it back: the start-up checks, the terminal's
// description read once, the session with its modes and screen, the last screen left on
// the terminal, and the exec of the hand-over with the session closed around it. Every
// string written comes from the description; nothing is written before it is known
// that the terminal can show the game.
#include "terminal/terminal_platform.hpp"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

#include "console/program_end.hpp"
#include "terminal/described_keys.hpp"
#include "terminal/final_frame.hpp"
#include "terminal/signals.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "terminal/terminal_type.hpp"
#include "terminal/terminal_write.hpp"

namespace morvelis::terminal {
namespace {

// The terminal's signals (Ctrl+C, Ctrl+Z) go to the session it controls: this one only
// when standard input is the controlling terminal of the process's session.
bool is_controlling_terminal() {
    const pid_t session = ::tcgetsid(STDIN_FILENO);
    return session != -1 && session == ::getsid(0);
}

// Moves the cursor up `lines` lines to the start of the line and clears from there to
// the end of the screen, in the terminal's own terms; nothing when it cannot.
std::string erase_lines_above(int lines) {
    const std::string up = capability_text("cuu", lines);
    const std::string to_end = capability_text("ed");
    if (lines <= 0 || up.empty() || to_end.empty()) return {};
    return "\r" + up + to_end;
}

}  // namespace

TerminalPlatform::TerminalPlatform(std::string program_name) : program_name_(std::move(program_name)) {
    // First: reading the terminal's description is where a small stack runs out.
    install_crash_handler(crash_undo_, program_name_);
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        throw TerminalStartError("standard input and output must be a terminal");
    }
    // Reading the description touches nothing of the terminal: a terminal type of no
    // use is refused at once, also in the background.
    read_terminal_description();
    // The character set is all the program takes from the locale (its texts and numbers
    // are its own): the other categories would only cost their files at each start.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    sequences_ = key_decoder_for_locale(utf8_);
    sequences_.set_described_keys(described_keys());
    depth_ = described_colour_depth();
    alternate_screen_ = !capability_text("smcup").empty();
    enter_screen_ = capability_text("smcup") + capability_text("smkx");
    leave_screen_ = capability_text("rmkx") + capability_text("rmcup");
    show_cursor_ = capability_text("cnorm");
    hide_cursor_ = capability_text("civis");
    bell_ = capability_text("bel");
    if (bell_.empty()) bell_ = capability_text("flash");
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    origin_ = std::chrono::seconds{start.tv_sec} + std::chrono::nanoseconds{start.tv_nsec};
    start_session();
}

TerminalPlatform::~TerminalPlatform() { end_session(); }

void TerminalPlatform::start_session() {
    if (!install_signal_flags(undo_)) {
        const int error = errno;
        if (error == EMFILE || error == ENFILE) throw TerminalStartError(too_many_open_files(error));
        throw TerminalStartError(std::string("cannot open a pipe: ") + std::strerror(error));
    }
    wake_on_resize_signal(undo_);
    // Started in the background: nothing of the terminal is touched, or even read,
    // before the shell hands it over (its modes are those of its own line editor until
    // then).
    wait_for_foreground();
    if (::tcgetattr(STDIN_FILENO, &shell_modes_) != 0) {
        throw TerminalStartError(std::string("cannot read the terminal settings: ") + std::strerror(errno));
    }
    undo_.push([this] {
        if (owns_terminal()) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &shell_modes_);
    });
    timer_fd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (timer_fd_ >= 0) {
        undo_.push([this] {
            ::close(timer_fd_);
            timer_fd_ = -1;
        });
    } else if (errno == EMFILE || errno == ENFILE) {
        throw TerminalStartError(too_many_open_files(errno));
    }

    set_game_modes();
    terminal_ours_ = true;
    undo_.push([this] { give_terminal_back(); });
    read_window_size();
    // The first frame clears the screen: the frame writer knows nothing of it yet.
    writer_.emplace(read_capabilities(depth_), utf8_);
    cursor_on_.reset();
    write_all(STDOUT_FILENO, enter_screen_ + cursor_shown(false));
    arm_crash_restore_here();
    session_open_ = true;
}

void TerminalPlatform::set_game_modes() {
    // Raw, so Ctrl+S, Ctrl+Q and Ctrl+V reach the game as keys; but Ctrl+C, Ctrl+\ and
    // Ctrl+Z keep raising their signals. A terminal that is not the controlling
    // terminal of this process (started under setsid) raises none for it: there byte
    // 3 arrives as input and is taken as Ctrl+C.
    break_byte_is_key_ = !is_controlling_terminal();
    game_modes_ = shell_modes_;
    game_modes_.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                                  IXON | IXOFF);
    game_modes_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    game_modes_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    if (break_byte_is_key_) {
        game_modes_.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    } else {
        game_modes_.c_lflag |= ISIG;
    }
    game_modes_.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    game_modes_.c_cflag |= CS8;
    // A read returns once a byte is there; the waits block in poll(), never in read().
    game_modes_.c_cc[VMIN] = 1;
    game_modes_.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &game_modes_);
}

void TerminalPlatform::read_window_size() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        columns_ = size.ws_col;
        return;
    }
    const int lines = capability_number("lines");
    const int columns = capability_number("cols");
    rows_ = lines > 0 ? lines : screen_rows;
    columns_ = columns > 0 ? columns : screen_columns;
}

std::string TerminalPlatform::cursor_shown(bool shown) {
    if (cursor_on_ == shown) return {};
    cursor_on_ = shown;
    return shown ? show_cursor_ : hide_cursor_;
}

void TerminalPlatform::end_session() {
    undo_.run();
    session_open_ = false;
}

void TerminalPlatform::give_terminal_back(bool for_a_stop) {
    if (!terminal_ours_) return;
    terminal_ours_ = false;
    disarm_crash_restore();
    if (!owns_terminal()) {
        // Stopped by Ctrl+Z within a script, the shell sees the script stop first and
        // may have taken the terminal already, with the game's screen still on it: the
        // screen is left all the same, which is harmless, and the modes are the
        // shell's own business then.
        if (for_a_stop) {
            sigset_t output_stop{};
            sigemptyset(&output_stop);
            sigaddset(&output_stop, SIGTTOU);
            sigset_t mask{};
            ::sigprocmask(SIG_BLOCK, &output_stop, &mask);
            write_all(STDOUT_FILENO, writer_->release() + cursor_shown(true) + leave_screen_);
            ::sigprocmask(SIG_SETMASK, &mask, nullptr);
        }
        return;
    }
    const int rows = rows_;
    std::string out;
    if (!alternate_screen_ && !notice_shown_ && writer_->shows_frame() && last_model_) {
        // The screen stays as the last screen, but as text left in the shell: nothing
        // on it blinks.
        Screen steady = *last_model_;
        for (int row = 1; row <= screen_rows; ++row) {
            for (int column = 1; column <= screen_columns; ++column)
                steady.cell(row, column).attribute &= 0x7F;
        }
        draw(steady);
    }
    out += writer_->release();
    if (!alternate_screen_) {
        const TerminalCapabilities& caps = writer_->capabilities();
        const PromptPlace place = notice_shown_ || !last_model_
                                      ? PromptPlace{std::min(3, rows - 1), rows <= 3}
                                      : prompt_place(*last_model_, caps.depth, rows);
        if (caps.move_to) out += caps.move_to(place.row, 0);
        if (place.scroll) out += '\n';
    }
    cursor_on_.reset();  // the shell's cursor may be hidden: it is shown whatever the game did
    out += cursor_shown(true);
    write_all(STDOUT_FILENO, out + leave_screen_);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &shell_modes_);
}

void TerminalPlatform::arm_crash_restore_here() {
    const std::string reset = capability_text("sgr0") + capability_text("cnorm") + leave_screen_;
    arm_crash_restore(reset, shell_modes_, &TerminalPlatform::write_crash_screen, this);
}

void TerminalPlatform::write_crash_screen(const void* platform) {
    const auto& self = *static_cast<const TerminalPlatform*>(platform);
    winsize size{};
    const int rows = ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 ? size.ws_row
                                                                                       : screen_rows;
    const CrashScreen* screen = self.crash_screen_ready_.load();
    if (self.last_model_ && screen != nullptr) screen->write_to(STDOUT_FILENO, *self.last_model_, rows);
}

void TerminalPlatform::finish_start() {
    if (crash_screen_) return;  // the terminal and its description stay the same
    crash_screen_.emplace(writer_->capabilities(), utf8_, !alternate_screen_);
    crash_screen_ready_.store(&*crash_screen_);
}

void TerminalPlatform::finish(const Screen& last_screen, bool print_last_screen) {
    const bool shown = terminal_ours_ && owns_terminal();
    // Without an alternate screen the terminal itself keeps the last screen.
    if (shown && !alternate_screen_) present(last_screen);
    end_session();
    if (print_last_screen && shown && alternate_screen_)
        write_all(STDOUT_FILENO, final_frame(last_screen, utf8_, writer_->capabilities()));
}

HandOverFailure TerminalPlatform::replace_process(const std::string& file_name) {
    // Relative to the current directory; never a search of PATH.
    const std::string path = "./" + file_name;
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0) {
        // Only a name that leads nowhere is missing; one that cannot be reached (no
        // permission, a loop of links) is there but cannot be started.
        return errno == ENOENT || errno == ENOTDIR ? HandOverFailure::missing
                                                   : HandOverFailure::not_startable;
    }
    // What can be known to fail is refused with the game's screen still up.
    if (!S_ISREG(info.st_mode) || ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) {
        return HandOverFailure::not_startable;
    }

    // The next program gets the terminal as the shell left it, with the game's screen
    // printed on it (or left on it, without an alternate screen).
    const std::string frame = last_model_ && alternate_screen_
                                  ? final_frame(*last_model_, utf8_, writer_->capabilities())
                                  : std::string();
    const std::string unprint = erase_lines_above(
        static_cast<int>(std::count(frame.begin(), frame.end(), '\n')));
    end_session();
    write_all(STDOUT_FILENO, frame);
    std::vector<char*> arguments{const_cast<char*>(file_name.c_str()), nullptr};
    ::execv(path.c_str(), arguments.data());

    // It did not start: the screen printed for it goes, so that the last screen is
    // printed once at the end, and the game takes the terminal back.
    write_all(STDOUT_FILENO, unprint);
    start_session();
    redraw_all();
    return HandOverFailure::not_startable;
}

}  // namespace morvelis::terminal
