// SPDX-License-Identifier: MIT
#include "console/terminal/curses_keys.hpp"

#include <string>

#include "console/terminal/curses_wide.hpp"
#include "console/terminal/key_sequences.hpp"

namespace morvelis::terminal {

void leave_sequences_to_decoder() {
    for (const std::string& sequence : sequences_read_by_decoder()) {
        const int code = key_defined(sequence.c_str());
        const bool keypad_code = code == KEY_ENTER || (code >= KEY_A1 && code <= KEY_C3);
        if (code == KEY_MOUSE || code > KEY_MAX || keypad_code) define_key(sequence.c_str(), 0);
    }
}

}  // namespace morvelis::terminal
