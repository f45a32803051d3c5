// SPDX-License-Identifier: MIT
// What curses reads, byte by byte, becomes keystrokes here: the characters of the
// locale (UTF-8 assembled here, so that a character split across reads is kept), and
// the escape sequences curses leaves alone: keys of the numeric keypad, of the cursor
// and editing block and the function keys, with Shift, Ctrl and Alt, and reports that
// are no keys at all (mouse, focus, bracketed paste, strings a terminal answers with).
//
// Curses hands over Esc as a character of its own once the bytes after it match no key
// it knows, or once its escape delay has passed without them. What follows Esc is one
// of:
//   Esc [ (parameters) final          a key (Ctrl+Left, F5, ...) or a report, dropped;
//                                     Esc [ M and three raw bytes is a mouse report,
//                                     Esc [ [ and a letter a key of the Linux console
//   Esc O (parameters) final          the keypad in application mode, the cursor keys,
//                                     F1-F4
//   Esc ] P X ^ _ ... BEL or Esc \    a string (OSC, DCS, SOS, PM, APC), dropped
//   Esc Esc [ or Esc Esc O ...        the key of the sequence with Alt
//   Esc and a letter, a digit, - or = an Alt combination
// Esc followed by anything else, or by nothing more in its read, is the Esc key. A
// sequence that has begun (Esc [, Esc O, a string) is kept across reads: the rest of a
// report that arrives in parts is awaited for `sequence_patience` after its last byte,
// then what is held is given up (Esc O alone being Alt+Shift+O, Esc P Alt+Shift+P ...).
// Whatever a sequence holds that the PC has no key for is dropped whole.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.hpp"
#include "terminal/key_decoder.hpp"

namespace morvelis::terminal {

// How long the rest of a begun sequence is awaited after its last byte: a report sent
// in parts over a slow link comes together within it; a key typed by hand after a lone
// Esc O comes later.
inline constexpr MonoTime sequence_patience = std::chrono::milliseconds{500};

class KeySequenceDecoder {
public:
    // The bytes are UTF-8.
    KeySequenceDecoder() = default;
    // A locale of one byte per character: byte b >= 0x80 is `high_bytes[b - 0x80]`, or no
    // character when that is 0; the bytes below are ASCII.
    explicit KeySequenceDecoder(const std::array<char32_t, 128>& high_bytes);

    // One result of a curses read (a byte, or a key code), taken at `now`; the keystrokes
    // it ends, after those of a held sequence whose time is over.
    std::vector<Key> take(TerminalInput input, MonoTime now);
    // Nothing more is waiting, and curses has waited its escape delay: an Esc held last is
    // the Esc key. A begun sequence and a character cut short stay held.
    std::vector<Key> end_of_read();
    // When a held sequence is given up, while one is.
    std::optional<MonoTime> deadline() const;
    // Gives up a held sequence whose time is over at `now`: the key it is on its own, if
    // any.
    std::optional<Key> expire(MonoTime now);

private:
    enum class State {
        plain,
        escape,         // Esc
        escape_escape,  // Esc Esc: Alt, and a key's sequence to follow
        control_sequence,
        single_shift,
        console_function,  // Esc [ [ of the Linux console's F1-F5
        mouse_report,
        string,
        string_escape
    };
    std::vector<Key> take_character(TerminalInput input);
    std::vector<Key> plain(TerminalInput input);
    std::vector<Key> after_escape(TerminalInput input);
    std::vector<Key> after_escape_escape(TerminalInput input);
    std::vector<Key> in_sequence(TerminalInput input);
    bool begins_key_sequence(TerminalInput input, bool alt);  // Esc [ or Esc O
    void begin(State state, bool alt);
    bool held() const;

    State state_ = State::plain;
    bool alt_ = false;        // the sequence came after Esc Esc
    std::string parameters_;  // of a control sequence or a single shift
    char string_start_ = 0;   // the letter after Esc that began a string
    bool string_empty_ = true;
    int report_bytes_left_ = 0;
    MonoTime last_input_{};

    // A UTF-8 character cut short: its value so far and the bytes it still needs.
    bool utf8_ = true;
    std::array<char32_t, 128> high_bytes_{};
    char32_t partial_ = 0;
    int continuation_left_ = 0;
    std::uint8_t lowest_next_ = 0x80, highest_next_ = 0xBF;
};

// The keystroke a whole sequence stands for on its own, as the decoder reads it; nothing
// for a sequence of no key.
std::optional<Key> key_of_sequence(std::string_view sequence);

}  // namespace morvelis::terminal
