// SPDX-License-Identifier: MIT
// The program the terminal benchmarks run on a pseudo-terminal: the game's own code on
// the real terminal platform, with marks beside each frame (marks.hpp).
//
//   bench_terminal_child output [runs]   the match screen with an analysis listing,
//                                        repainted whole as after a resume; then, [runs]
//                                        times (3 unless given), the player's slide and
//                                        the computer's move on the match screen, each
//                                        held between phases so the reader can read the
//                                        program's counters; then the match flow, typed by
//                                        the reader, until it ends the program
//   bench_terminal_child poll-loop       the title text, then poll_key() in a loop with
//                                        no wait at all until a key arrives: what waiting
//                                        for a key would cost without block_until_key. It
//                                        still ends on SIGTERM, a hang-up or a closed
//                                        terminal, and with the process that started it.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "console/console.hpp"
#include "console/program_end.hpp"
#include "console/terminal/terminal_platform.hpp"
#include "engine/analysis.hpp"
#include "engine/computer_move.hpp"
#include "engine/player_turn.hpp"
#include "game/credit_line.hpp"
#include "game/prompt_area.hpp"
#include "match/match_flow.hpp"
#include "terminal/marking_platform.hpp"

namespace morvelis::bench {
namespace {

// The match screen of the example: 3, 4, 5 on the board, the player to move.
void set_up_example_position(Context& context) {
    Console& console = context.console;
    GameState& state = context.state;
    console.set_colour(7, 0);
    console.clear_screen();
    state.clear_collection();
    state.variant = Variant::last_wins;
    state.strength = 3;
    state.perfect_play_ceiling = 99;
    state.number_count = 3;
    state.clear_start_statistics();
    const std::int16_t values[] = {3, 4, 5};
    for (int slot = 1; slot <= 3; ++slot) {
        state.start_value[slot] = values[slot - 1];
        state.count_start_value(values[slot - 1]);
    }
    state.finish_start_statistics();
    state.begin_match();
    console.set_colour(0, 7);
    console.locate(1, 1);
    console.print_text("                   O paIkths poy ua paIjei teleytaIos KERDiZEI                  ");
    console.locate(state.number_count + 2, 1);
    console.print_text(credit_line);
    for (int slot = 1; slot <= state.number_count; ++slot) {
        draw_board_number(console, slot, state.current_value[slot]);
    }
    console.set_colour(7, 0);
}

// The player names the 5 of row 4 and makes it 1; the computer answers 4 -> 2.
void play_the_two_slides(Context& context, MarkingPlatform& marks) {
    marks.mark_phase("setup");
    set_up_example_position(context);
    context.console.platform().present(context.console.screen());

    marks.hold_at_phase("player-slide");
    context.state.last_move_row = 4;
    slide_player_marker(context.console, 4, 5);
    context.console.platform().present(context.console.screen());  // its last step

    marks.hold_at_phase("between");
    context.state.apply_replacement(3, 1);
    draw_board_number(context.console, 3, 1);

    marks.hold_at_phase("computer-move");
    const TurnOutcome outcome = computer_turn(context);
    context.console.platform().present(context.console.screen());  // its last step
    marks.hold_at_phase("after");
    if (outcome != TurnOutcome::player_to_move)
        throw std::logic_error("the example's computer move ended the match");
}

// The match screen as a player who asked for the analysis sees it, drawn whole as the
// terminal platform draws it after a resume (Ctrl+Z and fg): a real screen, mostly
// blank, as every full repaint in play is.
void repaint_match_screen(Context& context, MarkingPlatform& marks) {
    marks.mark_phase("repaint-setup");
    set_up_example_position(context);
    show_analysis(context);
    context.console.platform().present(context.console.screen());
    marks.mark_phase("repaint");
    ::raise(SIGCONT);
    (void)context.console.poll_key();  // the platform sees the resumption and redraws
    marks.mark_phase("repaint-end");
}

[[noreturn]] void run_output(Console& console, MarkingPlatform& marks, int runs) {
    GameState state;
    Context context{console, state};
    console.seed_random(1);

    marks.mark_phase("start");
    console.platform().present(console.screen());

    repaint_match_screen(context, marks);
    // Two holds in a row: what holding itself costs in context switches.
    marks.hold_at_phase("calibration");
    marks.hold_at_phase("calibration-end");
    for (int run = 0; run < runs; ++run) play_the_two_slides(context, marks);

    marks.mark_phase("match");
    console.set_colour(7, 0);
    console.clear_screen();
    play_matches(context);  // ended by the reader, at the replay menu
}

[[noreturn]] void run_poll_loop(Console& console, pid_t parent) {
    console.set_colour(7, 0);
    console.clear_screen();
    console.locate(8, 36);
    console.print_text("MORVELIS");
    console.locate(10, 20);
    console.print_text("poll_key() in a loop without waiting");
    console.platform().present(console.screen());
    // A wait whose deadline has passed only looks: it ends the program on a signal to
    // end, a hang-up or a closed terminal, and returns at once.
    Platform& platform = console.platform();
    while (console.poll_key().empty()) {
        platform.wait_input(platform.now());
        pollfd terminal{STDIN_FILENO, 0, 0};
        const bool closed = ::poll(&terminal, 1, 0) == 1 &&
                            (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        if (closed || ::getppid() != parent) throw ProgramEnd{EndReason::hang_up, 128 + SIGHUP};
    }
    console.end_program();
}

}  // namespace
}  // namespace morvelis::bench

int main(int argc, char** argv) {
    using namespace morvelis;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "output" && mode != "poll-loop") {
        std::fprintf(stderr, "usage: %s output [runs] | poll-loop\n", argv[0]);
        return 2;
    }
    const pid_t parent = ::getppid();
    // Whatever happens to the terminal, the loop must not outlive what started it.
    if (mode == "poll-loop") ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::optional<terminal::TerminalPlatform> terminal;
    try {
        terminal.emplace();
    } catch (const terminal::TerminalStartError& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 2;
    }
    bench::MarkingPlatform marks(*terminal);
    Console console(marks);
    try {
        if (mode == "output") {
            bench::run_output(console, marks, argc > 2 ? std::atoi(argv[2]) : 3);
        } else {
            bench::run_poll_loop(console, parent);
        }
    } catch (const ProgramEnd& end) {
        terminal->finish(console.screen(), false);
        return end.exit_status();
    }
    terminal->finish(console.screen(), false);
    return 0;
}
