// SPDX-License-Identifier: MIT
// The terminal's keyboard input: arbitrary bytes (UTF-8, broken UTF-8, escape
// sequences, reports, control bytes) turned into keystrokes by the sequence decoder as
// the terminal platform has it, with the keys of the xterm-256color and the linux
// descriptions; and decode_key alone on arbitrary characters. Every keystroke must be a
// code page 737 byte with no scan code, or an extended key (byte 0) with a scan code
// the PC keyboard has; a character decoded to a printable byte is the character that
// byte is drawn as; a report (mouse, focus, paste marks, OSC, DCS, APC, PM and SOS
// strings) or an unknown key's sequence put anywhere into ASCII input free of Esc
// changes none of its keys; and input read in two parts, within the lone Esc's delay
// of each other, gives the keys it gives in one read, wherever it is split.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/cp737.hpp"
#include "terminal/described_keys.hpp"
#include "terminal/key_sequences.hpp"

#include <term.h>

namespace {

using morvelis::Key;
using morvelis::MonoTime;
using morvelis::terminal::decode_key;
using morvelis::terminal::KeySequenceDecoder;
using morvelis::terminal::TerminalInput;

[[noreturn]] void fault(const char* what, TerminalInput input) {
    std::fprintf(stderr, "key decoder: %s (code 0x%X)\n", what, static_cast<unsigned>(input.code));
    std::abort();
}

bool known_scan_code(std::uint8_t scan) {
    namespace s = morvelis::scan;
    for (const std::uint8_t known : {
             s::up,
             s::down,
             s::left,
             s::right,
             s::home,
             s::end,
             s::page_up,
             s::page_down,
             s::insert,
             s::del,
             s::keypad_centre,
             s::shift_tab,
             s::ctrl_2,
             s::f11,
             s::f12,
             s::shift_f11,
             s::shift_f12,
             s::ctrl_f11,
             s::ctrl_f12,
             s::alt_f11,
             s::alt_f12,
             s::ctrl_up,
             s::ctrl_down,
             s::ctrl_left,
             s::ctrl_right,
             s::ctrl_home,
             s::ctrl_end,
             s::ctrl_page_up,
             s::ctrl_page_down,
             s::ctrl_insert,
             s::ctrl_del,
             s::alt_up,
             s::alt_down,
             s::alt_left,
             s::alt_right,
             s::alt_home,
             s::alt_end,
             s::alt_page_up,
             s::alt_page_down,
             s::alt_insert,
             s::alt_del,
         }) {
        if (scan == known) return true;
    }
    // F1-F10 plain and with Shift, Ctrl and Alt; the Alt combinations of the three rows
    // of letters, of the digits, "-" and "=".
    for (const auto& [first, last] : {std::pair<int, int>{s::f1, s::alt_f1 + 9}, std::pair{0x10, 0x19},
                                      std::pair{0x1E, 0x26}, std::pair{0x2C, 0x32}, std::pair{0x78, 0x83}}) {
        if (scan >= first && scan <= last) return true;
    }
    return false;
}

void check_key(Key key, TerminalInput input) {
    if (key.ch != 0 && key.scan != 0) fault("a byte key with a scan code", input);
    if (key.ch == 0 && !known_scan_code(key.scan)) fault("an extended key with an unknown scan code", input);
}

void check(TerminalInput input) {
    const std::optional<Key> key = decode_key(input);
    if (!key) return;
    check_key(*key, input);
    if (key->ch >= 0x20 && key->ch != 0x7F &&
        morvelis::terminal::cp737_glyph(key->ch) != static_cast<char32_t>(input.code)) {
        fault("a character became a byte drawn as another character", input);
    }
}

// The keys of two terminal descriptions of different kinds, read once.
std::vector<morvelis::terminal::DescribedKey> keys_of(const char* term) {
    int error = 0;
    if (setupterm(term, -1, &error) != 0) {
        std::fprintf(stderr, "key decoder: no terminal description for %s\n", term);
        std::abort();
    }
    auto keys = morvelis::terminal::described_keys();
    del_curterm(cur_term);
    return keys;
}

const std::vector<morvelis::terminal::DescribedKey>& described(int kind) {
    static const std::vector<morvelis::terminal::DescribedKey> xterm = keys_of("xterm-256color");
    static const std::vector<morvelis::terminal::DescribedKey> linux_console = keys_of("linux");
    return kind == 0 ? xterm : linux_console;
}

// The keys of `inputs` in reads that end after each of `read_ends` (offsets into
// `inputs`), 2 ms apart, then the last; and of a held sequence given up at the end.
std::vector<Key> through_decoder(int kind, const std::vector<TerminalInput>& inputs,
                                 const std::vector<std::size_t>& read_ends = {}) {
    KeySequenceDecoder decoder;
    decoder.set_described_keys(described(kind));
    std::vector<Key> out;
    MonoTime now{};
    std::size_t next_end = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        for (const Key key : decoder.take(inputs[i], now)) out.push_back(key);
        if (next_end < read_ends.size() && read_ends[next_end] == i + 1) {
            ++next_end;
            now += std::chrono::milliseconds{2};
        }
    }
    for (const Key key : decoder.expire(now + morvelis::terminal::sequence_patience)) out.push_back(key);
    return out;
}

