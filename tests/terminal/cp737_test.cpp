// SPDX-License-Identifier: MIT
// The code page 737 glyph table, its reverse for typed characters and the look-alikes
// for terminals without UTF-8.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include <iconv.h>

#include "terminal/cp737.hpp"

namespace morvelis::terminal {
namespace {

std::string utf8(char32_t c) {
    std::string s;
    append_utf8(s, c);
    return s;
}

// What the C library makes of one byte of code page 737.
std::string iconv_utf8(unsigned char byte) {
    iconv_t converter = iconv_open("UTF-8", "CP737");
    if (converter == reinterpret_cast<iconv_t>(-1)) return "<no converter>";
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* in_ptr = in;
    char* out_ptr = out;
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    const std::size_t done = iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1)) return "<not converted>";
    return std::string(out, sizeof out - out_left);
}

TEST(Cp737Glyphs, AgreeWithTheCLibraryOnEveryPrintableByte) {
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F) continue;  // drawn as the PC's glyph, below
        EXPECT_EQ(utf8(cp737_glyph(static_cast<std::uint8_t>(byte))),
                  iconv_utf8(static_cast<unsigned char>(byte)))
            << "byte " << std::hex << byte;
    }
}

TEST(Cp737Glyphs, ControlBytesShowThePcGlyphs) {
    const std::string pc_glyphs = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
    std::string drawn;
    for (int byte = 0x00; byte < 0x20; ++byte) drawn += utf8(cp737_glyph(static_cast<std::uint8_t>(byte)));
    EXPECT_EQ(drawn, pc_glyphs);
    EXPECT_EQ(utf8(cp737_glyph(0x7F)), "⌂");
}

TEST(Cp737Glyphs, SampleOfGreekAndBoxDrawing) {
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0x80, "Α"}, {0x8C, "Ν"}, {0x98, "α"}, {0xA4, "ν"},      {0xAA, "ς"}, {0xE0, "ω"},
        {0xEA, "Ά"}, {0xB3, "│"}, {0xBA, "║"}, {0xBB, "╗"},      {0xBC, "╝"}, {0xC8, "╚"},
        {0xC9, "╔"}, {0xCD, "═"}, {0xDB, "█"}, {0xFF, "\u00A0"},
    };
    for (const auto& [byte, glyph] : cases)
        EXPECT_EQ(utf8(cp737_glyph(byte)), glyph) << std::hex << int{byte};
}

TEST(Cp737Reverse, EveryGlyphLeadsBackToItsByte) {
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        EXPECT_EQ(cp737_byte(cp737_glyph(static_cast<std::uint8_t>(byte))), byte) << std::hex << byte;
    }
}

TEST(Cp737Reverse, TypedCharacters) {
    EXPECT_EQ(cp737_byte(U'α'), 0x98);
    EXPECT_EQ(cp737_byte(U'Ν'), 0x8C);
    EXPECT_EQ(cp737_byte(U'ώ'), 0xE9);
    EXPECT_EQ(cp737_byte(U'a'), 'a');
    EXPECT_EQ(cp737_byte(U'N'), 'N');  // the Latin letter, not the Greek one
    EXPECT_EQ(cp737_byte(U'~'), '~');
    EXPECT_EQ(cp737_byte(U' '), ' ');
    for (char32_t missing : {U'é', U'€', U'ß', U'\u0100', U'\U0001F600'}) {
        EXPECT_EQ(cp737_byte(missing), std::nullopt) << static_cast<unsigned>(missing);
    }
}

TEST(Cp737Fallback, EveryByteHasAPrintableLookAlike) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const FallbackGlyph glyph = fallback_glyph(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(glyph.ascii >= 0x20 && glyph.ascii < 0x7F) << std::hex << byte;
        if (byte >= 0x20 && byte < 0x7F) {
            EXPECT_EQ(glyph.ascii, byte);
        }
    }
}

TEST(Cp737Fallback, GreekBecomesTheLettersOfTheGreekKeyboard) {
    const char* greek_bytes =
        "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x91\x92\x93\x94\x95\x96\x97"
        "\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF\xE0"
        "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF4\xF5";
    std::string latin;
    for (const char* p = greek_bytes; *p; ++p) latin += fallback_glyph(static_cast<std::uint8_t>(*p)).ascii;
    EXPECT_EQ(latin,
              "ABGDEZHUIKLMNJOPRSTYFXCV"
              "abgdezhuiklmnjoprswtyfxcv"
              "aehiioyyvAEHIOYVIY");
}

TEST(Cp737Fallback, BoxDrawingUsesTheLinePieceJoiningTheSameSides) {
    const std::pair<std::uint8_t, char> cases[] = {
        {0xC9, 'l'}, {0xDA, 'l'}, {0xBB, 'k'}, {0xBF, 'k'}, {0xC8, 'm'}, {0xC0, 'm'}, {0xBC, 'j'},
        {0xD9, 'j'}, {0xCD, 'q'}, {0xC4, 'q'}, {0xBA, 'x'}, {0xB3, 'x'}, {0xCC, 't'}, {0xB9, 'u'},
        {0xCB, 'w'}, {0xCA, 'v'}, {0xCE, 'n'}, {0xD8, 'n'}, {0xDB, '0'},
    };
    for (const auto& [byte, acs] : cases) EXPECT_EQ(fallback_glyph(byte).acs, acs) << std::hex << int{byte};
    for (int byte = 0xB3; byte <= 0xDA; ++byte) {
        const FallbackGlyph glyph = fallback_glyph(static_cast<std::uint8_t>(byte));
        EXPECT_NE(glyph.acs, 0) << std::hex << byte;
        EXPECT_NE(std::strchr("+-=|", glyph.ascii), nullptr) << std::hex << byte;
    }
    EXPECT_EQ(fallback_glyph('q').acs, 0);  // plain letters stay letters
    EXPECT_EQ(fallback_glyph(0x98).acs, 0);
}

TEST(Utf8, EncodesEveryLength) {
    EXPECT_EQ(utf8(U'A'), "A");
    EXPECT_EQ(utf8(U'α'), "\xCE\xB1");
    EXPECT_EQ(utf8(U'═'), "\xE2\x95\x90");
    EXPECT_EQ(utf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace morvelis::terminal
