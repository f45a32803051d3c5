// SPDX-License-Identifier: MIT
#include "terminal/terminal_type.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "terminal/terminal_platform.hpp"
// Last: it defines the capability names (lines, columns...) as macros.
#include <term.h>

namespace morvelis::terminal {
namespace {

// terminfo reads no terminal description whose name is longer; it then reports the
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

// The folders terminfo looks in, in its order.
std::vector<std::string> description_folders() {
    std::vector<std::string> folders;
    if (const char* own = std::getenv("TERMINFO"); own != nullptr && *own != '\0') folders.emplace_back(own);
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        folders.push_back(std::string(home) + "/.terminfo");
    if (const char* list = std::getenv("TERMINFO_DIRS"); list != nullptr) {
        std::string rest = list;
        for (std::size_t colon; (colon = rest.find(':')) != std::string::npos; rest.erase(0, colon + 1)) {
            if (colon > 0) folders.push_back(rest.substr(0, colon));
        }
        if (!rest.empty()) folders.push_back(rest);
    }
    for (const char* usual : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"})
        folders.emplace_back(usual);
    return folders;
}

// Terminfo refuses a description that has the generic flag (gn): a type such as
// "unknown" that exists, but describes no particular terminal. Its compiled file is
// looked at here to tell that from a type that is not there at all: a header of six
// little-endian numbers (the magic, the sizes of the names, the flags...), the names,
// then one byte for each flag, gn the seventh.
bool described_as_generic(const std::string& term) {
    if (term.find('/') != std::string::npos || term.empty()) return false;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
    for (const std::string& folder : description_folders()) {
        for (const std::string& letter : {std::string(1, term[0]), std::string(hex)}) {
            std::ifstream file(folder + "/" + letter + "/" + term, std::ios::binary);
            unsigned char header[12];
            if (!file.read(reinterpret_cast<char*>(header), sizeof header)) continue;
            const auto number = [&header](int n) { return header[2 * n] | (header[2 * n + 1] << 8); };
            if (number(0) != 0432 && number(0) != 01036) continue;
            constexpr int generic_flag = 6;
            if (number(2) <= generic_flag) return false;
            file.seekg(sizeof header + number(1) + generic_flag);
            char flag = 0;
            return file.get(flag) && flag == 1;
        }
    }
    return false;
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

void read_terminal_description() {
    check_terminal_type_set();
    const char* term = std::getenv("TERM");
    const std::string named = described(term);
    int status = 0;
    errno = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != 0) {
        // Terminfo says "not found" also when it could not allocate its tables, or open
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
        if (described_as_generic(term))
            throw TerminalStartError(named + " is a generic type, no particular terminal");
        throw TerminalStartError(named + " is not known");
    }
    if (!places_cursor()) {
        del_curterm(cur_term);
        throw TerminalStartError(named + " cannot place the cursor");
    }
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
