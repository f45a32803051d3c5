// SPDX-License-Identifier: MIT
#include "terminal/key_sequences.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "terminal/escape_sequence_keys.hpp"

namespace morvelis::terminal {
namespace {

constexpr std::uint32_t escape = 0x1B;
constexpr std::uint32_t bell = 0x07;
constexpr std::uint32_t string_terminator = 0x9C;  // ST as one character
// Longer than the parameters of any key: a sequence with more is no key, and only its
// length is kept of what follows, however long it runs.
constexpr std::size_t longest_key_parameters = 32;
// Esc [ M is followed by the button and the column and row, one raw byte each.
constexpr int mouse_report_bytes = 3;

bool is_character(TerminalInput input, std::uint32_t c) { return input.code == c; }
bool in_range(TerminalInput input, std::uint32_t first, std::uint32_t last) {
    return input.code >= first && input.code <= last;
}
bool is_parameter(TerminalInput input) { return in_range(input, 0x20, 0x3F); }
bool is_final(TerminalInput input) { return in_range(input, 0x40, 0x7E); }
bool starts_string(TerminalInput input) {
    return input.code == ']' || input.code == 'P' || input.code == 'X' || input.code == '^' ||
           input.code == '_';
}

std::vector<Key> key_list(std::optional<Key> key) {
    if (key) return {*key};
    return {};
}

}  // namespace

KeySequenceDecoder::KeySequenceDecoder(const std::array<char32_t, 128>& high_bytes)
    : utf8_(false), high_bytes_(high_bytes) {}

void KeySequenceDecoder::set_described_keys(std::vector<DescribedKey> keys) {
    // The sequences of the decoder's own tables keep their meaning.
    const std::vector<std::string>& own = sequences_read_by_decoder();
    std::erase_if(keys, [&own](const DescribedKey& entry) {
        return entry.sequence.size() < 2 || entry.sequence[0] != '\x1b' ||
               std::find(own.begin(), own.end(), entry.sequence) != own.end();
    });
    described_ = std::move(keys);
}

std::optional<Key> KeySequenceDecoder::described(std::string_view sequence) const {
    for (const DescribedKey& entry : described_) {
        if (entry.sequence == sequence) return entry.key;
    }
    return std::nullopt;
}

bool KeySequenceDecoder::escape_held() const {
    return state_ == State::escape || state_ == State::escape_escape;
}

bool KeySequenceDecoder::held() const { return state_ != State::plain && !escape_held(); }

std::optional<MonoTime> KeySequenceDecoder::deadline() const {
    if (escape_held()) return last_input_ + lone_escape_delay;
    if (!held()) return std::nullopt;
    return last_input_ + sequence_patience;
}

std::vector<Key> KeySequenceDecoder::expire(MonoTime now) {
    if (escape_held()) {
        if (now < last_input_ + lone_escape_delay) return {};
        const bool twice = state_ == State::escape_escape;
        state_ = State::plain;
        if (twice) return {byte_key(escape), byte_key(escape)};
        return {byte_key(escape)};
    }
    if (!held() || now < last_input_ + sequence_patience) return {};
    const State state = state_;
    state_ = State::plain;
    if (alt_) return {};
    if (state == State::single_shift && parameters_.empty()) return key_list(alt_key('O'));
    if (state == State::string && string_empty_)
        return key_list(alt_key(static_cast<unsigned char>(string_start_)));
    return {};
}

void KeySequenceDecoder::begin(State state, bool alt) {
    state_ = state;
    alt_ = alt;
    parameters_.clear();
    overlong_ = false;
}

std::vector<Key> KeySequenceDecoder::take(TerminalInput input, MonoTime now) {
    std::vector<Key> keys = expire(now);
    last_input_ = now;
    const auto add = [&keys](const std::vector<Key>& more) {
        keys.insert(keys.end(), more.begin(), more.end());
    };

    if (state_ == State::mouse_report) {
        // Raw bytes, whatever they are: a column beyond 95 is a byte of 0x80 or more.
        if (--report_bytes_left_ == 0) state_ = State::plain;
        return keys;
    }
    if (input.code > 0xFF) return keys;  // bytes only
    const auto byte = static_cast<std::uint8_t>(input.code);
    if (!utf8_) {
        if (byte < 0x80) {
            add(take_character(input));
        } else if (const char32_t c = high_bytes_[byte - 0x80]; c != 0) {
            add(take_character({static_cast<std::uint32_t>(c)}));
        }
        return keys;
    }
    if (continuation_left_ > 0) {
        if (byte >= lowest_next_ && byte <= highest_next_) {
            partial_ = (partial_ << 6) | (byte & 0x3Fu);
            lowest_next_ = 0x80;
            highest_next_ = 0xBF;
            if (--continuation_left_ == 0) add(take_character({static_cast<std::uint32_t>(partial_)}));
            return keys;
        }
        continuation_left_ = 0;  // cut short: refused, and this byte read on its own
    }
    lowest_next_ = 0x80;
    highest_next_ = 0xBF;
    if (byte < 0x80) {
        add(take_character(input));
    } else if (byte >= 0xC2 && byte <= 0xDF) {
        partial_ = byte & 0x1Fu;
        continuation_left_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        partial_ = byte & 0x0Fu;
        continuation_left_ = 2;
        if (byte == 0xE0) lowest_next_ = 0xA0;   // no overlong forms
        if (byte == 0xED) highest_next_ = 0x9F;  // no surrogates
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        partial_ = byte & 0x07u;
        continuation_left_ = 3;
        if (byte == 0xF0) lowest_next_ = 0x90;
        if (byte == 0xF4) highest_next_ = 0x8F;  // nothing beyond U+10FFFF
    }
    // Any other byte starts no character: refused on its own.
    return keys;
}

std::vector<Key> KeySequenceDecoder::take_character(TerminalInput input) {
    switch (state_) {
        case State::plain: return plain(input);
        case State::escape: return after_escape(input);
        case State::escape_escape: return after_escape_escape(input);
        case State::control_sequence:
        case State::single_shift:
        case State::console_function: return in_sequence(input);
        case State::mouse_report: break;  // taken as bytes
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

std::vector<Key> KeySequenceDecoder::plain(TerminalInput input) {
    state_ = State::plain;
    if (is_character(input, escape)) {
        state_ = State::escape;
        return {};
    }
    return key_list(decode_key(input));
}

bool KeySequenceDecoder::begins_key_sequence(TerminalInput input, bool alt) {
    if (is_character(input, '[')) {
        begin(State::control_sequence, alt);
    } else if (is_character(input, 'O')) {
        begin(State::single_shift, alt);
    } else {
        return false;
    }
    return true;
}

std::vector<Key> KeySequenceDecoder::after_escape(TerminalInput input) {
    state_ = State::plain;
    if (begins_key_sequence(input, false)) return {};
    if (starts_string(input)) {
        begin(State::string, false);
        string_start_ = static_cast<char>(input.code);
        string_empty_ = true;
        return {};
    }
    if (is_character(input, escape)) {
        state_ = State::escape_escape;
        return {};
    }
    if (const auto key = described(std::string{'\x1b', static_cast<char>(input.code)});
        key && input.code < 0x80) {
        return {*key};
    } else if (const auto alt = alt_key(input.code)) {
        return {*alt};
    }
    std::vector<Key> keys = {byte_key(escape)};
    for (const Key key : plain(input)) keys.push_back(key);
    return keys;
}

std::vector<Key> KeySequenceDecoder::after_escape_escape(TerminalInput input) {
    state_ = State::plain;
    if (begins_key_sequence(input, true)) return {};
    std::vector<Key> keys = {byte_key(escape)};
    for (const Key key : after_escape(input)) keys.push_back(key);
    return keys;
}

std::vector<Key> KeySequenceDecoder::in_sequence(TerminalInput input) {
    if (state_ == State::console_function) {
        state_ = State::plain;
        if (is_final(input)) return key_list(console_function_key(input.code, alt_));
        return plain(input);
    }
    // rxvt ends a numbered key with Shift by $, elsewhere a byte before the final one;
    // the reports that hold it have two numbers or more.
    if (state_ == State::control_sequence && is_character(input, '$') && !parameters_.empty() &&
        parameters_.find_first_not_of("0123456789") == std::string::npos) {
        state_ = State::plain;
        return key_list(control_sequence_key(parameters_, '$', alt_));
    }
    // Parameter and intermediate bytes, then one final byte ends the sequence.
    if (is_parameter(input)) {
        if (parameters_.size() < longest_key_parameters) {
            parameters_ += static_cast<char>(input.code);
        } else {
            overlong_ = true;
        }
        return {};
    }
    const bool control = state_ == State::control_sequence;
    state_ = State::plain;
    if (!is_final(input)) return plain(input);  // no sequence after all: what was held is dropped
    if (control && parameters_.empty() && input.code == 'M') {
        begin(State::mouse_report, false);
        report_bytes_left_ = mouse_report_bytes;
        return {};
    }
    if (control && parameters_.empty() && input.code == '[') {
        begin(State::console_function, alt_);
        return {};
    }
    if (overlong_) return {};
    const auto key = control ? control_sequence_key(parameters_, input.code, alt_)
                             : single_shift_key(parameters_, input.code, alt_);
    if (key || described_.empty()) return key_list(key);
    const std::string sequence = std::string(control ? "\x1b[" : "\x1bO") + parameters_ +
                                 static_cast<char>(input.code);
    const auto given = described(sequence);
    if (!given || !alt_) return key_list(given);
    return key_list(with_alt(*given));
}

std::optional<Key> key_of_sequence(std::string_view sequence) {
    KeySequenceDecoder decoder;
    std::vector<Key> keys;
    for (const char c : sequence) {
        for (const Key key : decoder.take({static_cast<unsigned char>(c)}, MonoTime{})) keys.push_back(key);
    }
    for (const Key key : decoder.expire(sequence_patience)) keys.push_back(key);
    if (keys.size() != 1) return std::nullopt;
    return keys.front();
}

}  // namespace morvelis::terminal
