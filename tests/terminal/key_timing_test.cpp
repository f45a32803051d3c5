// SPDX-License-Identifier: MIT
// What the key decoder makes of when bytes arrived: a lone Esc is the Esc key only once
// its delay has passed with nothing after it, so a sequence that a remote link splits
// right after its Esc stays one key or one report, while keys typed apart stay apart;
// and a terminal's answer is dropped whole however long it runs, however it is split.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "key_text.hpp"
#include "terminal/key_sequences.hpp"

namespace morvelis::terminal {
namespace {

using namespace std::chrono_literals;

struct Read {
    std::string bytes;
    MonoTime at;
};

struct TimedCase {
    const char* what;
    std::vector<Read> reads;
    std::string out;  // after the last read and nothing more for a long while
};

TEST(KeyTiming, ALoneEscWaitsItsDelayAndBytesAfterItAreKeysOfTheirOwn) {
    const MonoTime within = lone_escape_delay - 1ms;
    const MonoTime after = lone_escape_delay + 1ms;
    const TimedCase cases[] = {
        {"Esc and 3 in one read: Alt+3",
         {{"\x1b"
           "3",
           0ms}},
         "<7A>"},
        {"Esc, and 3 within the delay: Alt+3", {{"\x1b", 0ms}, {"3", within}}, "<7A>"},
        {"Esc, and 3 after the delay: two keys",
         {{"\x1b", 0ms}, {"3", after}},
         "\x1b"
         "3"},
        {"Esc at the end of a paste, 3 typed later",
         {{std::string(4096, 'x') + "\x1b", 0ms}, {"3", 300ms}},
         std::string(4096, 'x') + "\x1b"
                                  "3"},
        {"an arrow split after its Esc", {{"\x1b", 0ms}, {"[A", 150ms}}, "<48>"},
        {"an arrow whose Esc came too long before: typed", {{"\x1b", 0ms}, {"[A", after}}, "\x1b[A"},
        {"a mouse report split after its Esc", {{"\x1b", 0ms}, {"[<0;10;5M", 100ms}}, ""},
        {"an X10 mouse report split after its Esc", {{"\x1b", 0ms}, {"[M !!", 100ms}}, ""},
        {"the paste's end mark split after its Esc", {{"12\x1b", 0ms}, {"[201~", 100ms}}, "12"},
        {"an OSC answer split after its Esc", {{"\x1b", 0ms}, {"]11;rgb:0/0/0\x07", 120ms}}, ""},
        {"a DCS answer split after its Esc", {{"\x1b", 0ms}, {"P1$r0m\x1b\\", 120ms}}, ""},
        {"Alt+F1 of rxvt split between its Escs", {{"\x1b", 0ms}, {"\x1b[11~", 100ms}}, "<68>"},
        {"Esc Esc alone: two Esc keys", {{"\x1b\x1b", 0ms}}, "\x1b\x1b"},
        {"Esc, Esc after the delay, then 3",
         {{"\x1b", 0ms}, {"\x1b", after}, {"3", 2 * after}},
         "\x1b\x1b"
         "3"},
    };
    for (const TimedCase& c : cases) {
        KeySequenceDecoder decoder;
        std::string out;
        for (const Read& read : c.reads) {
            for (const Key key : decoder.expire(read.at)) out += shown(key);
            out += fed(decoder, read.bytes, read.at);
        }
        out += shown(decoder.expire(c.reads.back().at + 10s));
        EXPECT_EQ(out, c.out) << c.what;
    }
}

TEST(KeyTiming, AHeldEscHasItsDeadline) {
    KeySequenceDecoder decoder;
    EXPECT_EQ(fed(decoder, "a\x1b", 40ms), "a");
    EXPECT_EQ(decoder.deadline(), 40ms + lone_escape_delay);
    EXPECT_EQ(shown(decoder.expire(40ms + lone_escape_delay - 1ms)), "");
    EXPECT_EQ(shown(decoder.expire(40ms + lone_escape_delay)), "\x1b");
    EXPECT_EQ(decoder.deadline(), std::nullopt);
    // The delay is long enough for a relay that holds the rest back 150 ms, and short
    // beside the patience for a begun sequence's rest.
    EXPECT_GT(lone_escape_delay, 150ms);
    EXPECT_LT(lone_escape_delay, sequence_patience);
}

// The parameters of a reply shaped as xterm's answer to a device query, `length` bytes.
std::string reply_parameters(std::size_t length) {
    const std::string pattern = "?64;1;2;6;9;15;16;17;18;21;22;28";
    std::string out;
    while (out.size() < length) out += pattern.substr(1) + ";";
    out = "?" + out;
    out.resize(length);
    if (out.back() == ';') out.back() = '1';
    return out;
}

// Where a reply of `size` bytes is cut in two: everywhere when it is short, else at its
// first and last bytes, around the longest parameters of a key, and every 61st byte.
std::vector<std::size_t> split_points(std::size_t size) {
    std::vector<std::size_t> points;
    for (std::size_t at = 1; at < size; ++at) {
        if (size <= 300 || at <= 40 || at + 3 >= size || at % 61 == 0) points.push_back(at);
    }
    return points;
}

TEST(KeyTiming, RepliesOfAnyLengthAreDroppedWholeWhereverTheyAreSplit) {
    EXPECT_EQ(reply_parameters(32), "?64;1;2;6;9;15;16;17;18;21;22;28");
    for (const std::size_t length : {32u, 33u, 48u, 64u, 65u, 127u, 256u, 1000u, 4096u}) {
        for (const char* final : {"c", "R", "~"}) {
            const std::string read = "a\x1b[" + reply_parameters(length) + final + "z";
            KeySequenceDecoder whole;
            EXPECT_EQ(decoded(whole, read), "az") << length << " bytes, final " << final;
            for (const std::size_t at : split_points(read.size())) {
                KeySequenceDecoder decoder;
                std::string out = fed(decoder, read.substr(0, at), 0ms);
                out += decoded(decoder, read.substr(at), 2ms);
                ASSERT_EQ(out, "az") << length << " bytes, final " << final << ", split after byte " << at;
            }
        }
    }
    // A sequence of any length that a control byte breaks off is dropped, and the byte
    // is typed.
    KeySequenceDecoder decoder;
    EXPECT_EQ(decoded(decoder, "\x1b[" + reply_parameters(500) + "\r1"), "\r1");
}

}  // namespace
}  // namespace morvelis::terminal
