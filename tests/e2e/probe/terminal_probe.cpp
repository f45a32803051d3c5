// SPDX-License-Identifier: MIT
// A small program on the real terminal platform, for the end-to-end tests of the
// terminal itself: it draws a test card (Greek letters, box drawing, the PC's control
// glyphs, the 16 colours, blinking) and shows each keystroke as hex bytes. A few keys
// call on the platform's other services:
//   L  a typed line, shown as hex bytes once Enter ends it
//   P  a pause of one second (keys typed meanwhile are kept)
//   H  the hand-over to volkara.chn in the current folder
//   A  abort(), for the crash handler
//   S  a recursion without end, for the crash handler on a full stack
//   B  text on row 25, which a window of 24 rows cannot show
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/console.hpp"
#include "console/hand_over.hpp"
#include "terminal/terminal_platform.hpp"

namespace {

using morvelis::Console;

std::string hex(const std::string& bytes) {
    std::string out;
    char buffer[4];
    for (unsigned char b : bytes) {
        std::snprintf(buffer, sizeof buffer, " %02X", b);
        out += buffer;
    }
    return out;
}

volatile bool recursing = true;

int overflow_the_stack(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (!recursing) return 0;
    return overflow_the_stack(depth + 1) + frame[0];
}

void show_at(Console& console, int row, const std::string& text) {
    console.locate(row, 1);
    console.print_text(text + std::string(79 - text.size(), ' '));
}

void draw_card(Console& console) {
    console.set_colour(7, 0);
    console.clear_screen();
    console.set_colour(0, 7);
    console.print_text(" terminal probe" + std::string(65, ' '));
    console.set_colour(7, 0);
    console.locate(3, 1);
    console.print_text("greek: \x80\x81\x82\x83\x8C\x97 \x98\x99\x9A\xA4\xAA\xE0 \xE1\xE9\xEA\xF0");
    console.locate(5, 1);
    console.print_text("\xC9\xCD\xCD\xCD\xBB \xDA\xC4\xC2\xC4\xBF \xB0\xB1\xB2\xDB");
    console.locate(6, 1);
    console.print_text("\xBA box \xBA");
    console.locate(7, 1);
    console.print_text("\xC8\xCD\xCD\xCD\xBC \xC0\xC4\xC1\xC4\xD9");
    console.locate(9, 1);
    console.print_text(
        "glyphs: \x01\x02\x03\x04\x05\x06\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x7F");
    console.locate(11, 1);
    console.print_text("colours:");
    for (int colour = 0; colour < 16; ++colour) {
        console.set_colour(colour, colour == 0 ? 7 : 0);
        console.print_text(std::string(1, static_cast<char>(colour < 10 ? '0' + colour : 'A' + colour - 10)));
    }
    console.set_colour(16, 7);
    console.print_text(" blink ");
    console.set_colour(7, 0);
    console.locate(20, 1);
    console.print_text("keys:");
}

void serve(Console& console) {
    draw_card(console);
    for (int count = 1;; ++count) {
        console.block_until_key();
        const std::string key = console.poll_key();
        if (key.empty()) continue;
        show_at(console, 22, "key " + std::to_string(count) + ":" + hex(key));
        if (key == "L") {
            console.locate(23, 1);
            const std::string line = console.read_line("line");
            show_at(console, 24, "line:" + hex(line));
        } else if (key == "P") {
            console.pause(1.0);
            show_at(console, 24, "paused");
        } else if (key == "H") {
            morvelis::hand_over(console, morvelis::companion_file_name);
        } else if (key == "A") {
            std::abort();
        } else if (key == "S") {
            overflow_the_stack(0);
        } else if (key == "B") {
            console.locate(25, 1);
            console.print_text("bottom row");
        }
    }
}

}  // namespace

int main() {
    std::optional<morvelis::terminal::TerminalPlatform> platform;
    try {
        platform.emplace();
    } catch (const morvelis::terminal::TerminalStartError& error) {
        std::fprintf(stderr, "terminal_probe: %s\n", error.what());
        return 2;
    } catch (const morvelis::ProgramEnd& end) {
        return end.exit_status();
    }
    Console console(*platform);
    try {
        serve(console);
    } catch (const morvelis::ProgramEnd& end) {
        platform->finish(console.screen(), end.reason != morvelis::EndReason::hang_up);
        return end.exit_status();
    }
}
