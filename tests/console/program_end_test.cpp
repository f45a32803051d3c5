// SPDX-License-Identifier: MIT
// The orderly end, the error report, and the run that turns every end into an exit status.
#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <regex>
#include <stdexcept>
#include <string>

#include "support/run.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

// Checks how a program stops and what that leaves behind: the report row, the cursor, the last
// frame and the exit status. The console tests pass a call to h.run and read the reason and status
// from the RunResult it returns. The last tests hand a body straight to run_to_end, with a
// RecordedEnds that notes what it is told. A normal return or a stop request gives 0, an error
// report 1, a signal 128 plus its number, and any other standard exception 70.
const std::regex report_line{R"(Error 5  at pgm-ctr: \d+)"};

// The call is stored as a function taking the console, so that each case can run against a console
// made inside the test.
struct BadArgument {
    const char* name;
    std::function<void(Console&)> call;
};
void PrintTo(const BadArgument& c, std::ostream* os) { *os << c.name; }

class BadArguments : public ::testing::TestWithParam<BadArgument> {};

TEST_P(BadArguments, EndWithErrorFiveOnTheNextLine) {
    HeadlessConsole h;
    h.console.set_colour(0, 7);
    h.console.locate(10, 5);
    h.console.print_text("question");
    const RunResult result = h.run([&] { GetParam().call(h.console); });
    // An assertion that stops the test, because the next line reads through program_end, which has
    // to be there.
    ASSERT_TRUE(result.ended_by(EndReason::error_report)) << dump(h.screen());
    EXPECT_EQ(result.program_end->exit_status(), 1);
    EXPECT_EQ(row(h.screen(), 10), "    question");
    // regex_match must match the entire row, so anything left over before or after the report
    // fails the test.
    EXPECT_TRUE(std::regex_match(row(h.screen(), 11), report_line)) << dump(h.screen());
    // The colour was set to inverse before the failure, yet the report appears in the normal
    // attribute.
    EXPECT_EQ(attribute_at(h.screen(), 11, 1), normal_attribute);
}

