// The terminal's keyboard input: arbitrary bytes (UTF-8, broken UTF-8, escape sequences,
// control bytes) read by ncurses from a pipe as the game reads its terminal, each result
// of get_wch turned into a keystroke by decode_key; and decode_key alone on arbitrary
// get_wch results, with the filter of unknown escape sequences between them as the
// terminal platform has it. Every keystroke must be a code page 737 byte with no scan code, or an
// extended key (byte 0) with a scan code the PC keyboard has; a resize is never a key;
// a character decoded to a printable byte is the character that byte is drawn as.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/terminal/cp737.hpp"
#include "console/terminal/curses_wide.hpp"
#include "console/terminal/key_decoder.hpp"

namespace {

using morvelis::Key;
using morvelis::terminal::TerminalInput;
using morvelis::terminal::decode_key;

[[noreturn]] void fault(const char* what, TerminalInput input) {
    std::fprintf(stderr, "key decoder: %s (function key %d, code 0x%X)\n", what, input.function_key ? 1 : 0,
                 static_cast<unsigned>(input.code));
    std::abort();
}

bool known_scan_code(std::uint8_t scan) {
    namespace s = morvelis::terminal::scan;
    for (const std::uint8_t known : {s::up, s::down, s::left, s::right, s::home, s::end, s::page_up, s::page_down,
                                     s::insert, s::del, s::keypad_centre, s::shift_tab, s::f11, s::f12,
                                     s::shift_f11, s::shift_f12, s::ctrl_2}) {
        if (scan == known) return true;
    }
    return (scan >= s::f1 && scan < s::f1 + 10) || (scan >= s::shift_f1 && scan < s::shift_f1 + 10);
}

void check(TerminalInput input) {
    const std::optional<Key> key = decode_key(input);
    if (input.function_key && input.code == KEY_RESIZE && key) fault("a resize became a key", input);
    if (!key) return;
    if (key->ch != 0 && key->scan != 0) fault("a byte key with a scan code", input);
    if (key->ch == 0 && !known_scan_code(key->scan)) fault("an extended key with an unknown scan code", input);
    if (!input.function_key && key->ch >= 0x20 && key->ch != 0x7F &&
        morvelis::terminal::cp737_glyph(key->ch) != static_cast<char32_t>(input.code)) {
        fault("a character became a byte drawn as another character", input);
    }
}

// Two terminals of different kinds reading from one pipe, as the game reads standard
// input: keypad on, no waiting; the escape delay is short, as every byte of an input is in
// the pipe before the first read.
struct PipeTerminals {
    int write_end = -1;
    int read_end = -1;
    // MORVELIS_FUZZ_TRACE=1 lists what each terminal read, to see a case by eye.
    const bool trace = std::getenv("MORVELIS_FUZZ_TRACE") != nullptr;
    SCREEN* screens[2] = {nullptr, nullptr};

    PipeTerminals() {
        std::setlocale(LC_ALL, "C.UTF-8");
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        write_end = fds[1];
        read_end = fds[0];
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        FILE* in = ::fdopen(fds[0], "r");
        FILE* out = std::fopen("/dev/null", "w");
        set_escdelay(1);
        const char* types[2] = {"xterm-256color", "linux"};
        for (int i = 0; i < 2; ++i) {
            screens[i] = newterm(types[i], out, in);
            if (screens[i] == nullptr) {
                std::fprintf(stderr, "key decoder: no terminal description for %s\n", types[i]);
                std::abort();
            }
            set_term(screens[i]);
            set_escdelay(1);
            keypad(stdscr, TRUE);
            meta(stdscr, TRUE);
            noecho();
            nonl();
            wtimeout(stdscr, 0);
        }
    }

