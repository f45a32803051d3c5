// SPDX-License-Identifier: MIT
#include "terminal/curses_keys.hpp"

#include <string>

#include "terminal/curses_wide.hpp"
#include "terminal/escape_sequence_keys.hpp"
#include "terminal/key_sequences.hpp"

namespace morvelis::terminal {

void leave_sequences_to_decoder() {
    for (const std::string& sequence : sequences_read_by_decoder()) {
        const int code = key_defined(sequence.c_str());
        if (code <= 0) continue;  // unknown to curses, or only the start of longer keys
        // Where curses would give the key the decoder gives, it may keep the sequence;
        // elsewhere (Home for a keypad digit, F5 for another, a code of its own for a
        // modified key, its mouse code) the sequence reaches the decoder.
        if (code == KEY_MOUSE ||
            decode_key({true, static_cast<std::uint32_t>(code)}) != key_of_sequence(sequence)) {
            define_key(sequence.c_str(), 0);
        }
    }
}

}  // namespace morvelis::terminal
