// SPDX-License-Identifier: MIT
// The ends of the built game that the keyboard and the environment bring about: the
// break key on a terminal that raises no SIGINT, a second Ctrl+C while refused keys
// still beep, refusals to start (hostile, unset and dumb TERM values, too little
// memory) and a companion that cannot be started.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include <unistd.h>

#include "game_stages.hpp"

namespace morvelis::e2e {
namespace {

const std::string menu_line = "         h'1 ENTER gia to prOgramma anAlyshs opoiasdHpote uEshs ? ";
const std::string variant_question = "NA KERDiZEI, PAThSTE 2";

using GameEnds = GameInPane;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(GameEnds, WithoutAControllingTerminalCtrlCIsStillTheBreakKey) {
    // Under setsid the terminal belongs to another session and raises no SIGINT for
    // this process: the break key has to be read as the byte it is.
    ASSERT_TRUE(reach(Stage::line_input,
                      SessionOptions{}.with_command(recording_terminal_settings("setsid -w ./morvelis"))));
    const int pid = program_pid();
    ASSERT_GT(pid, 0);
    session->send_text("12");
    ASSERT_TRUE(wait_shows(menu_line + "12"));
    session->send_keys({"C-c"});
    EXPECT_TRUE(wait_until_gone(pid, 3s)) << "still running after Ctrl+C";
    EXPECT_EQ(wait_for_exit(), 0);
    expect_terminal_restored();
    EXPECT_TRUE(shows(menu_line + "12")) << session->capture();
}

TEST_F(GameEnds, ASecondCtrlCAfterAFloodOfRefusedKeysEndsWithoutWaitingForTheBeeps) {
    ASSERT_TRUE(reach(Stage::line_input));
    session->send_keys({"Enter"});
    ASSERT_TRUE(wait_shows(variant_question));
    const int pid = program_pid();
    ASSERT_GT(pid, 0);
    session->send_text(std::string(60, 'x'));  // 60 beeps: the queue of 32 fills
    std::this_thread::sleep_for(300ms);
    session->send_keys({"C-c"});  // the end waits for the queued beeps...
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(processor_time(pid)) << "ended before the queued beeps were played";
    const auto second = std::chrono::steady_clock::now();
    session->send_keys({"C-c"});  // ...unless asked again
    const auto took = wait_until_gone(pid, 10s);
    ASSERT_TRUE(took) << "still running after the second Ctrl+C";
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - second)
                  .count(),
              1000)
        << "ms from the second Ctrl+C to the end";
    EXPECT_EQ(wait_for_exit(), 0);
    expect_terminal_restored();
}

TEST_F(GameEnds, WithoutAnAlternateScreenTheLastScreenStaysOnceWithTheShellsOutputBelowIt) {
    // The Linux console has no alternate screen: what the game drew is the last screen.
    TmuxSession& pane = start(SessionOptions{}.with_term("linux").with_command(
        recording_terminal_settings("./morvelis; s=$?; echo after the game; (exit $s)")));
    ASSERT_TRUE(wait_shows(title_prompt));
    pane.send_keys({"C-c"});
    pane.send_keys({"x"});
    EXPECT_EQ(wait_for_exit(), 0);
    expect_terminal_restored();
    EXPECT_EQ(row(22), "                " + std::string(title_prompt)) << pane.capture();
    EXPECT_EQ(row(23), "after the game");
    const std::string history = pane.capture_with_history();
    EXPECT_EQ(occurrences(history, std::string(title_prompt)), 1u) << history;
}

struct Refusal {
    const char* name;
    const char* term_setting;  // a shell prefix for the game's command
    const char* message;       // standard error's one line, as the pane shows it
    int status = 2;
};
void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

