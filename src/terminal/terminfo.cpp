// SPDX-License-Identifier: MIT
#include "terminal/terminfo.hpp"

// Last: it defines the capability names (lines, columns...) as macros.
#include <term.h>

namespace morvelis::terminal {
namespace {

std::string without_delays(const char* text) {
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = p + 2;
            while (*close != '\0' && *close != '>') ++close;
            if (*close == '>') {
                p = close;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

}  // namespace

std::string capability_text(const char* name) { return without_delays(tigetstr(name)); }

std::string capability_text(const char* name, int parameter) {
    const std::string pattern = capability_text(name);
    if (pattern.empty()) return {};
    return filled_in(pattern, parameter);
}

int capability_number(const char* name) { return tigetnum(name); }

bool capability_flag(const char* name) { return tigetflag(name) > 0; }

std::string filled_in(const std::string& pattern, int value) {
    return without_delays(tiparm(pattern.c_str(), value));
}

std::string filled_in(const std::string& pattern, int first, int second) {
    return without_delays(tiparm(pattern.c_str(), first, second));
}

}  // namespace morvelis::terminal
