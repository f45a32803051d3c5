// SPDX-License-Identifier: MIT
// Bringing the terminal up and giving it back: the start-up checks, the curses
// session with its modes, colours and keys, the last screen left on the terminal, and
// the exec of the hand-over with the session closed around it. curses starts the
// terminal; the program gives it back itself (curses' endwin() would erase the last
// row of a terminal without an alternate screen, and could not be told to keep off a
// terminal that the shell has taken back).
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
#include "terminal/curses_keys.hpp"
#include "terminal/curses_wide.hpp"
#include "terminal/final_frame.hpp"
#include "terminal/signals.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "terminal/terminal_type.hpp"
#include "terminal/terminal_write.hpp"

namespace morvelis::terminal {
namespace {

// A lone Esc is a key of its own; the usual second of waiting for the rest of an
// escape sequence would make it feel dead.
constexpr int escape_delay_ms = 25;

// Sequences some terminal descriptions leave out, though the terminals send them.
struct KeySequence {
    const char* sequence;
    int code;
};
constexpr KeySequence common_sequences[] = {
    {"\033[A", KEY_UP},     {"\033[B", KEY_DOWN},    {"\033[C", KEY_RIGHT},   {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},    {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},   {"\033[F", KEY_END},     {"\033OH", KEY_HOME},    {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},  {"\033[4~", KEY_END},    {"\033[7~", KEY_HOME},   {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},     {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
    {"\033OP", KEY_F(1)},   {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)},  {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},
    {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},
    {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
    {"\033[Z", KEY_BTAB},
};

// The terminal's signals (Ctrl+C, Ctrl+Z) go to the session it controls: this one only
// when standard input is the controlling terminal of the process's session.
bool is_controlling_terminal() {
    const pid_t session = ::tcgetsid(STDIN_FILENO);
    return session != -1 && session == ::getsid(0);
}

// Moves the cursor up `lines` lines to the start of the line and clears from there to
// the end of the screen, in the terminal's own terms; nothing when it cannot.
std::string erase_lines_above(int lines) {
    const std::string up = capability_text("cuu");
    const std::string to_end = capability_text("ed");
    if (lines <= 0 || up.empty() || to_end.empty()) return {};
    return "\r" + std::string(tiparm(up.c_str(), lines)) + to_end;
}

}  // namespace

TerminalPlatform::TerminalPlatform(std::string program_name) : program_name_(std::move(program_name)) {
    // First: reading the terminal's description is where a small stack runs out.
    install_crash_handler(crash_undo_, program_name_);
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        throw TerminalStartError("standard input and output must be a terminal");
    }
    check_terminal_type_set();
    // Curses reads the terminal's description once, as it starts, and the refusals
    // follow from what it found. In the background it cannot start before the shell
    // hands the terminal over, but a terminal type of no use is refused at once: its
    // description is read here.
    if (!owns_terminal()) check_terminal_type();
    // The character set is all the program takes from the locale (its texts and numbers
    // are its own): the other categories would only cost their files at each start.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    sequences_ = key_decoder_for_locale(utf8_);
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    origin_ = std::chrono::seconds{start.tv_sec} + std::chrono::nanoseconds{start.tv_nsec};
    start_session();
}

TerminalPlatform::~TerminalPlatform() { end_session(); }

void TerminalPlatform::start_session() {
    // Before curses starts, so that curses finds them and adds its own for SIGWINCH
    // only.
    if (!install_signal_flags(undo_)) {
        const int error = errno;
        if (error == EMFILE || error == ENFILE) throw TerminalStartError(too_many_open_files(error));
        throw TerminalStartError(std::string("cannot open a pipe: ") + std::strerror(error));
    }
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

    set_escdelay(escape_delay_ms);
    errno = 0;
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        const int error = errno;
        const int shortage = file_descriptor_shortage();
        undo_.run();
        // The description read again tells what is wrong with the terminal type;
        // otherwise what failed is curses setting itself up, in practice for lack of
        // memory or of file descriptors.
        check_terminal_type();
        if (shortage != 0) throw TerminalStartError(too_many_open_files(shortage));
        if (error == 0) throw TerminalStartError("cannot start curses");
        throw TerminalStartError(std::string("cannot start curses: ") +
                                 (error == ENOMEM ? "out of memory" : std::strerror(error)));
    }
    try {
        check_cursor_placement();
    } catch (const TerminalStartError&) {
        // The screen curses set up is not deleted: that would write to the terminal
        // what newterm() has queued for it (the alternate screen, the scrolling
        // region), and a refusal leaves the terminal as it was. The program ends.
        undo_.run();
        throw;
    }
    terminal_ours_ = true;
    undo_.push([this, screen] {
        give_terminal_back();
        delscreen(screen);
    });
    set_escdelay(escape_delay_ms);
    wake_on_resize_signal(undo_);

    // Raw, so Ctrl+S, Ctrl+Q and Ctrl+V reach the game as keys; but Ctrl+C, Ctrl+\ and
    // Ctrl+Z keep raising their signals. A terminal that is not the controlling
    // terminal of this process (started under setsid) raises none for it: there byte
    // 3 arrives as input and is taken as Ctrl+C.
    raw();
    break_byte_is_key_ = !is_controlling_terminal();
    termios modes{};
    if (!break_byte_is_key_ && ::tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_lflag |= ISIG;
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    }
    def_prog_mode();
    noecho();
    nonl();
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    // A frame is sent whole: curses need not look for typed keys while it writes one.
    typeahead(-1);
    wtimeout(stdscr, 0);  // reads never block; the waits block in poll()
    curs_set(0);
    set_up_colours();
    keys_set_up_ = false;  // once the first screen is shown, or curses first read
    // Curses' first refresh clears the terminal; from then on the frame writer draws.
    wrefresh(stdscr);
    writer_.emplace(read_capabilities(depth_), utf8_);
    alternate_screen_ = !capability_text("smcup").empty();
    enter_screen_ = capability_text("smcup") + capability_text("smkx");
    leave_screen_ = capability_text("rmkx") + capability_text("rmcup");
    arm_crash_restore_here();
    session_open_ = true;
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
            write_all(STDOUT_FILENO, writer_->release());
            curs_set(1);
            write_all(STDOUT_FILENO, leave_screen_);
            ::sigprocmask(SIG_SETMASK, &mask, nullptr);
        }
        return;
    }
    const int rows = getmaxy(stdscr);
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
    write_all(STDOUT_FILENO, out);
    curs_set(1);
    write_all(STDOUT_FILENO, leave_screen_);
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
    set_up_keys();
    if (crash_screen_) return;  // the terminal and its description stay the same
    crash_screen_.emplace(writer_->capabilities(), utf8_, !alternate_screen_);
    crash_screen_ready_.store(&*crash_screen_);
}

void TerminalPlatform::set_up_colours() {
    // The frame writer sets the colours itself from the description; curses' colours
    // are started only for the size notice, the one thing curses draws.
    colours_started_ = false;
    depth_ = choose_colour_depth(has_colors(), tigetnum("colors"), tigetnum("pairs"));
}

void TerminalPlatform::set_up_keys() {
    if (keys_set_up_) return;
    keys_set_up_ = true;
    keypad(stdscr, TRUE);  // the keypad's own mode, and the keys of the description
    for (const KeySequence& key : common_sequences) {
        if (key_defined(key.sequence) == 0) define_key(key.sequence, key.code);
    }
    // The keypad, Ctrl combinations and mouse reports reach the decoder as characters.
    leave_sequences_to_decoder();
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
    struct stat info {};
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