const Refusal refusals[] = {
    {"HostileTerm", "TERM=\"$(printf 'x\\033]0;pwned\\a\\033[2J')\"",
     "morvelis: the terminal type \"x\\e]0;pwned\\a\\e[2J\" is not known"},
    {"UnsetTerm", "env -u TERM",
     "morvelis: the terminal type is not set (the variable TERM is empty or unset)"},
    {"EmptyTerm", "TERM=", "morvelis: the terminal type is not set (the variable TERM is empty or unset)"},
    {"DumbTerm", "TERM=dumb", "morvelis: the terminal type \"dumb\" cannot place the cursor"},
    {"GlassTerm", "TERM=glasstty", "morvelis: the terminal type \"glasstty\" cannot place the cursor"},
    {"PrintingTerm", "TERM=tty33", "morvelis: the terminal type \"tty33\" cannot place the cursor"},
    // Descriptions that have an alternate screen to enter, but no cursor addressing:
    // nothing of them reaches the terminal (tvi912b+2p's enter string is 440 bytes with
    // its padding).
    {"TwoPagesWithoutCursorAddressing", "TERM=tvi912b+2p",
     "morvelis: the terminal type \"tvi912b+2p\" cannot place the cursor"},
    {"VisualBellWithoutCursorAddressing", "TERM=tvi912b+vb",
     "morvelis: the terminal type \"tvi912b+vb\" cannot place the cursor"},
    // Generic types exist in terminfo, but describe no particular terminal.
    {"GenericUnknown", "TERM=unknown",
     "morvelis: the terminal type \"unknown\" is a generic type, no particular terminal"},
    {"GenericLineMode", "TERM=ibm327x",
     "morvelis: the terminal type \"ibm327x\" is a generic type, no particular terminal"},
    {"AlternateScreenWithoutCursorAddressing",
     "printf 'altonly|an alternate screen without cursor addressing,\\n\\tcols#80, lines#24, "
     "smcup=\\\\E[?1049h, rmcup=\\\\E[?1049l, clear=\\\\E[H\\\\E[2J, el=\\\\E[K,\\n' "
     ">altonly.src && tic -o terminfo altonly.src 2>/dev/null && TERMINFO=terminfo TERM=altonly",
     "morvelis: the terminal type \"altonly\" cannot place the cursor"},
    // Longer than any name terminfo can look up, which it reports as no terminfo at all.
    {"TermTooLong", "TERM=\"$(printf %0600d 0)\"",
     "morvelis: the terminal type is too long (600 characters; at most 512)"},
// Descriptors run out at the terminal's description, the wake-up pipe, the timer.
#if !defined(__SANITIZE_ADDRESS__)
    // (The sanitizers' own checks need two descriptors where the game has one left.)
    {"FourOpenFiles", "prlimit --nofile=4", "morvelis: too many open files (the limit, ulimit -n, is 4)"},
#endif
    {"FiveOpenFiles", "prlimit --nofile=5", "morvelis: too many open files (the limit, ulimit -n, is 5)"},
    // Reading the terminal's description overflows so small a stack, and the smallest
    // ones even the start before it: the crash says so.
    {"StackOf96KB", "ulimit -s 96;", "morvelis: out of stack space (the stack limit, ulimit -s, is 96 KB)",
     128 + SIGSEGV},
    {"StackOf48KB", "ulimit -s 48;", "morvelis: out of stack space (the stack limit, ulimit -s, is 48 KB)",
     128 + SIGSEGV},
    {"StackOf24KB", "ulimit -s 24;", "morvelis: out of stack space (the stack limit, ulimit -s, is 24 KB)",
     128 + SIGSEGV},
#if !defined(__SANITIZE_ADDRESS__)
    // (The sanitizer's own start-up overflows 16 KB first, and says so itself.)
    {"StackOf16KB", "ulimit -s 16;", "morvelis: out of stack space (the stack limit, ulimit -s, is 16 KB)",
     128 + SIGSEGV},
#endif
};

class GameRefusesToStart : public GameInPane, public ::testing::WithParamInterface<Refusal> {};

