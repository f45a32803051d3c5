// SPDX-License-Identifier: MIT
#include "terminal/terminal_type.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "terminal/curses_wide.hpp"
#include "terminal/terminal_platform.hpp"
// Last: it defines the capability names (lines, columns...) as macros.
#include <term.h>

namespace morvelis::terminal {
namespace {

// curses reads no terminal description whose name is longer; it then reports the
// database missing, as it does when there is none.
constexpr std::size_t longest_terminal_name = 512;

std::string described(const char* term) {
    return "the terminal type \"" + escaped_for_message(term != nullptr ? term : "") + "\"";
}

// The description set up now has cursor addressing.
bool places_cursor() {
    const char* move_cursor = tigetstr("cup");
    return move_cursor != nullptr && move_cursor != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::string escaped_for_message(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
            case '\\': out += "\\\\"; continue;
            case '"': out += "\\\""; continue;
            case 0x1B: out += "\\e"; continue;
            case '\a': out += "\\a"; continue;
            case '\b': out += "\\b"; continue;
            case '\t': out += "\\t"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            default: break;
        }
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

void check_terminal_type_set() {
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        throw TerminalStartError("the terminal type is not set (the variable TERM is empty or unset)");
    }
}

void check_terminal_type() {
    check_terminal_type_set();
    const char* term = std::getenv("TERM");
    const std::string named = described(term);
    // A description that curses read and refused (a printing terminal) is still set
    // up: it is let go before the description is read again.
    if (cur_term != nullptr) del_curterm(cur_term);
    int status = 0;
    errno = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != OK) {
        // curses says "not found" also when it could not allocate its tables, or open
        // the file of the description.
        if (errno == ENOMEM)
            throw TerminalStartError("out of memory while reading the description of " + named);
        if (const int shortage = file_descriptor_shortage())
            throw TerminalStartError(too_many_open_files(shortage));
        const std::size_t length = std::strlen(term);
        if (status == -1 && length > longest_terminal_name) {
            // Not shown: the name alone would fill lines.
            throw TerminalStartError("the terminal type is too long (" + std::to_string(length) +
                                     " characters; at most " + std::to_string(longest_terminal_name) + ")");
        }
        if (status == -1) throw TerminalStartError("no terminal descriptions (terminfo) are installed");
        if (status == 1) throw TerminalStartError(named + " cannot place the cursor");  // a printing terminal
        throw TerminalStartError(named + " is not known");
    }
    const bool can_place_cursor = places_cursor();
    del_curterm(cur_term);
    if (!can_place_cursor) throw TerminalStartError(named + " cannot place the cursor");
}

void check_cursor_placement() {
    if (!places_cursor())
        throw TerminalStartError(described(std::getenv("TERM")) + " cannot place the cursor");
}

int file_descriptor_shortage() {
    const int probe = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (probe >= 0) {
        ::close(probe);
        return 0;
    }
    return errno == EMFILE || errno == ENFILE ? errno : 0;
}

std::string too_many_open_files(int shortage) {
    if (shortage == ENFILE) return "too many files are open in the system";
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return "too many open files";
    return "too many open files (the limit, ulimit -n, is " + std::to_string(limit.rlim_cur) + ")";
}

}  // namespace morvelis::terminal
