// SPDX-License-Identifier: MIT
// The built game under an interactive shell's job control, as a player uses it: Ctrl+Z
// and fg repaint the screen once, with the game's own repaint; a game stopped, continued
// in the background or started there ends on kill at once, without touching the
// terminal, and the shell keeps the terminal as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "game_stages.hpp"

namespace morvelis::e2e {
namespace {

// As the pane shows it, the blank after it dropped.
const std::string shell_prompt = "prompt>";

class GameUnderJobControl : public GameInPane {
protected:
    // An interactive bash in the pane, with job control.
    TmuxSession& start_shell(std::string term = "tmux-256color") {
        TmuxSession& pane = start(SessionOptions{}
                                      .with_command("bash --norc --noprofile -i")
                                      .with_term(std::move(term))
                                      .with_variable("PS1", shell_prompt + " ")
                                      .with_variable("HISTFILE", "/dev/null"));
        EXPECT_TRUE(pane.wait_for(shell_prompt)) << pane.capture();
        return pane;
    }

    void type_line(std::string_view line) {
        session->send_text(line);
        session->send_keys({"Enter"});
    }

    // The state letter of /proc/<pid>/stat: R, S, T (stopped)...; 0 once it has ended.
    static char process_state(int pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string stat;
        if (!std::getline(in, stat) || stat.rfind(')') == std::string::npos) return 0;
        return stat[stat.rfind(')') + 2];
    }

    // The game's process, once the shell has started it; -1 when it never appears.
    int wait_for_pid() {
        int pid = program_pid();
        for (int tries = 0; tries < 100 && pid < 0; ++tries) {
            std::this_thread::sleep_for(20ms);
            pid = program_pid();
        }
        return pid;
    }

