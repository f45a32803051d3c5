// SPDX-License-Identifier: MIT
// Every byte read from the terminal becomes keystrokes here, and nowhere else: the
// characters of the locale (UTF-8 assembled here, so that a character split across
// reads is kept), and the escape sequences: keys of the numeric keypad, of the cursor
// and editing block and the function keys, with Shift, Ctrl and Alt, and reports that
// are no keys at all (mouse, focus, bracketed paste, strings a terminal answers with).
//
// What follows Esc is one of:
//   Esc [ (parameters) final          a key (Ctrl+Left, F5, ...) or a report, dropped;
//                                     Esc [ M and three raw bytes is a mouse report,
//                                     Esc [ [ and a letter a key of the Linux console
//   Esc O (parameters) final          the keypad in application mode, the cursor keys,
//                                     F1-F4
//   Esc ] P X ^ _ ... BEL or Esc \    a string (OSC, DCS, SOS, PM, APC), dropped
//   Esc Esc [ or Esc Esc O ...        the key of the sequence with Alt
//   Esc and a letter, a digit, - or = an Alt combination
// Esc followed by anything else is the Esc key and that key. Esc followed by nothing for
// `lone_escape_delay` is the Esc key: the bytes after an Esc that arrive later were typed
// apart from it, and are keys of their own. A sequence that has begun (Esc [, Esc O, a
// string) is kept across reads: the rest of a report that arrives in parts is awaited
// for `sequence_patience` after its last byte, then what is held is given up (Esc O
// alone being Alt+Shift+O, Esc P Alt+Shift+P ...). Whatever a sequence holds that the
// PC has no key for is dropped whole, however long it is (a terminal's answer to a
// query may run to hundreds of bytes).
//
// The keys of the terminal's description (`DescribedKey`, the strings of its k*
// capabilities) are looked up where a whole sequence means nothing to the decoder's
// own tables: Esc and a character (the Linux console's Shift+Tab is Esc Tab), a control
// sequence or a single shift that is no key of the tables (Esc [ L, Insert on an ANSI
// terminal). A sequence the tables read themselves keeps their meaning, whatever the
// description says of it (some descriptions call the keypad's digits F5-F10 or Home
// and End).
//
// Each byte comes with the time of the read that returned it: bytes of one read
// arrived together, and an Esc is on its own when the next byte came more than
// `lone_escape_delay` after it, however many bytes waited behind it to be read.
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

// How long a lone Esc waits for what may follow it before it is the Esc key: longer
// than a remote link takes to deliver the rest of a key's sequence split after its Esc
// (docs/terminal.md has what a relay measured), short enough that the key feels
// immediate.
inline constexpr MonoTime lone_escape_delay = std::chrono::milliseconds{200};

// A key of the terminal's description: the bytes it sends, and the PC keystroke.
struct DescribedKey {
    std::string sequence;
    Key key;
};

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

    // The keys of the terminal's description, beside the decoder's own tables.
    void set_described_keys(std::vector<DescribedKey> keys);

    // One byte, read at `now`; the keystrokes it ends, after those of a held Esc or
    // sequence whose time is over.
    std::vector<Key> take(TerminalInput input, MonoTime now);
    // When a held Esc or sequence is given up, while one is.
    std::optional<MonoTime> deadline() const;
    // Gives up a held Esc or sequence whose time is over at `now`: the keys it is on its
    // own (the Esc key, Alt+Shift+O for Esc O ...), if any. A character cut short stays
    // held.
    std::vector<Key> expire(MonoTime now);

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
    bool held() const;         // a begun sequence
    bool escape_held() const;  // Esc, or Esc Esc, with nothing after it yet
    std::optional<Key> described(std::string_view sequence) const;

    State state_ = State::plain;
    bool alt_ = false;        // the sequence came after Esc Esc
    std::string parameters_;  // of a control sequence or a single shift
    bool overlong_ = false;   // more parameters than any key has: no key, dropped whole
    char string_start_ = 0;   // the letter after Esc that began a string
    bool string_empty_ = true;
    int report_bytes_left_ = 0;
    MonoTime last_input_{};
    std::vector<DescribedKey> described_;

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
