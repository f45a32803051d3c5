// SPDX-License-Identifier: MIT
// Keystrokes as text, and bytes fed to the key decoder as the terminal platform feeds
// them, for the decoder's tables of cases.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_sequences.hpp"

namespace morvelis::terminal {

// A keystroke as text: a byte below 0x80 as itself, a higher byte as {hex}, an extended
// key as <scan code in hex>.
inline std::string shown(Key key) {
    char buffer[8];
    if (key.ch == 0) {
        std::snprintf(buffer, sizeof buffer, "<%02X>", key.scan);
        return buffer;
    }
    if (key.ch >= 0x80) {
        std::snprintf(buffer, sizeof buffer, "{%02X}", key.ch);
        return buffer;
    }
    return std::string(1, static_cast<char>(key.ch));
}

inline std::string shown(const std::vector<Key>& keys) {
    std::string out;
    for (const Key key : keys) out += shown(key);
    return out;
}

// Feeds one read of bytes through the decoder at `at`, as the terminal platform does,
// and shows the keystrokes.
inline std::string fed(KeySequenceDecoder& decoder, std::string_view read, MonoTime at) {
    std::string out;
    for (const char c : read) out += shown(decoder.take({static_cast<unsigned char>(c)}, at));
    return out;
}

// The same, followed by nothing more for the lone Esc's delay.
inline std::string decoded(KeySequenceDecoder& decoder, std::string_view read, MonoTime at = {}) {
    const std::string out = fed(decoder, read, at);
    return out + shown(decoder.expire(at + lone_escape_delay));
}

}  // namespace morvelis::terminal
