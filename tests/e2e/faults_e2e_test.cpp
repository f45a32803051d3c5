// SPDX-License-Identifier: MIT
// Faults met by the built game at its waits: termination and hang-up signals, the
// terminal closing under it, suspension with Ctrl+Z and resizes. Each ends the program
// within a second with the terminal given back, or lets it go on with its screen redrawn.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <tuple>

#include "game_stages.hpp"

namespace morvelis::e2e {
namespace {

enum class Fault { terminate, hang_up_signal, pane_closed, pane_closed_without_hang_up };

std::string fault_name(Fault fault) {
    switch (fault) {
        case Fault::terminate: return "Sigterm";
        case Fault::hang_up_signal: return "Sighup";
        case Fault::pane_closed: return "PaneClosed";
        case Fault::pane_closed_without_hang_up: return "PaneClosedWithoutHangUpSignal";
    }
    return "?";
}
void PrintTo(Fault fault, std::ostream* os) { *os << fault_name(fault); }

class FaultAtAWait : public GameInPane, public ::testing::WithParamInterface<std::tuple<Fault, Stage>> {};

TEST_P(FaultAtAWait, EndsWithinASecondLeavingNothingRunning) {
    const auto [fault, stage] = GetParam();
    SessionOptions options;
    // In a session of its own the game gets no SIGHUP from the closing terminal and has
    // to notice by itself that its terminal is gone.
    if (fault == Fault::pane_closed_without_hang_up) options.command = "setsid -w ./morvelis; sleep 60";
    ASSERT_TRUE(reach(stage, options));
    const int pid = program_pid();
    ASSERT_GT(pid, 0);

    switch (fault) {
        case Fault::terminate: ASSERT_EQ(::kill(pid, SIGTERM), 0); break;
        case Fault::hang_up_signal: ASSERT_EQ(::kill(pid, SIGHUP), 0); break;
        case Fault::pane_closed:
        case Fault::pane_closed_without_hang_up:
            run_command({"tmux", "-L", session->server_name(), "kill-pane", "-t", "main"});
            break;
    }
    const auto took = wait_until_gone(pid);
    ASSERT_TRUE(took) << "still running after " << fault_name(fault);
    EXPECT_LT(took->count(), 1000) << "ms to end";
    // Nothing of the game is left once its end is through: a process still on its way
    // out (the kernel may show its folder a moment after it has stopped running) is given
    // what is left of the second.
    const auto deadline = std::chrono::steady_clock::now() + 1s - *took;
    while (!find_processes("morvelis", dir.path()).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(find_processes("morvelis", dir.path()).empty());

    if (fault == Fault::terminate || fault == Fault::hang_up_signal) {
        EXPECT_EQ(wait_for_exit(), 128 + (fault == Fault::terminate ? SIGTERM : SIGHUP));
        expect_terminal_restored();
    }
}

INSTANTIATE_TEST_SUITE_P(Game, FaultAtAWait,
                         ::testing::Combine(::testing::Values(Fault::terminate, Fault::hang_up_signal,
                                                              Fault::pane_closed,
                                                              Fault::pane_closed_without_hang_up),
                                            ::testing::Values(Stage::key_wait, Stage::line_input,
                                                              Stage::computer_slide, Stage::player_slide)),
                         [](const auto& info) {
                             return fault_name(std::get<0>(info.param)) + "At" +
                                    stage_name(std::get<1>(info.param));
                         });

using GameUnderFaults = GameInPane;

TEST_F(GameUnderFaults, SuspendedAtALineAndResumedTheScreenAndTheLineAreBack) {
    TmuxSession& pane = start(SessionOptions{}.with_command("sh -i").with_variable("PS1", "prompt> "));
    ASSERT_TRUE(wait_shows("prompt>"));
    pane.send_text("stty -g > stty.before; ./morvelis");
    pane.send_keys({"Enter"});
    ASSERT_TRUE(wait_shows(title_prompt));
    pane.send_keys({"x"});
    ASSERT_TRUE(wait_shows(menu_prompt));
    pane.send_text("ab");
    ASSERT_TRUE(wait_shows("uEshs ? ab"));

    pane.send_keys({"C-z"});
    ASSERT_TRUE(wait_shows("Stopped"));
    EXPECT_EQ(pane.display("#{alternate_on} #{cursor_flag}"), "0 1");
    pane.send_text("stty -g > stty.after; fg");
    pane.send_keys({"Enter"});
    EXPECT_TRUE(wait_shows("uEshs ? ab"));
    EXPECT_TRUE(wait_shows("Gia termatismO toy progrAmmatos"));
    EXPECT_EQ(dir.read_file("stty.before"), dir.read_file("stty.after"));
    // The line goes on where it stood.
    pane.send_text("c");
    EXPECT_TRUE(wait_shows("uEshs ? abc"));
    pane.send_keys({"BSpace", "BSpace", "BSpace", "Enter"});
    EXPECT_TRUE(wait_shows("NA KERDiZEI, PAThSTE 2"));
}

TEST_F(GameUnderFaults, SuspendedDuringTheComputersSlideTheMatchGoesOnAfterwards) {
    TmuxSession& pane = start(SessionOptions{}.with_command("sh -i").with_variable("PS1", "prompt> "));
    ASSERT_TRUE(wait_shows("prompt>"));
    pane.send_text("./morvelis");
    pane.send_keys({"Enter"});
    ASSERT_TRUE(wait_shows(title_prompt));
    pane.send_keys({"x"});
    ASSERT_TRUE(wait_shows(menu_prompt));
    ASSERT_TRUE(play_to_first_move());
    pane.send_keys({"2"});
    ASSERT_TRUE(wait_gone(who_moves_first));
    std::this_thread::sleep_for(500ms);
    pane.send_keys({"C-z"});
    ASSERT_TRUE(wait_shows("Stopped"));
    pane.send_text("fg");
    pane.send_keys({"Enter"});
    // The computer's move on 3, 4, 5 at strength 3: the 3 becomes 1.
    EXPECT_TRUE(wait_shows(move_question, 10s));
    EXPECT_EQ(row(2).substr(39, 2), " 1") << pane.capture();
    EXPECT_EQ(row(3).substr(39, 2), " 4") << pane.capture();
    EXPECT_EQ(row(4).substr(39, 2), " 5") << pane.capture();
}

TEST_F(GameUnderFaults, ResizedDuringAnAnimationAndBelow80x25TheScreenComesBack) {
    ASSERT_TRUE(reach(Stage::computer_slide));
    session->resize(100, 30);
    std::this_thread::sleep_for(200ms);
    session->resize(60, 20);
    EXPECT_TRUE(wait_shows("morvelis needs 80x24"));
    session->resize(80, 25);
    // The slide went on behind the notice; its end and the move question are drawn.
    EXPECT_TRUE(wait_shows(move_question, 10s));
    EXPECT_TRUE(session->wait_until([](const std::string& screen) {
        return screen.find("morvelis needs") == std::string::npos;
    })) << session->capture();
    EXPECT_EQ(row(1), "                   O paIkths poy ua paIjei teleytaIos KERDiZEI") << session->capture();
    EXPECT_EQ(row(2).substr(39, 2), " 1") << session->capture();
    EXPECT_EQ(row(3).substr(39, 2), " 4") << session->capture();
    EXPECT_EQ(row(4).substr(39, 2), " 5") << session->capture();
    // And the game takes keys as before.
    session->send_text("4");
    session->send_keys({"Enter"});
    EXPECT_TRUE(wait_shows("kai poy prEpei na eInai"));
}

}  // namespace
}  // namespace morvelis::e2e
