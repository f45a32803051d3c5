// SPDX-License-Identifier: MIT
#include "console/terminal/key_sequences.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace morvelis::terminal {
namespace {

constexpr std::uint32_t escape = 0x1B;
constexpr std::uint32_t bell = 0x07;
constexpr std::uint32_t string_terminator = 0x9C;  // ST as one character
// Longer than any key's sequence: a run this long is no key, and stops being swallowed.
constexpr std::size_t longest_sequence = 32;
// Esc [ M is followed by the button and the column and row, one byte each.
constexpr int mouse_report_bytes = 3;

constexpr Key byte_key(std::uint8_t ch) { return Key{ch, 0}; }
constexpr Key extended(std::uint8_t scan_code) { return Key{0, scan_code}; }

bool is_character(TerminalInput input, std::uint32_t c) { return !input.function_key && input.code == c; }
bool in_range(TerminalInput input, std::uint32_t first, std::uint32_t last) {
    return !input.function_key && input.code >= first && input.code <= last;
}
bool is_parameter(TerminalInput input) { return in_range(input, 0x20, 0x3F); }
bool is_final(TerminalInput input) { return in_range(input, 0x40, 0x7E); }

struct SequenceKey {
    std::string_view parameters;
    char final;
    Key key;
};

// Ctrl with the cursor keys, as xterm and its followers send them: parameter 5 is Ctrl.
constexpr SequenceKey control_sequence_keys[] = {
    {"1;5", 'D', extended(scan::ctrl_left)}, {"1;5", 'C', extended(scan::ctrl_right)},
    {"1;5", 'F', extended(scan::ctrl_end)},  {"4;5", '~', extended(scan::ctrl_end)},
    {"8;5", '~', extended(scan::ctrl_end)},  {"6;5", '~', extended(scan::ctrl_page_down)},
    {"1;5", 'H', extended(scan::ctrl_home)}, {"1;5", '~', extended(scan::ctrl_home)},
    {"7;5", '~', extended(scan::ctrl_home)}, {"5;5", '~', extended(scan::ctrl_page_up)},
};

// The numeric keypad in application mode types what its keys show.
constexpr SequenceKey single_shift_keys[] = {
    {"", 'p', byte_key('0')}, {"", 'q', byte_key('1')}, {"", 'r', byte_key('2')}, {"", 's', byte_key('3')},
    {"", 't', byte_key('4')}, {"", 'u', byte_key('5')}, {"", 'v', byte_key('6')}, {"", 'w', byte_key('7')},
    {"", 'x', byte_key('8')}, {"", 'y', byte_key('9')}, {"", 'M', byte_key(13)},  {"", 'n', byte_key('.')},
    {"", 'k', byte_key('+')}, {"", 'm', byte_key('-')}, {"", 'j', byte_key('*')}, {"", 'o', byte_key('/')},
};

std::optional<Key> look_up(std::span<const SequenceKey> table, std::string_view parameters,
                           std::uint32_t final) {
    for (const SequenceKey& entry : table) {
        if (entry.parameters == parameters && static_cast<std::uint32_t>(entry.final) == final)
            return entry.key;
    }
    return std::nullopt;
}

bool starts_string(std::uint32_t c) { return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_'; }

std::vector<Key> key_list(std::optional<Key> key) {
    if (key) return {*key};
    return {};
}

}  // namespace

std::vector<Key> KeySequenceDecoder::plain(TerminalInput input) {
    state_ = State::plain;
    if (is_character(input, escape)) {
        state_ = State::after_escape;
        return {};
    }
    return key_list(decode_key(input));
}

std::vector<Key> KeySequenceDecoder::after_escape(TerminalInput input) {
    state_ = State::plain;
    parameters_.clear();
    if (is_character(input, '[')) {
        state_ = State::control_sequence;
        return {};
    }
    if (is_character(input, 'O')) {
        state_ = State::single_shift;
        return {};
    }
    if (!input.function_key && starts_string(input.code)) {
        state_ = State::string;
        string_start_ = static_cast<char>(input.code);
        string_empty_ = true;
        return {};
    }
    if (!input.function_key) {
        if (const auto alt = alt_key(input.code)) return {*alt};
    }
    std::vector<Key> keys = {byte_key(escape)};
    for (const Key key : plain(input)) keys.push_back(key);
    return keys;
}

std::vector<Key> KeySequenceDecoder::take(TerminalInput input) {
    switch (state_) {
        case State::plain: return plain(input);
        case State::after_escape: return after_escape(input);
        case State::control_sequence:
        case State::single_shift: {
            // Parameter and intermediate bytes, then one final byte ends the sequence.
            if (is_parameter(input) && parameters_.size() + 1 < longest_sequence) {
                parameters_ += static_cast<char>(input.code);
                return {};
            }
            const bool control = state_ == State::control_sequence;
            state_ = State::plain;
            if (!is_final(input)) return plain(input);  // no sequence after all: what was held is dropped
            if (control && parameters_.empty() && input.code == 'M') {
                state_ = State::mouse_report;
                report_bytes_left_ = mouse_report_bytes;
                return {};
            }
            const std::span<const SequenceKey> table =
                control ? std::span<const SequenceKey>{control_sequence_keys}
                        : std::span<const SequenceKey>{single_shift_keys};
            return key_list(look_up(table, parameters_, input.code));
        }
        case State::mouse_report:
            if (--report_bytes_left_ == 0) state_ = State::plain;
            return {};
        case State::string:
            string_empty_ = false;
            if (is_character(input, escape)) {
                state_ = State::string_escape;
            } else if (is_character(input, bell) || is_character(input, string_terminator)) {
                state_ = State::plain;
            }
            return {};
        case State::string_escape:
            // Esc \ ends the string; Esc and anything else ends it and starts anew.
            if (is_character(input, '\\')) {
                state_ = State::plain;
                return {};
            }
            return after_escape(input);
    }
    return {};
}

std::optional<Key> KeySequenceDecoder::end_of_read() {
    const State state = state_;
    state_ = State::plain;
    switch (state) {
        case State::after_escape: return byte_key(escape);
        case State::single_shift:
            if (parameters_.empty()) return alt_key('O');
            break;
        case State::string:
            if (string_empty_) return alt_key(static_cast<unsigned char>(string_start_));
            break;
        default: break;
    }
    return std::nullopt;
}

const std::vector<std::string>& sequences_read_by_decoder() {
    static const std::vector<std::string> sequences = [] {
        std::vector<std::string> all = {"\033[M", "\033[<"};  // the starts of the mouse reports
        for (const SequenceKey& entry : control_sequence_keys) {
            all.push_back("\033[" + std::string(entry.parameters) + entry.final);
        }
        for (const SequenceKey& entry : single_shift_keys) all.push_back(std::string("\033O") + entry.final);
        return all;
    }();
    return sequences;
}

}  // namespace morvelis::terminal
