// SPDX-License-Identifier: MIT
#include "terminal/terminal_strings.hpp"

#include <stdexcept>

#include <term.h>

namespace morvelis::bench {

TerminalStrings read_terminal_strings(const std::string& term) {
    int error = 0;
    if (setupterm(term.c_str(), -1, &error) != 0)
        throw std::runtime_error("no terminal description for " + term);
    TerminalStrings strings;
    for (const char* name : {"cup", "hpa", "vpa", "cuf", "cub", "cuu", "cud", "cuf1", "cub1", "cuu1", "cud1",
                             "cr", "home", "sgr0", "blink", "bold", "rev", "setaf", "setab"}) {
        const char* text = tigetstr(name);
        if (text == nullptr || text == reinterpret_cast<const char*>(-1)) continue;
        std::string out;
        for (const char* p = text; *p != '\0'; ++p) {
            if (p[0] == '$' && p[1] == '<') {  // a delay, never sent
                while (*p != '\0' && *p != '>') ++p;
                if (*p == '\0') break;
                continue;
            }
            out += *p;
        }
        strings[name] = out;
    }
    del_curterm(cur_term);
    return strings;
}

std::string with_parameters(const std::string& pattern, int a, int b) {
    // One-parameter patterns such as cuf ignore b.
    return tiparm(pattern.c_str(), a, b);
}

}  // namespace morvelis::bench