std::vector<TerminalInput> characters(std::string_view text) {
    std::vector<TerminalInput> out;
    for (const char c : text) out.push_back({static_cast<unsigned char>(c)});
    return out;
}

// A report, or the sequence of a key the PC lacks, as a terminal sends it; `a` and `b`
// vary its parameters.
std::vector<TerminalInput> report(std::uint8_t kind, std::uint8_t a, std::uint8_t b) {
    const std::string n = std::to_string(a);
    const std::string m = std::to_string(b);
    switch (kind % 12) {
        case 0: return characters("\x1b[" + n + ";" + std::to_string(9 + b % 8) + "~");  // with Meta
        case 1: return characters("\x1b[<" + n + ";" + m + ";5" + (b & 1 ? "M" : "m"));
        case 2: {
            // X10 mouse: button, column and row as raw bytes of 32 and more.
            auto out = characters("\x1b[M");
            for (const unsigned c : {32u + a % 4, 33u + a, 33u + b}) out.push_back({c & 0xFFu});
            return out;
        }
        case 3: return characters(a & 1 ? "\x1b[I" : "\x1b[O");
        case 4: return characters(a & 1 ? "\x1b[200~" : "\x1b[201~");
        case 5: return characters("\x1b]0;" + n + "\r" + m + "\x07");
        case 6: return characters("\x1b]11;rgb:" + n + "/" + m + "\x1b\\");
        case 7: {
            return characters("\x1b]2;" + n + "\xC2\x9C");  // ST as one character
        }
        case 8: return characters("\x1bP" + n + "$r" + m + "m\x1b\\");
        case 9: return characters("\x1b_G" + n + ";" + m + "\x1b\\");
        case 10: return characters("\x1b^" + n + "\x07");
        default: return characters("\x1bX" + n + m + "\x1b\\");
    }
}

// The decoder gives no more keys than it was given input, and the same keys when the
// input is read in two parts 2 ms apart, split anywhere; ASCII input free of Esc is
// decoded as decode_key decodes each of its parts; a report or an unknown key's
// sequence put anywhere into it changes nothing of its keys.
void check_decoder(int kind, const std::uint8_t* data, std::size_t size) {
    std::vector<TerminalInput> inputs;
    for (std::size_t i = 0; i < size; ++i) inputs.push_back({data[i]});
    const auto out = through_decoder(kind, inputs);
    if (out.size() > inputs.size()) fault("the decoder gave more keys than it was given input", {});
    for (const Key key : out) check_key(key, {});
    if (!inputs.empty()) {
        const std::size_t at = 1 + data[size - 1] % inputs.size();
        if (through_decoder(kind, inputs, {at}) != out)
            fault("the decoder gave other keys for input read in two parts", inputs[at - 1]);
    }

    std::vector<TerminalInput> plain;
    std::vector<Key> plain_keys;
    for (const TerminalInput input : inputs) {
        if (input.code == 0x1B || input.code >= 0x80) continue;
        plain.push_back(input);
        if (const auto key = decode_key(input)) plain_keys.push_back(*key);
    }
    if (through_decoder(kind, plain) != plain_keys) fault("the decoder changed input free of Esc", {});
    if (plain.empty() || size < 2) return;
    std::vector<TerminalInput> with_report = plain;
    const std::size_t at = data[0] % (plain.size() + 1);
    const auto inserted = report(data[size - 1], data[size / 2], data[size - 2]);
    with_report.insert(with_report.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(),
                       inserted.end());
    if (through_decoder(kind, with_report) != plain_keys)
        fault("a report or an unknown key's sequence came through", {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    // decode_key alone, on 32-bit characters.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::uint32_t code;
        std::memcpy(&code, data + i, sizeof code);
        check({code});
        check({data[i]});
    }
    for (int kind = 0; kind < 2; ++kind) check_decoder(kind, data, size);
    return 0;
}
