// SPDX-License-Identifier: MIT
// From characters typed on the terminal to PC keystrokes.
#include <gtest/gtest.h>

#include <set>

#include "terminal/key_decoder.hpp"

namespace morvelis::terminal {
namespace {

struct Case {
    const char* what;
    TerminalInput input;
    std::optional<Key> key;
};

constexpr TerminalInput character(std::uint32_t c) { return {c}; }

TEST(KeyDecoder, Characters) {
    const Case cases[] = {
        {"Latin letter", character('a'), byte_key('a')},
        {"upper case", character('Z'), byte_key('Z')},
        {"digit", character('7'), byte_key('7')},
        {"blank", character(' '), byte_key(' ')},
        {"Greek small alpha", character(U'α'), byte_key(0x98)},
        {"Greek capital nu", character(U'Ν'), byte_key(0x8C)},
        {"final sigma", character(U'ς'), byte_key(0xAA)},
        {"accented omega", character(U'ώ'), byte_key(0xE9)},
        {"box drawing", character(U'═'), byte_key(0xCD)},
        {"degree sign", character(U'°'), byte_key(0xF8)},
        {"e acute (not in the code page)", character(U'é'), std::nullopt},
        {"euro sign", character(U'€'), std::nullopt},
        {"emoji", character(U'\U0001F600'), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_key(c.input), c.key) << c.what;
}

TEST(KeyDecoder, ControlKeys) {
    const Case cases[] = {
        {"Enter as CR", character(13), byte_key(13)},
        {"Enter as LF", character(10), byte_key(13)},
        {"Backspace as DEL", character(127), byte_key(8)},
        {"Backspace as BS", character(8), byte_key(8)},
        {"Esc", character(27), byte_key(27)},
        {"Tab", character(9), byte_key(9)},
        {"Ctrl+G", character(7), byte_key(7)},
        {"Ctrl+S", character(19), byte_key(19)},
        {"Ctrl+Q", character(17), byte_key(17)},
        {"Ctrl+@", character(0), extended(0x03)},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_key(c.input), c.key) << c.what;
}

TEST(KeyDecoder, AltCombinationsGiveThePcScanCodesOfTheirKeys) {
    const struct {
        char32_t character;
        std::optional<Key> key;
    } cases[] = {
        {U'q', extended(0x10)}, {U'w', extended(0x11)}, {U'p', extended(0x19)}, {U'a', extended(0x1E)},
        {U'l', extended(0x26)}, {U'z', extended(0x2C)}, {U'm', extended(0x32)}, {U'Q', extended(0x10)},
        {U'M', extended(0x32)}, {U'1', extended(0x78)}, {U'2', extended(0x79)}, {U'9', extended(0x80)},
        {U'0', extended(0x81)}, {U'-', extended(0x82)}, {U'=', extended(0x83)}, {U'.', std::nullopt},
        {U'[', std::nullopt},   {U'\r', std::nullopt},  {U'α', std::nullopt},   {U'\x1b', std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(alt_key(c.character), c.key) << static_cast<unsigned>(c.character);

    // The letter keys of the three rows: one scan code each, in the rows' ranges.
    std::set<std::uint8_t> codes;
    for (char32_t letter = U'a'; letter <= U'z'; ++letter) {
        const auto key = alt_key(letter);
        ASSERT_TRUE(key);
        EXPECT_TRUE((key->scan >= 0x10 && key->scan <= 0x19) || (key->scan >= 0x1E && key->scan <= 0x26) ||
                    (key->scan >= 0x2C && key->scan <= 0x32))
            << static_cast<char>(letter);
        codes.insert(key->scan);
    }
    EXPECT_EQ(codes.size(), 26u);
}

}  // namespace
}  // namespace morvelis::terminal
