// Turns what curses reads from the keyboard into the keystrokes of the PC keyboard the
// game knows: code page 737 bytes, and extended keys as byte 0 with a scan code.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/platform.hpp"

namespace morvelis::terminal {

// One result of get_wch: a character, or (function_key) a curses key code.
struct TerminalInput {
    bool function_key = false;
    std::uint32_t code = 0;
};

// The keystroke, or nothing for input the game has no key for (a character code page
// 737 lacks, an unknown function key, a resize).
std::optional<Key> decode_key(TerminalInput input);

// Keeps the escape sequences of keys curses does not know from reaching the game as Esc
// and a few letters (Esc erases the typed line; "[99~" would then be typed into it).
// Curses hands over Esc as a key of its own when the bytes after it match no key it
// knows; when they came with it in one read (curses has already waited its escape delay
// for them), Esc [ with parameter bytes and a final byte, or Esc O and one byte, is such
// a sequence and is dropped whole. Esc followed by anything else, or by nothing more in
// this read, is the Esc key.
class EscapeSequenceFilter {
public:
    // One result of get_wch, read without waiting; what of it, and of what was held
    // back, is input for decode_key now (at most two).
    std::vector<TerminalInput> take(TerminalInput input);
    // Nothing more has been read: a held-back Esc is the Esc key; a sequence cut short
    // is dropped.
    std::optional<TerminalInput> end_of_read();

private:
    enum class State { plain, after_escape, control_sequence, single_shift };
    State state_ = State::plain;
    int sequence_length_ = 0;
};

// PC scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t up = 0x48;
inline constexpr std::uint8_t down = 0x50;
inline constexpr std::uint8_t left = 0x4B;
inline constexpr std::uint8_t right = 0x4D;
inline constexpr std::uint8_t home = 0x47;
inline constexpr std::uint8_t end = 0x4F;
inline constexpr std::uint8_t page_up = 0x49;
inline constexpr std::uint8_t page_down = 0x51;
inline constexpr std::uint8_t insert = 0x52;
inline constexpr std::uint8_t del = 0x53;
inline constexpr std::uint8_t keypad_centre = 0x4C;
inline constexpr std::uint8_t shift_tab = 0x0F;
inline constexpr std::uint8_t f1 = 0x3B;  // F1-F10 run on to 0x44
inline constexpr std::uint8_t f11 = 0x85;
inline constexpr std::uint8_t f12 = 0x86;
inline constexpr std::uint8_t shift_f1 = 0x54;  // Shift+F1-F10 run on to 0x5D
inline constexpr std::uint8_t shift_f11 = 0x87;
inline constexpr std::uint8_t shift_f12 = 0x88;
inline constexpr std::uint8_t ctrl_2 = 0x03;  // Ctrl+@: byte 0
}  // namespace scan

}  // namespace morvelis::terminal
