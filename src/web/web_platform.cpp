// SPDX-License-Identifier: MIT
// The program's side of the page: each call is one function of the page's script
// (globalThis.morvelisPage). The waits are asynchronous functions of the script; the
// program is suspended in them and resumed when their promise settles.
#include "web/web_platform.hpp"

#include <cmath>
#include <string_view>

#include <emscripten.h>

namespace morvelis::web {
namespace {

// clang-format off
EM_JS(void, page_start, (), { morvelisPage.start(); });
EM_JS(double, page_now, (), { return morvelisPage.now(); });
EM_JS(int, page_time_of_day, (), { return morvelisPage.timeOfDay(); });
EM_JS(void, page_present, (const std::uint8_t* cells, int length, int row, int column, int visible), {
    morvelisPage.present(HEAPU8.subarray(cells, cells + length), row, column, visible !== 0);
});
EM_JS(int, page_take_key, (), { return morvelisPage.takeKey(); });
EM_JS(int, page_take_break, (), { return morvelisPage.takeBreak() ? 1 : 0; });
EM_ASYNC_JS(void, page_wait_input, (double timeout_ms), { await morvelisPage.waitInput(timeout_ms); });
EM_ASYNC_JS(void, page_sleep, (double ms), { await morvelisPage.sleep(ms); });
EM_JS(void, page_tone, (double start_ms, double length_ms), { morvelisPage.tone(start_ms, length_ms); });
// Texts go as bytes and a length, decoded by the page: the runtime's own UTF8ToString is
// not in every emscripten's output unless asked for by a setting of that version.
EM_ASYNC_JS(int, page_hand_over, (const char* file_name, int length), {
    return await morvelisPage.handOver(new TextDecoder().decode(HEAPU8.slice(file_name, file_name + length)));
});
EM_JS(void, page_exited, (int how, const char* detail, int length), {
    morvelisPage.exited(how, new TextDecoder().decode(HEAPU8.slice(detail, detail + length)));
});
// clang-format on

void exited(int how, std::string_view detail) {
    page_exited(how, detail.data(), static_cast<int>(detail.size()));
}

// How the page's handOver() answered.
constexpr int hand_over_missing = 0;
constexpr int hand_over_loaded = 1;

// How the program ended, for the page's exited().
constexpr int exited_ended = 0;
constexpr int exited_handed_over = 1;
constexpr int exited_failed = 2;

constexpr double nanoseconds_per_millisecond = 1e6;

double milliseconds(MonoTime t) { return static_cast<double>(t.count()) / nanoseconds_per_millisecond; }

}  // namespace

WebPlatform::WebPlatform() { page_start(); }

void WebPlatform::finish_ended(const Screen& last_screen) {
    present(last_screen);
    exited(exited_ended, "");
}

void WebPlatform::finish_handed_over() { exited(exited_handed_over, ""); }

void WebPlatform::finish_failed(const Screen& last_screen, const char* what) {
    present(last_screen);
    exited(exited_failed, what);
}

void WebPlatform::present(const Screen& screen) {
    if (presented_ && screen.revision() == presented_revision_) return;
    std::size_t i = 0;
    for (int row = 1; row <= screen_rows; ++row) {
        for (int column = 1; column <= screen_columns; ++column) {
            const Cell& cell = screen.cell(row, column);
            cells_[i++] = cell.ch;
            cells_[i++] = cell.attribute;
        }
    }
    page_present(cells_.data(), static_cast<int>(cells_.size()), screen.cursor_row(), screen.cursor_column(),
                 screen.cursor_visible() ? 1 : 0);
    presented_revision_ = screen.revision();
    presented_ = true;
}

std::optional<Key> WebPlatform::take_key() {
    const int key = page_take_key();
    if (key < 0) return std::nullopt;
    return Key{static_cast<std::uint8_t>(key & 0xFF), static_cast<std::uint8_t>(key >> 8)};
}

bool WebPlatform::take_break() { return page_take_break() != 0; }

void WebPlatform::wait_input(std::optional<MonoTime> deadline) {
    double timeout_ms = -1;  // none: only a key or a break resumes the wait
    if (deadline) {
        const MonoTime left = *deadline - now();
        if (left <= MonoTime{0}) return;
        timeout_ms = std::ceil(milliseconds(left));
    }
    page_wait_input(timeout_ms);
}

void WebPlatform::sleep_until(MonoTime deadline) {
    const MonoTime left = deadline - now();
    if (left <= MonoTime{0}) return;
    page_sleep(std::ceil(milliseconds(left)));
}

MonoTime WebPlatform::now() { return MonoTime{std::llround(page_now() * nanoseconds_per_millisecond)}; }

ClockTime WebPlatform::time_of_day() {
    const int hundredths = page_time_of_day();
    return ClockTime{hundredths / 360'000, hundredths / 6'000 % 60, hundredths / 100 % 60, hundredths % 100};
}

// The page plays every tone itself (play_tone); its bell would sound each twice.
void WebPlatform::ring_bell() {}

void WebPlatform::play_tone(MonoTime start, MonoTime length) {
    page_tone(milliseconds(start), milliseconds(length));
}

HandOverFailure WebPlatform::replace_process(const std::string& file_name) {
    const int answer = page_hand_over(file_name.data(), static_cast<int>(file_name.size()));
    if (answer == hand_over_loaded) throw HandedOverInPage{};
    return answer == hand_over_missing ? HandOverFailure::missing : HandOverFailure::not_startable;
}

}  // namespace morvelis::web
