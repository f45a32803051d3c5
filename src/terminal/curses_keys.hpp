// SPDX-License-Identifier: MIT
// What curses is told about keys beyond its terminal description.
#pragma once

namespace morvelis::terminal {

// Makes curses hand over as characters every sequence KeySequenceDecoder reads itself
// to which the terminal description gives another meaning (a keypad digit made Home
// or F5, a modified key a code of its own, the mouse's code), on the current screen.
void leave_sequences_to_decoder();

}  // namespace morvelis::terminal
