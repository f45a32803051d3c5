// SPDX-License-Identifier: MIT
// The keys of whole escape sequences, as terminals of every kind send them: the
// cursor and editing keys, the function keys and the keypad, plain and with Shift,
// Ctrl and Alt in the forms of xterm (a modifier parameter), rxvt (a final of its own,
// Esc before the sequence for Alt) and the Linux console. Each is the PC's extended key
// where the PC has one, or nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace morvelis::terminal {

// Esc [ `parameters` `final`, and Esc O `parameters` `final`; `alt`: Esc came before
// the sequence.
std::optional<Key> control_sequence_key(std::string_view parameters, std::uint32_t final, bool alt);
std::optional<Key> single_shift_key(std::string_view parameters, std::uint32_t final, bool alt);
// Esc [ [ and a letter: F1-F5 of the Linux console.
std::optional<Key> console_function_key(std::uint32_t letter, bool alt);
// An extended key with Alt (Alt+Up for Up), where the PC has that.
std::optional<Key> with_alt(Key key);

// The sequences the decoder reads itself, which keep their meaning whatever a terminal
// description says of them (some give the keypad's keys the names of Home and End or of
// F5-F10, a modified key a name of its own, or the mouse report's start a key's name).
const std::vector<std::string>& sequences_read_by_decoder();

}  // namespace morvelis::terminal
