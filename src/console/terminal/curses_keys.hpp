// SPDX-License-Identifier: MIT
// What curses is told about keys beyond its terminal description.
#pragma once

namespace morvelis::terminal {

// Makes curses hand over as characters the sequences KeySequenceDecoder reads itself,
// where the terminal description gives them a keypad key's code, the mouse's or one of
// its own, on the current screen. A sequence the description makes another key (F1 of
// some) stays that key.
void leave_sequences_to_decoder();

}  // namespace morvelis::terminal