// Each case takes one value just beyond a limit and keeps the other argument valid, so the error
// can only come from the value in the case's name. Colours 31 and 15 and the corner positions,
// which the next two tests use, are accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArguments,
    ::testing::Values(BadArgument{"colour_32", [](Console& c) { c.set_colour(32, 0); }},
                      BadArgument{"colour_minus_1", [](Console& c) { c.set_colour(-1, 0); }},
                      BadArgument{"background_16", [](Console& c) { c.set_colour(7, 16); }},
                      BadArgument{"row_0", [](Console& c) { c.locate(0, 1); }},
                      BadArgument{"row_26", [](Console& c) { c.locate(26, 1); }},
                      BadArgument{"column_81", [](Console& c) { c.locate(1, 81); }},
                      BadArgument{"column_0", [](Console& c) { c.locate(1, 0); }},
                      BadArgument{"pause_minus_1", [](Console& c) { c.pause(-1); }},
                      BadArgument{"pause_86401", [](Console& c) { c.pause(86'401); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Colours, AttributeFromForegroundAndBackground) {
    const struct {
        int foreground, background;
        std::uint8_t attribute;
    } cases[] = {
        {7, 0, 0x07}, {0, 7, 0x70}, {16, 7, 0xF0}, {7, 8, 0x07}, {31, 15, 0xFF}, {15, 1, 0x1F}, {0, 0, 0x00},
    };
    // The foreground's low four bits go to bits 0 to 3, its 16 to bit 7, and the background's low
    // three bits to bits 4 to 6. So 16 on 7 gives 0x80 + 0x70 = 0xF0, and background 8 loses its
    // only bit, giving 0x07.
    for (const auto& c : cases) {
        HeadlessConsole h;
        h.console.set_colour(c.foreground, c.background);
        EXPECT_EQ(h.screen().attribute(), c.attribute) << c.foreground << " on " << c.background;
    }
}

TEST(Locate, RowTwentyFiveAndTheCornersAreAllowed) {
    HeadlessConsole h;
    for (const auto& [r, c] : {std::pair{25, 1}, std::pair{25, 80}, std::pair{1, 80}, std::pair{1, 1}}) {
        h.console.locate(r, c);
        EXPECT_EQ(h.screen().cursor_row(), r);
        EXPECT_EQ(h.screen().cursor_column(), c);
    }
}

TEST(Fail, LocationIsTheSourceLineOfTheCall) {
    HeadlessConsole h;
    // The + 1 stands for the next line, where fail is called; the two lines must stay adjacent,
    // and the call on one line, or the expected number is wrong.
    const auto line = std::source_location::current().line() + 1;
    const RunResult result = h.run([&] { h.console.fail(53); });
    ASSERT_TRUE(result.ended_by(EndReason::error_report));
    EXPECT_EQ(row(h.screen(), 2), "Error 53  at pgm-ctr: " + std::to_string(line));
}

TEST(Fail, ReportIsNotSwallowedByAPendingBreak) {
    HeadlessConsole h;
    // The break is already waiting when the run starts, and the error must still be the reason the
    // run ends with.
    h.platform.press_break();
    const RunResult result = h.run([&] { h.console.fail(5); });
    EXPECT_TRUE(result.ended_by(EndReason::error_report));
    EXPECT_TRUE(std::regex_match(row(h.screen(), 2), report_line));
}

TEST(Fail, ReportOnTheLastRowScrollsTheWindow) {
    HeadlessConsole h;
    h.console.locate(24, 1);
    h.console.print_text("menu");
    h.run([&] { h.console.fail(5); });
    // The report starts on a new line, which from row 24 means one scroll: "menu" moves up to row
    // 23 and stays readable above the report.
    EXPECT_EQ(row(h.screen(), 23), "menu");
    EXPECT_TRUE(std::regex_match(row(h.screen(), 24), report_line));
}

TEST(EndProgram, RestoresTheCursorFoundAtStartAndPresentsTheLastScreen) {
    HeadlessConsole h;
    h.console.set_cursor_visible(true);
    h.console.print_text("last screen");
    // Taken just before the run, so the check at the end counts only the frames presented while
    // ending: exactly one.
    const int frames = h.platform.frames();
    const RunResult result = h.run([&] { h.console.end_program(); });
    ASSERT_TRUE(result.ended_by(EndReason::stop_request));
    EXPECT_EQ(result.program_end->exit_status(), 0);
    EXPECT_FALSE(h.screen().cursor_visible());
    EXPECT_EQ(row(h.screen(), 1), "last screen");
    EXPECT_EQ(h.platform.frames(), frames + 1);
}

// Every end is turned into an exit status in one place; a signal keeps its number.
TEST(ProgramEnd, ExitStatusFollowsTheShellsConvention) {
    const struct {
        ProgramEnd end;
        int status;
    } cases[] = {
        {{EndReason::stop_request}, 0},
        {{EndReason::error_report}, 1},
        {{EndReason::terminated, SIGTERM}, 128 + 15},
        {{EndReason::terminated, SIGQUIT}, 128 + 3},
        {{EndReason::hang_up}, 128 + 1},
    };
    // The expected numbers are written out, 15 for SIGTERM and 3 for SIGQUIT, to pin the status
    // itself. A hang-up carries no signal number in the table and still gives 129.
    for (const auto& c : cases) {
        EXPECT_EQ(c.end.exit_status(), c.status) << "reason " << static_cast<int>(c.end.reason);
    }
}

// The ends a Platform is told of, in order.
class RecordedEnds final : public RunEnds {
public:
    // Every notification is appended with a closing semicolon, so a second one, or one in the
    // wrong order, changes the string and fails the comparison.
    std::string told;
    void finished() override { told += "finished;"; }
    void ended(const ProgramEnd& end) override { told += "ended " + std::to_string(end.exit_status()) + ";"; }
    void failed(const std::exception& error) override { told += std::string("failed ") + error.what() + ";"; }
};

const ProgramEnd terminated_by_sigterm{EndReason::terminated, SIGTERM};

// Each way out of the program's body: the one end the Platform is told of and the exit
// status, 70 for an exception that is no end of the program.
TEST(RunToEnd, TellsThePlatformOfTheOneEndAndReturnsItsExitStatus) {
    const struct {
        const char* name;
        std::function<void()> body;
        const char* told;
        int status;
    } cases[] = {
        {"returns", [] {}, "finished;", 0},
        {"stop request", [] { throw ProgramEnd{EndReason::stop_request}; }, "ended 0;", 0},
        {"error report", [] { throw ProgramEnd{EndReason::error_report}; }, "ended 1;", 1},
        {"SIGTERM", [] { throw terminated_by_sigterm; }, "ended 143;", 143},
        {"hang-up", [] { throw ProgramEnd{EndReason::hang_up}; }, "ended 129;", 129},
        {"internal error", [] { throw std::runtime_error("no room"); }, "failed no room;", 70},
        {"out of memory", [] { throw std::bad_alloc(); }, "failed std::bad_alloc;", 70},
    };
    for (const auto& c : cases) {
        RecordedEnds ends;
        EXPECT_EQ(run_to_end(c.body, ends), c.status) << c.name;
        EXPECT_EQ(ends.told, c.told) << c.name;
    }
}

TEST(RunToEnd, LeavesAnExceptionOfAnotherKindToTheCaller) {
    // Not derived from std::exception, so it must pass through run_to_end unchanged, and the
    // platform is told nothing.
    struct HandedOver {};
    RecordedEnds ends;
    EXPECT_THROW(run_to_end([] { throw HandedOver{}; }, ends), HandedOver);
    EXPECT_EQ(ends.told, "");
}

}  // namespace
}  // namespace morvelis::testing
