// SPDX-License-Identifier: MIT
// read_line on the headless console, fed with the fuzzer's bytes as keys: the item it
// returns is part of the line as edited, never longer than 255 bytes; the cursor stays
// on the screen at every wait, whatever control bytes the line holds; a line begun above
// the last row of the window never reaches it (so it never scrolls the screen), and
// whatever is typed and erased there, every cell before the line (the rows above, the
// prompt and "? ") shows at the end what it showed before.
//
// The first three bytes choose the row and column the prompt starts at and the length
// of the prompt; the rest are keys (fuzz_script.hpp). Lines are read until the keys run
// out, each ended by Enter (byte 13) or by the end of the keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "fuzz_script.hpp"
#include "support/run.hpp"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "line input: %s\n", what);
    std::abort();
}

void check_cursor(const morvelis::Screen& screen) {
    const int row = screen.cursor_row();
    const int column = screen.cursor_column();
    if (row < 1 || row > morvelis::screen_rows || column < 1 || column > morvelis::screen_columns) {
        fault("the cursor left the screen");
    }
    if (screen.wrap_pending() && (row != morvelis::window_rows || column != 1))
        fault("wrap pending off row 24");
}

// The line as the editing keys leave it: Backspace and the left arrow drop the last
// byte, Esc drops all, Enter ends it, any other key adds its byte while there is room.
// `room` is the room on the screen of a line begun above row 24, which ends before the
// last cell of row 23; the model follows the line exactly while no byte meets that end
// and every byte takes one cell (the bell, tab, line ends, cursor keys and clear take
// none or several, and may be refused where their echo would leave the room).
struct LineModel {
    std::string line;
    bool ended = false;
    bool exact = true;
    std::size_t room = 255;
    void key(morvelis::Key k) {
        if (k.ch == 13) ended = true;
        else if (k.ch == 8 || (k.ch == 0 && k.scan == 0x4B)) {
            if (!line.empty()) line.pop_back();
        } else if (k.ch == 27) line.clear();
        else if (line.size() < 255) {
            line.push_back(static_cast<char>(k.ch));
            if (line.size() >= room || (k.ch >= 7 && k.ch <= 12) || (k.ch >= 28 && k.ch <= 31)) exact = false;
        }
    }
};

// Where the typed text of a line starts once the prompt and "? " are written from the
// cursor (prompts here hold no control bytes), and the room it has above row 24:
// 255 when it starts on row 24 or lower, where the line may scroll.
std::size_t room_above_last_row(const morvelis::Screen& screen, std::size_t prompt_length, bool& above) {
    above = false;
    if (screen.wrap_pending() || screen.cursor_row() >= morvelis::window_rows) return 255;
    const std::size_t cell = static_cast<std::size_t>((screen.cursor_row() - 1) * morvelis::screen_columns +
                                                      screen.cursor_column() - 1) +
                             prompt_length + 2;
    const std::size_t row = cell / morvelis::screen_columns + 1;
    const std::size_t column = cell % morvelis::screen_columns + 1;
    if (row >= static_cast<std::size_t>(morvelis::window_rows)) return 255;
    above = true;
    return (morvelis::screen_columns - column) + (morvelis::window_rows - 1 - row) * morvelis::screen_columns;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    morvelis::testing::HeadlessConsole h;
    const int row = 1 + data[0] % morvelis::screen_rows;
    const int column = 1 + data[1] % morvelis::screen_columns;
    const std::string prompt(data[2] % 100, 'p');
    const auto events = morvelis::fuzz::parse_script(data + 3, size - 3);
    morvelis::fuzz::script_keys(h.platform, events);
    // The keys the console will see, in order, for the model (breaks and pauses aside).
    std::deque<morvelis::Key> keys;
    for (const auto& event : events) {
        if (event.kind == morvelis::fuzz::ScriptEvent::Kind::key) keys.push_back(event.key);
    }
    // The console keeps at most 4096 keys waiting; the model does not follow a longer flood.
    if (keys.size() > 4000) return 0;

    bool typing_above = false;  // within a line begun above row 24
    h.platform.on_present([&typing_above](const morvelis::Screen& screen, morvelis::MonoTime) {
        check_cursor(screen);
        if (typing_above && screen.cursor_row() >= morvelis::window_rows)
            fault("a line begun above row 24 reached it");
    });
    const bool cursor_was_visible = (data[0] & 0x80) != 0;
    h.console.set_cursor_visible(cursor_was_visible);
    h.console.locate(row, column);

    LineModel model;
    bool first = true;
    const auto result = h.run([&] {
        for (;;) {
            const std::string_view this_prompt = first ? std::string_view(prompt) : std::string_view();
            bool above = false;
            const std::size_t room = room_above_last_row(h.screen(), this_prompt.size(), above);
            typing_above = above;
            // Every cell before the line, as it should show once the line is read: as now
            // up to the cursor, then the prompt and "? ".
            const morvelis::Screen before = h.screen();
            const int prompt_start = (before.cursor_row() - 1) * morvelis::screen_columns +
                                     before.cursor_column() - 1;
            const std::string prompted = std::string(this_prompt) + "? ";
            const std::string item = h.console.read_line(this_prompt);
            typing_above = false;
            first = false;
            // Replay the keys of this line on the model.
            model = LineModel{};
            model.room = room;
            while (!model.ended) {
                if (keys.empty()) fault("read_line returned before Enter");
                model.key(keys.front());
                keys.pop_front();
            }
            if (item.size() > 255) fault("an item longer than 255 bytes");
            if (model.exact && model.line.find(item) == std::string::npos)
                fault("the item is not part of the line");
            // Nothing a line begun above row 24 takes in or erases moves, clears or
            // overwrites what stands before it: it keeps to its own room.
            if (above) {
                const int line_start = prompt_start + static_cast<int>(prompted.size());
                for (int cell = 0; cell < line_start; ++cell) {
                    const int r = cell / morvelis::screen_columns + 1;
                    const int c = cell % morvelis::screen_columns + 1;
                    const auto shown = h.screen().cell(r, c).ch;
                    const auto meant = cell < prompt_start
                                           ? before.cell(r, c).ch
                                           : static_cast<std::uint8_t>(
                                                 prompted[static_cast<std::size_t>(cell - prompt_start)]);
                    if (shown != meant) fault("a cell before the line changed");
                }
            }
            // A quoted item ends at the next quote; any other at the first comma.
            std::string_view rest(model.line);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\n'))
                rest.remove_prefix(1);
            const bool quoted = !rest.empty() && rest.front() == '"';
            if (model.exact && quoted && item.find('"') != std::string::npos)
                fault("a quoted item holds a quote");
            if (model.exact && !quoted && item.find(',') != std::string::npos)
                fault("an unquoted item holds a comma");
            if (h.screen().cursor_visible() != cursor_was_visible)
                fault("the cursor's visibility was not restored");
            check_cursor(h.screen());
        }
    });
    // A break ends the program at once during a line input; otherwise the keys ran out.
    if (result.end != morvelis::testing::RunEnd::idle &&
        !result.ended_by(morvelis::EndReason::stop_request)) {
        fault("read_line ended in an unexpected way");
    }
    return 0;
}