TEST_P(GameRefusesToStart, WithOneLineOnStandardErrorAndTheTerminalUntouched) {
    const Refusal& refusal = GetParam();
    TmuxSession& pane = start(SessionOptions{}.with_command(recording_terminal_settings(
        std::string("echo before the game; ") + refusal.term_setting + " ./morvelis")));
    EXPECT_EQ(wait_for_exit(), refusal.status);
    EXPECT_TRUE(pane.wait_for(std::string("before the game\n") + refusal.message + "\n")) << pane.capture();
    expect_terminal_restored();
    // Nothing of the value reached the terminal as a control sequence.
    EXPECT_EQ(pane.display("#{pane_title}").find("pwned"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Game, GameRefusesToStart, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Address-space limits from where the C library cannot even be loaded to where the
// game starts: every refusal on the way names the lack of memory. The sanitizers' game
// cannot run under any such limit, so the game here is one built without them (the
// sanitize build makes it). Where the game starts depends on the build, so a coarse
// scan finds that first; then every page from the last limit at which the game was not
// loaded is tried, up to the first at which it starts (which moves by a page or two
// from one run to the next, as the layout of its memory does). The dynamic loader says
// (LD_DEBUG=files) when it hands over to the program: a crash before that is the loader's
// own (Debian 13's dies so at a few limits), before any code of the game has run, and
// counts as not loaded.
TEST_F(GameEnds, TooLittleMemoryAtStartIsReportedAsSuch) {
    const std::string game = MORVELIS_MEMORY_LIMITED_GAME;
    ASSERT_TRUE(std::filesystem::exists(game)) << game;
    const std::string scan =
        "run() { (ulimit -v $1; timeout --foreground 1 " + game +
        " 2>\"$2\"); }; last=1024; started=;"
        " for v in $(seq 1024 128 1048576); do"
        " run $v /dev/null; s=$?; [ $s = 124 ] && { started=$v; break; }; [ $s = 127 ] && last=$v; done;"
        " v=$last; while [ $v -le $((${started:-0} + 1024)) ]; do"
        " LD_DEBUG=files run $v errors.$v; s=$?; echo \"$v $s\" >> scan;"
        " [ $s = 124 ] && break; v=$((v + 4)); done;"
        " echo end >> scan";
    start(SessionOptions{}.with_command(recording_terminal_settings(scan)));
    ASSERT_TRUE(wait_for_exit(120s));
    std::ifstream results(dir / "scan");
    std::map<int, int> status_by_limit;
    int limit = 0;
    int status = 0;
    while (results >> limit >> status) status_by_limit[limit] = status;
    ASSERT_FALSE(status_by_limit.empty()) << "the game started under no limit up to 1 GB";
    EXPECT_EQ(status_by_limit.rbegin()->second, 124) << "the game never started";
    int refusals_for_memory = 0;
    for (const auto& [kilobytes, exit_status] : status_by_limit) {
        if (exit_status == 127 || exit_status == 124) continue;  // not loaded / started
        SCOPED_TRACE("ulimit -v " + std::to_string(kilobytes));
        const std::string errors = dir.read_file("errors." + std::to_string(kilobytes)).value_or("");
        // (timeout, loaded before it, says the same of itself.)
        const bool program_ran = errors.find("initialize program: " + game + "\n") != std::string::npos;
        if (exit_status == 128 + SIGSEGV && !program_ran) continue;  // the loader died
        EXPECT_TRUE(program_ran) << errors;
        if (exit_status == 128 + SIGSEGV) {
            // The stack could not grow for want of address space: the crash says so.
            EXPECT_NE(errors.find("morvelis: out of memory (the address-space limit, ulimit -v, is " +
                                  std::to_string(kilobytes) + " KB)"),
                      std::string::npos)
                << errors;
        } else {
            EXPECT_EQ(exit_status, 2);
            EXPECT_NE(errors.find("out of memory"), std::string::npos) << errors;
        }
        EXPECT_EQ(errors.find("not known"), std::string::npos) << errors;
        ++refusals_for_memory;
    }
    EXPECT_GT(refusals_for_memory, 0) << "no limit between loading and starting was tried";
}

// A volkara.chn the game finds but cannot start.
enum class Unstartable { not_executable, not_a_program, behind_a_locked_folder };

const char* unstartable_name(Unstartable unstartable) {
    switch (unstartable) {
        case Unstartable::not_executable: return "NotExecutable";
        case Unstartable::not_a_program: return "NotAProgram";
        case Unstartable::behind_a_locked_folder: return "BehindALockedFolder";
    }
    return "?";
}
void PrintTo(Unstartable unstartable, std::ostream* os) { *os << unstartable_name(unstartable); }

class CompanionThatCannotStart : public GameInPane, public ::testing::WithParamInterface<Unstartable> {};

TEST_P(CompanionThatCannotStart, IsError75BelowTheMenuShownOnce) {
    std::string command = "./morvelis";
    switch (GetParam()) {
        case Unstartable::not_executable: dir.write_file("volkara.chn", "not a program\n", false); break;
        case Unstartable::not_a_program: dir.write_file("volkara.chn", "not a program\n", true); break;
        case Unstartable::behind_a_locked_folder:
            std::filesystem::create_directory(dir / "locked");
            dir.write_file("locked/volkara.chn", "#!/bin/sh\necho started\n", true);
            std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
            std::filesystem::create_symlink("locked/volkara.chn", dir / "volkara.chn");
            // Permissions bind everyone but root: the game runs as nobody then.
            if (::geteuid() == 0) {
                std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
                command = "setpriv --reuid=nobody --regid=nogroup --clear-groups ./morvelis";
            }
            break;
    }
    ASSERT_TRUE(
        reach(Stage::line_input, SessionOptions{}.with_command(recording_terminal_settings(command))));
    session->send_text("1");
    session->send_keys({"Enter"});
    EXPECT_EQ(wait_for_exit(), 1);
    expect_terminal_restored();
    std::error_code none;  // open again for the scratch folder's removal
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, none);
    const std::string screen = session->capture();
    EXPECT_EQ(occurrences(screen, menu_line + "1"), 1u) << screen;
    // As for a missing file: the menu's last line is row 15, the error line row 17.
    EXPECT_EQ(row(15), menu_line + "1") << screen;
    EXPECT_EQ(row(17).substr(0, 22), "Error 75  at pgm-ctr: ") << screen;
}

INSTANTIATE_TEST_SUITE_P(Game, CompanionThatCannotStart,
                         ::testing::Values(Unstartable::not_executable, Unstartable::not_a_program,
                                           Unstartable::behind_a_locked_folder),
                         [](const auto& info) { return std::string(unstartable_name(info.param)); });

}  // namespace
}  // namespace morvelis::e2e