    void read_all(const std::uint8_t* data, std::size_t size) {
        for (SCREEN* screen : screens) {
            set_term(screen);
            morvelis::terminal::EscapeSequenceFilter filter;
            if (::write(write_end, data, size) != static_cast<ssize_t>(size)) std::abort();
            for (int reads = 0;; ++reads) {
                wint_t code = 0;
                const int kind = wget_wch(stdscr, &code);
                if (kind == ERR) {
                    // Curses gives up at a broken character; the game reads on while
                    // bytes are waiting, as it does after the next poll().
                    int waiting = 0;
                    if (::ioctl(read_end, FIONREAD, &waiting) == 0 && waiting > 0) continue;
                    break;
                }
                if (reads > 4 * static_cast<int>(size) + 16) {
                    std::fprintf(stderr, "key decoder: get_wch goes on giving input (%d, 0x%X)\n", kind,
                                 static_cast<unsigned>(code));
                    std::abort();
                }
                const TerminalInput read{kind == KEY_CODE_YES, static_cast<std::uint32_t>(code)};
                check(read);
                for (const TerminalInput input : filter.take(read)) {
                    check(input);
                    if (!trace) continue;
                    const auto key = decode_key(input);
                    std::fprintf(stderr, "%s %s 0x%X -> %s %02X %02X\n", screen == screens[0] ? "xterm" : "linux",
                                 input.function_key ? "key" : "char", static_cast<unsigned>(input.code),
                                 key ? "key" : "none", key ? key->ch : 0, key ? key->scan : 0);
                }
            }
            if (const auto input = filter.end_of_read()) check(*input);
            // Bytes curses holds back (a character cut short) do not carry over.
            flushinp();
        }
    }
};

std::vector<TerminalInput> through_filter(const std::vector<TerminalInput>& inputs) {
    morvelis::terminal::EscapeSequenceFilter filter;
    std::vector<TerminalInput> out;
    for (const TerminalInput input : inputs) {
        for (const TerminalInput passed : filter.take(input)) out.push_back(passed);
    }
    if (const auto input = filter.end_of_read()) out.push_back(*input);
    return out;
}

bool same_inputs(const std::vector<TerminalInput>& a, const std::vector<TerminalInput>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].function_key != b[i].function_key || a[i].code != b[i].code) return false;
    }
    return true;
}

// The filter passes nothing it was not given, and an unknown key's sequence put
// anywhere into input free of Esc changes nothing of what passes.
void check_filter(const std::uint8_t* data, std::size_t size) {
    std::vector<TerminalInput> inputs;
    for (std::size_t i = 0; i + 5 <= size; i += 5) {
        std::uint32_t code;
        std::memcpy(&code, data + i + 1, sizeof code);
        inputs.push_back({(data[i] & 1) != 0, code % 0x110000});
    }
    const auto out = through_filter(inputs);
    if (out.size() > inputs.size()) fault("the filter passed more than it was given", {});
    std::vector<TerminalInput> plain;
    for (const TerminalInput input : inputs) {
        if (input.function_key || input.code != 0x1B) plain.push_back(input);
    }
    if (!same_inputs(through_filter(plain), plain)) fault("the filter changed input free of Esc", {});
    if (plain.empty()) return;
    std::vector<TerminalInput> with_sequence = plain;
    const std::size_t at = data[0] % (plain.size() + 1);
    const std::vector<TerminalInput> sequence = {
        {false, 0x1B}, {false, '['}, {false, '0' + data[size - 1] % 10u}, {false, ';'}, {false, '7'}, {false, '~'}};
    with_sequence.insert(with_sequence.begin() + static_cast<std::ptrdiff_t>(at), sequence.begin(), sequence.end());
    if (!same_inputs(through_filter(with_sequence), plain)) fault("an unknown key's sequence came through", {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PipeTerminals terminals;
    // The pipe holds 64 KiB; a longer input would block the write.
    if (size > 16384) return 0;
    terminals.read_all(data, size);

    // decode_key alone, on records of a flag byte and a 32-bit code.
    for (std::size_t i = 0; i + 5 <= size; i += 5) {
        std::uint32_t code;
        std::memcpy(&code, data + i + 1, sizeof code);
        check({(data[i] & 1) != 0, code});
        check({true, static_cast<std::uint32_t>(KEY_MIN) + data[i]});
        check({false, data[i]});
    }
    check({true, static_cast<std::uint32_t>(KEY_RESIZE)});
    check_filter(data, size);
    return 0;
}
