// SPDX-License-Identifier: MIT
#include "support/line_room.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

#include "support/headless_platform.hpp"
#include "support/run.hpp"
#include "support/scenario.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

// The moments of the probe, in virtual seconds; the steps that reach the question come
// before the first.
enum Phase { at_question, typed, erased, typed_again, escaped, answered, phase_count };
constexpr std::array<double, phase_count - 1> phase_starts = {1000, 1100, 1200, 1300, 1400};

constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t escape = 27;

int type_every_control_key(HeadlessPlatform& platform) {
    int keys = 0;
    for (int byte = 0; byte < 32; ++byte) {
        if (byte == backspace || byte == enter || byte == escape) continue;
        platform.press(Key{static_cast<std::uint8_t>(byte), 0});
        ++keys;
    }
    platform.press(Key{127, 0});
    platform.press_extended(scan::f1);
    return keys + 2;
}

int cell_index(int row, int column) { return (row - 1) * screen_columns + column - 1; }
int cursor_index(const Screen& screen) { return cell_index(screen.cursor_row(), screen.cursor_column()); }

// The first cell (in reading order) of `from` to `to` where `a` and `b` differ, as text.
std::string first_difference(const Screen& a, const Screen& b, int from = 0,
                             int to = screen_rows * screen_columns - 1) {
    for (int i = from; i <= to; ++i) {
        const int r = i / screen_columns + 1;
        const int c = i % screen_columns + 1;
        if (a.cell(r, c) != b.cell(r, c)) {
            return "row " + std::to_string(r) + ", column " + std::to_string(c) + ": " +
                   printable(std::string(1, static_cast<char>(a.cell(r, c).ch))) + " became " +
                   printable(std::string(1, static_cast<char>(b.cell(r, c).ch)));
        }
    }
    return "";
}

// The screens the program showed last before each phase began, and at the end.
std::array<std::optional<Screen>, phase_count> play(const std::function<void(Console&)>& program,
                                                    const std::vector<std::string>& steps,
                                                    const std::function<void(HeadlessPlatform&)>& probe) {
    HeadlessPlatform platform;
    Console console{platform};
    double t = 1.0;
    for (const std::string& step : steps) {
        platform.at(t++);
        platform.type(step);
    }
    probe(platform);
    std::array<std::optional<Screen>, phase_count> shown;
    platform.on_present([&shown](const Screen& screen, MonoTime now) {
        const double seconds = std::chrono::duration<double>(now).count();
        std::size_t phase = 0;
        while (phase < phase_starts.size() && seconds >= phase_starts[phase]) ++phase;
        shown[phase] = screen;
    });
    const RunResult result = run_program([&] { program(console); });
    EXPECT_EQ(result.end, RunEnd::idle) << dump(console.screen());
    return shown;
}

}  // namespace

void expect_line_keeps_to_itself(const std::function<void(Console&)>& program,
                                 const std::vector<std::string>& steps, const std::string& answer) {
    const auto answer_at_the_end = [&answer](HeadlessPlatform& platform) {
        platform.at(phase_starts[answered - 1]);
        platform.type(answer + "\r");
    };
    const auto shown = play(program, steps, [&](HeadlessPlatform& platform) {
        platform.at(phase_starts[typed - 1]);
        const int keys = type_every_control_key(platform);
        platform.at(phase_starts[erased - 1]);
        platform.type(std::string(static_cast<std::size_t>(keys), static_cast<char>(backspace)));
        platform.at(phase_starts[typed_again - 1]);
        type_every_control_key(platform);
        platform.at(phase_starts[escaped - 1]);
        platform.type(std::string(1, static_cast<char>(escape)));
        answer_at_the_end(platform);
    });
    const auto answered_alone = play(program, steps, answer_at_the_end);
    for (const auto& screen : shown) ASSERT_TRUE(screen.has_value()) << "a phase showed no screen";
    ASSERT_TRUE(answered_alone[answered].has_value());

    const Screen& question = *shown[at_question];
    const int line_start = cursor_index(question);
    for (const Phase phase : {typed, typed_again}) {
        const Screen& s = *shown[phase];
        SCOPED_TRACE(phase == typed ? "the control keys typed" : "the control keys typed again");
        EXPECT_NE(first_difference(question, s), "") << "the keys were not echoed";
        // Before the line's first cell, and after where its echo ended.
        EXPECT_EQ(first_difference(question, s, 0, line_start - 1), "") << dump(s);
        EXPECT_EQ(first_difference(question, s, cursor_index(s) + 1), "") << dump(s);
    }
    for (const Phase phase : {erased, escaped}) {
        const Screen& s = *shown[phase];
        SCOPED_TRACE(phase == erased ? "erased with Backspace" : "erased with Esc");
        EXPECT_EQ(first_difference(question, s), "") << dump(s);
        EXPECT_EQ(cursor_index(s), line_start);
    }
    EXPECT_EQ(first_difference(*answered_alone[answered], *shown[answered]), "") << "after the answer\n"
                                                                                 << dump(*shown[answered]);
}

}  // namespace morvelis::testing
