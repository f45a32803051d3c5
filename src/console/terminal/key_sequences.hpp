// SPDX-License-Identifier: MIT
// The escape sequences that reach the program as single characters, because curses does
// not know them (or is told to leave them alone): keys of the numeric keypad and Ctrl
// combinations, Alt combinations, and reports that are no keys at all (mouse, focus,
// bracketed paste, strings a terminal answers with).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/terminal/key_decoder.hpp"

namespace morvelis::terminal {

// Turns the results of get_wch from one read into keystrokes. Curses hands over Esc as
// a key of its own when the bytes after it match no key it knows; when they came with
// it in one read (curses has already waited its escape delay for them), Esc and what
// follows it is one of:
//   Esc [ (parameters) final          a key (Ctrl+Left ...) or a report, dropped;
//                                     Esc [ M and three bytes is a mouse report
//   Esc O (parameters) final          a key of the keypad in application mode
//   Esc ] P X ^ _ ... BEL or Esc \    a string (OSC, DCS, SOS, PM, APC), dropped
//   Esc and a letter, a digit, - or = an Alt combination
// Esc followed by anything else, or by nothing more in this read, is the Esc key; Esc
// O, Esc P and Esc X with nothing after them are Alt combinations (Alt+Shift+O ...).
// Whatever a sequence holds that the PC has no key for is dropped whole.
class KeySequenceDecoder {
public:
    // One result of get_wch, read without waiting; the keystrokes it ends (at most
    // two).
    std::vector<Key> take(TerminalInput input);
    // Nothing more has been read: what is held back is a key or nothing; a sequence cut
    // short is dropped.
    std::optional<Key> end_of_read();

private:
    enum class State {
        plain,
        after_escape,
        control_sequence,
        single_shift,
        mouse_report,
        string,
        string_escape
    };
    std::vector<Key> plain(TerminalInput input);
    std::vector<Key> after_escape(TerminalInput input);

    State state_ = State::plain;
    std::string parameters_;  // of a control sequence or a single shift
    char string_start_ = 0;   // the letter after Esc that began a string
    bool string_empty_ = true;
    int report_bytes_left_ = 0;
};

// The sequences the decoder reads itself, which curses must not turn into key codes of
// its own (some terminal descriptions give the keypad's keys the codes of Home and End,
// or codes of their own, and the mouse report's start a code whose rest then leaks).
const std::vector<std::string>& sequences_read_by_decoder();

}  // namespace morvelis::terminal
