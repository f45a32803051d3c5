// SPDX-License-Identifier: MIT
// The keys of real terminal descriptions, as terminfo gives their strings: each is one
// keystroke, the one its capability names, but where the decoder's own tables read the
// sequence otherwise, on purpose.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "descriptions.hpp"
#include "key_text.hpp"
#include "terminal/described_keys.hpp"
#include "terminal/key_sequences.hpp"

namespace morvelis::terminal {
namespace {

using namespace std::chrono_literals;

// Sequences whose key is not the one a description's capability names:
// - the keypad in application mode types what its keys show, where vt100 calls its
//   keys F5-F10 (kf5=\EOt) and putty its corners Home and PgUp (ka1=\EOq);
// - rxvt, and the terminals that number their keys as it does, send Shift+F1 and
//   Shift+F2 as F11 and F12 and number Shift+F3 to Shift+F10 on from 25, where the
//   descriptions count them as F13 onwards; their Shift+F11 and Shift+F12 end with $,
//   and what their descriptions count as F23 and F24 is Ctrl+F1 and Ctrl+F2.
const std::map<std::string, std::string>& read_otherwise() {
    static const std::map<std::string, std::string> sequences = [] {
        std::map<std::string, std::string> all;
        const std::string keypad_finals = "pqrstuvwxyMjklmno";
        const std::string keypad_typed = "0123456789\r*++-./";
        for (std::size_t k = 0; k < keypad_finals.size(); ++k)
            all["\x1bO" + std::string(1, keypad_finals[k])] = std::string(1, keypad_typed[k]);
        const int rxvt_numbers[] = {25, 26, 28, 29, 31, 32, 33, 34};
        for (int n = 0; n < 8; ++n) {
            char shown_key[8];
            std::snprintf(shown_key, sizeof shown_key, "<%02X>", 0x56 + n);  // Shift+F3 on
            all["\x1b[" + std::to_string(rxvt_numbers[n]) + "~"] = shown_key;
        }
        all["\x1b[23$"] = "<87>";
        all["\x1b[24$"] = "<88>";
        all["\x1b[11^"] = "<5E>";
        all["\x1b[12^"] = "<5F>";
        return all;
    }();
    return sequences;
}

std::string named_key(const char* capability) {
    for (const KeyCapability& entry : key_capabilities()) {
        if (std::string(entry.name) == capability) return shown(entry.key);
    }
    return "?";
}

class DescribedKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(DescribedKeys, EachIsOneKeystrokeAndTheOneItsCapabilityNames) {
    const std::vector<OfferedKey> offered = offered_keys(GetParam());
    std::vector<DescribedKey> keys;
    for (const OfferedKey& key : offered) {
        for (const KeyCapability& entry : key_capabilities()) {
            if (std::string(entry.name) == key.capability) keys.push_back({key.sequence, entry.key});
        }
    }
    ASSERT_FALSE(keys.empty());
    int tried = 0;
    for (const OfferedKey& key : offered) {
        if (key.sequence.size() < 2 || key.sequence[0] != '\x1b') continue;  // a byte: the line rules' own
        KeySequenceDecoder decoder;
        decoder.set_described_keys(described_keys([&offered](const char* name) {
            for (const OfferedKey& o : offered) {
                if (std::string(o.capability) == name) return o.sequence;
            }
            return std::string();
        }));
        const auto otherwise = read_otherwise().find(key.sequence);
        const std::string expected = (otherwise != read_otherwise().end() ? otherwise->second
                                                                          : named_key(key.capability)) +
                                     "z";
        EXPECT_EQ(decoded(decoder, key.sequence + "z"), expected) << GetParam() << " " << key.capability;
        // Its Esc split off by a slow link: the same.
        KeySequenceDecoder split;
        split.set_described_keys(keys);
        std::string out = fed(split, key.sequence.substr(0, 1), 0ms);
        out += decoded(split, key.sequence.substr(1) + "z", 100ms);
        EXPECT_EQ(out, expected) << GetParam() << " " << key.capability << ", split after its Esc";
        ++tried;
    }
    EXPECT_GT(tried, 0);
}

INSTANTIATE_TEST_SUITE_P(Terminals, DescribedKeys, ::testing::ValuesIn(keyboard_terminals),
                         [](const auto& info) { return test_name_of(info.param); });

}  // namespace
}  // namespace morvelis::terminal