    bool wait_until_stopped(int pid) {
        for (int tries = 0; tries < 250; ++tries) {
            if (process_state(pid) == 'T') return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
};

// How the game comes to be out of the terminal's foreground, the signal sent to it and
// how the shell reports its end.
struct JobCase {
    const char* name;
    const char* command;           // the command line that starts the game
    bool started_in_background;    // rather than stopped with Ctrl+Z at the title
    bool continued_in_background;  // bg after Ctrl+Z
    const char* kill;
    const char* reported;
};

const JobCase job_cases[] = {
    {"StoppedThenKilled", "./morvelis", false, false, "kill %1", "Exit 143"},
    {"StoppedThenHungUp", "./morvelis", false, false, "kill -HUP %1", "Exit 129"},
    {"ContinuedInTheBackgroundThenKilled", "./morvelis", false, true, "kill %1", "Exit 143"},
    {"StartedInTheBackgroundThenKilled", "./morvelis &", true, false, "kill %1", "Exit 143"},
    // The shell sees the script stop before the game has left the screen.
    {"StoppedInAScriptThenKilled", "sh -c ./morvelis", false, false, "kill %1", "Terminated"},
};

class GameOutOfTheForeground : public GameUnderJobControl, public ::testing::WithParamInterface<JobCase> {};

TEST_P(GameOutOfTheForeground, EndsOnTheSignalWithoutTouchingTheTerminal) {
    const JobCase& c = GetParam();
    start_shell();
    type_line("stty -g > stty.before");
    type_line(c.command);
    if (!c.started_in_background) {
        ASSERT_TRUE(wait_shows(title_prompt));
        session->send_keys({"C-z"});
    }
    const int pid = wait_for_pid();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(wait_until_stopped(pid)) << "state " << process_state(pid);
    if (c.continued_in_background) {
        type_line("bg");
        ASSERT_TRUE(wait_shows("[1]+ ./morvelis &"));
        ASSERT_TRUE(wait_until_stopped(pid)) << "state " << process_state(pid);
    }
    EXPECT_EQ(session->display("#{alternate_on} #{cursor_flag}"), "0 1");

    type_line(c.kill);
    EXPECT_TRUE(wait_until_gone(pid, 3s)) << "still there, in state " << process_state(pid);
    // The shell reports the end at its next prompt.
    type_line("stty -g > stty.after");
    EXPECT_TRUE(wait_shows(c.reported));
    EXPECT_TRUE(
        session->wait_until([&](const std::string&) { return dir.read_file("stty.after").has_value(); }));
    EXPECT_EQ(dir.read_file("stty.before"), dir.read_file("stty.after"));
    EXPECT_EQ(session->display("#{alternate_on} #{cursor_flag}"), "0 1");
    // Nothing of the game was drawn or printed on the shell's screen.
    const std::string screen = session->capture();
    EXPECT_EQ(screen.find("paixnIdi"), std::string::npos) << screen;
}

INSTANTIATE_TEST_SUITE_P(Game, GameOutOfTheForeground, ::testing::ValuesIn(job_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUnderJobControl, StartedInTheBackgroundItWaitsAndPlaysOnceInTheForeground) {
    start_shell();
    type_line("./morvelis &");
    const int pid = wait_for_pid();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(wait_until_stopped(pid));
    EXPECT_EQ(session->display("#{alternate_on}"), "0");
    type_line("fg");
    EXPECT_TRUE(wait_shows(title_prompt));
    session->send_keys({"x"});
    EXPECT_TRUE(wait_shows(menu_prompt));
}

TEST_F(GameUnderJobControl, StartedInTheBackgroundWithAnUnknownTerminalTypeItIsRefusedAtOnce) {
    start_shell();
    type_line("TERM=unknown-here ./morvelis &");
    EXPECT_TRUE(wait_shows("morvelis: the terminal type \"unknown-here\" is not known"));
    type_line("");  // the shell reports the end at its next prompt
    EXPECT_TRUE(wait_shows("Exit 2"));
}

// The bytes the game writes once `fg` has brought it back: the alternate screen and the
// keypad's mode, then its own repaint, which begins by clearing the screen, and nothing
// of curses before it.
struct TerminalCase {
    const char* term;
    const char* clear;  // its terminfo's clear
};

class ResumedWithFg : public GameUnderJobControl, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(ResumedWithFg, RepaintsOnceWithTheGamesOwnRepaint) {
    const std::string clear = GetParam().clear;
    TmuxSession& pane = start_shell(GetParam().term);
    type_line("./morvelis");
    ASSERT_TRUE(wait_shows(title_prompt));
    pane.send_keys({"x"});
    ASSERT_TRUE(wait_shows(menu_prompt));
    pane.send_keys({"C-z"});
    ASSERT_TRUE(wait_shows("Stopped"));

    const auto recorded = dir / "resumed.out";
    pane.start_recording_output(recorded);
    type_line("fg");
    EXPECT_TRUE(wait_shows(menu_prompt));
    // Until nothing more arrives for 300 ms.
    std::uintmax_t size = 0;
    for (int quiet = 0, tries = 0; quiet < 15 && tries < 250; ++tries) {
        std::this_thread::sleep_for(20ms);
        std::error_code none;
        const std::uintmax_t now = std::filesystem::file_size(recorded, none);
        quiet = now == size ? quiet + 1 : 0;
        size = now;
    }
    pane.stop_recording_output();

    const std::string output = dir.read_file("resumed.out").value_or("");
    // The shell echoes the command line of the job it continues; the game's bytes follow.
    const std::string job_line = "./morvelis\r\n";
    const std::size_t game_start = output.find(job_line);
    ASSERT_NE(game_start, std::string::npos) << output;
    const std::string resumed = output.substr(game_start + job_line.size());
    std::size_t clears = 0;
    for (auto at = resumed.find(clear); at != std::string::npos; at = resumed.find(clear, at + 1)) ++clears;
    EXPECT_EQ(clears, 1u) << resumed;
    EXPECT_LT(resumed.find(clear), 64u) << "bytes before the game's repaint, of " << resumed.size();
    // The line goes on where it stood.
    pane.send_text("1");
    EXPECT_TRUE(wait_shows("uEshs ? 1"));
}

INSTANTIATE_TEST_SUITE_P(Terminals, ResumedWithFg,
                         ::testing::Values(TerminalCase{"tmux-256color", "\x1b[H\x1b[J"},
                                           TerminalCase{"xterm-256color", "\x1b[H\x1b[2J"},
                                           TerminalCase{"screen-256color", "\x1b[H\x1b[J"}),
                         [](const auto& info) { return test_name_of(info.param.term); });

}  // namespace
}  // namespace morvelis::e2e
