// read_line on the headless console, fed with the fuzzer's bytes as keys: the item it
// returns is part of the line as edited, never longer than 255 bytes, and the cursor
// stays on the screen at every wait, whatever control bytes the line holds.
//
// The first three bytes choose the row and column the prompt starts at and the length
// of the prompt; the rest are keys (fuzz_script.hpp). Lines are read until the keys run
// out, each ended by Enter (byte 13) or by the end of the keys.
#include <cstdint>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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
    if (screen.wrap_pending() && (row != morvelis::window_rows || column != 1)) fault("wrap pending off row 24");
}

// The line as the editing keys leave it: Backspace and the left arrow drop the last
// byte, Esc drops all, Enter ends it, any other key adds its byte while there is room.
struct LineModel {
    std::string line;
    bool ended = false;
    void key(morvelis::Key k) {
        if (k.ch == 13) ended = true;
        else if (k.ch == 8 || (k.ch == 0 && k.scan == 0x4B)) { if (!line.empty()) line.pop_back(); }
        else if (k.ch == 27) line.clear();
        else if (line.size() < 255) line.push_back(static_cast<char>(k.ch));
    }
};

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

    h.platform.on_present([](const morvelis::Screen& screen, morvelis::MonoTime) { check_cursor(screen); });
    const bool cursor_was_visible = (data[0] & 0x80) != 0;
    h.console.set_cursor_visible(cursor_was_visible);
    h.console.locate(row, column);

    LineModel model;
    bool first = true;
    const auto result = h.run([&] {
        for (;;) {
            const std::string item = h.console.read_line(first ? std::string_view(prompt) : std::string_view());
            first = false;
            // Replay the keys of this line on the model.
            model = LineModel{};
            while (!model.ended) {
                if (keys.empty()) fault("read_line returned before Enter");
                model.key(keys.front());
                keys.pop_front();
            }
            if (item.size() > 255) fault("an item longer than 255 bytes");
            if (model.line.find(item) == std::string::npos) fault("the item is not part of the line");
            std::string_view rest(model.line);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\n')) rest.remove_prefix(1);
            if (!rest.empty() && rest.front() == '"') {
                if (item.find('"') != std::string::npos) fault("a quoted item holds a quote");
            } else if (item.find(',') != std::string::npos) {
                fault("an unquoted item holds a comma");
            }
            if (h.screen().cursor_visible() != cursor_was_visible) fault("the cursor's visibility was not restored");
            check_cursor(h.screen());
        }
    });
    // A break ends the program at once during a line input; otherwise the keys ran out.
    if (result.end != morvelis::testing::RunEnd::idle && !result.ended_by(morvelis::EndReason::stop_request)) {
        fault("read_line ended in an unexpected way");
    }
    return 0;
}
