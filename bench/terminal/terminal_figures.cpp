// SPDX-License-Identifier: MIT
// The figures a player feels on a real terminal, measured on pseudo-terminals this
// program opens itself (a UTF-8 locale, 80x25), once for each TERM below:
//   - the bytes of each step of the two slides against what a 9600-baud line carries
//     in a tick, and a full repaint of the match screen, per TERM;
//   - the context switches of the program per tick while each slide runs;
//   - the tick boundaries crossed from the Enter that starts each slide in the match
//     flow to its last frame, on this program's clock;
//   - the time from exec to the title screen, and the game's peak resident memory.
//
//   bench_terminal [runs]   runs of each measurement (3 unless given); medians are shown
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/figures.hpp"
#include "terminal/output_run.hpp"
#include "terminal/start_up.hpp"
#include "terminal/tick_time.hpp"

namespace morvelis::bench {
namespace {

constexpr int computer_slide_steps = 37;
constexpr int player_slide_steps = 35;
constexpr int player_slide_ticks = 35;
constexpr int computer_answer_ticks = 7 + 37;  // the 0.4 s pause, then the slide
// A 9600-baud line carries 960 bytes a second: 52.7 in a tick of the game's clock.
constexpr double line_bytes_per_tick = 53;
const char* const terms[] = {"xterm-256color", "tmux-256color", "screen-256color", "linux"};

std::string own_directory() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) throw std::runtime_error("cannot find this program's folder");
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/'));
}

// The bytes of each step of one slide: every frame of the player's, and the computer's
// after the frame its 0.4 s pause shows (the player's marker erased).
std::vector<double> step_bytes(const std::vector<Frame>& frames, std::size_t first) {
    std::vector<double> bytes;
    for (std::size_t i = first; i < frames.size(); ++i) bytes.push_back(static_cast<double>(frames[i].bytes));
    return bytes;
}

double largest(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

struct StepFigures {
    std::vector<double> player, computer;  // bytes of every step of every run
};

StepFigures slide_steps(const OutputRun& run, int runs) {
    StepFigures steps;
    for (int r = 0; r < runs; ++r) {
        const auto player = run.phase("player-slide", r);
        const auto computer = run.phase("computer-move", r);
        if (static_cast<int>(player.size()) != player_slide_steps + 1 ||
            static_cast<int>(computer.size()) != computer_slide_steps + 2) {
            throw std::runtime_error(run.term + ": the slides showed " + std::to_string(player.size()) +
                                     " and " + std::to_string(computer.size()) + " frames");
        }
        // The player's first frame is the one its first pause shows, before any step.
        const auto p = step_bytes(player, 1);
        const auto c = step_bytes(computer, 1);
        steps.player.insert(steps.player.end(), p.begin(), p.end());
        steps.computer.insert(steps.computer.end(), c.begin(), c.end());
    }
    return steps;
}

void report_steps(const std::string& slide, const std::string& term, const std::vector<double>& bytes) {
    const Goal line{GoalKind::at_most, line_bytes_per_tick, "<= 53 B (9600 baud)"};
    print_figure("Output: " + slide + ", bytes per step, " + term, line, largest(bytes),
                 "largest " + fixed(largest(bytes), 0) + " B, median " + fixed(median(bytes), 1) + " B");
}

// The tick grid as the reader sees it: every paced frame arrives a little after a tick
// boundary, so the earliest arrival within a tick, less a margin, stands for the
// boundaries. Returns the time of one boundary.
std::int64_t grid_origin(const std::vector<std::int64_t>& arrivals) {
    if (arrivals.empty()) throw std::runtime_error("no paced frames in the match");
    const std::int64_t first = arrivals.front();
    double earliest = 0;
    for (const std::int64_t t : arrivals) {
        double offset = std::fmod(static_cast<double>(t - first), ns_per_tick);
        if (offset > ns_per_tick / 2) offset -= ns_per_tick;
        earliest = std::min(earliest, offset);
    }
    return first + static_cast<std::int64_t>(earliest) - 50'000;
}

// Tick boundaries in (from, to].
int boundaries_crossed(std::int64_t origin, std::int64_t from, std::int64_t to) {
    const auto tick = [origin](std::int64_t t) {
        return static_cast<std::int64_t>(std::floor(static_cast<double>(t - origin) / ns_per_tick));
    };
    return static_cast<int>(tick(to) - tick(from));
}

void report_timing(const std::vector<OutputRun>& runs) {
    std::vector<double> player, computer, lateness;
    int player_exact = 0, computer_exact = 0;
    for (const OutputRun& run : runs) {
        const std::int64_t origin = grid_origin(run.paced_frames_ns);
        for (const SlideTiming& slide : run.player_slides) {
            const int p = boundaries_crossed(origin, slide.enter_ns, slide.last_frame_ns);
            player.push_back(p);
            player_exact += p == player_slide_ticks;
        }
        for (const SlideTiming& answer : run.computer_answers) {
            const int c = boundaries_crossed(origin, answer.enter_ns, answer.last_frame_ns);
            computer.push_back(c);
            computer_exact += c == computer_answer_ticks;
        }
        for (const std::int64_t t : run.paced_frames_ns) {
            lateness.push_back(std::fmod(static_cast<double>(t - origin), ns_per_tick) / 1e6);
        }
    }
    if (player.empty() || computer.empty()) throw std::runtime_error("the match showed no slides");
    const auto exact = [](int count, const std::vector<double>& all) {
        return std::to_string(count) + " of " + std::to_string(all.size()) + " exact";
    };
    const auto spread = [](const std::vector<double>& all) {
        return fixed(*std::min_element(all.begin(), all.end()), 0) + "-" +
               fixed(*std::max_element(all.begin(), all.end()), 0);
    };
    print_figure(
        "Animation: player's slide, tick boundaries from the Enter to its last frame (reader's clock)",
        Goal{GoalKind::at_most, 0, "35 in every move"}, static_cast<double>(player.size() - player_exact),
        spread(player) + ", " + exact(player_exact, player));
    print_figure(
        "Animation: computer's answer, tick boundaries from the Enter to its last frame (reader's clock)",
        Goal{GoalKind::at_most, 0, "44 in every move"}, static_cast<double>(computer.size() - computer_exact),
        spread(computer) + ", " + exact(computer_exact, computer));
    print_reference(
        "Animation: paced frames' arrival after the tick grid (reader's clock), median and latest",
        fixed(median(lateness), 3) + " ms, latest " + fixed(largest(lateness), 3) + " ms",
        "grid from the earliest arrival");
}

void report_wake_ups(const OutputRun& run, int runs) {
    // Per tick, with the cost of a pair of holds alone taken off.
    struct PerTick {
        std::vector<double> all, voluntary;
    };
    PerTick player, computer;
    const ContextSwitches holding = run.switches_between("calibration", "calibration-end", -1);
    const auto add = [&holding](PerTick& into, const ContextSwitches& during, int ticks) {
        into.all.push_back(static_cast<double>(during.total() - holding.total()) / ticks);
        into.voluntary.push_back(static_cast<double>(during.voluntary - holding.voluntary) / ticks);
    };
    for (int r = 0; r < runs; ++r) {
        add(player, run.switches_between("player-slide", "between", r), player_slide_ticks);
        add(computer, run.switches_between("computer-move", "after", r), computer_answer_ticks);
    }
    const Goal one{GoalKind::at_most, 1, "<= 1 per tick"};
    const auto text = [](const PerTick& t) {
        return fixed(median(t.all), 2) + " per tick (" + fixed(median(t.voluntary), 2) + " voluntary)";
    };
    print_figure("Wake-ups: player's slide (35 ticks), context switches per tick", one, median(player.all),
                 text(player));
    print_figure("Wake-ups: computer's answer (44 ticks), context switches per tick", one,
                 median(computer.all), text(computer));
}

void report_output_and_timing(const std::string& directory, int runs) {
    std::vector<OutputRun> all;
    for (const char* term : terms)
        all.push_back(run_output_child(directory + "/bench_terminal_child", directory, runs, term));

    for (const OutputRun& run : all) {
        const StepFigures steps = slide_steps(run, runs);
        report_steps("player's slide", run.term, steps.player);
        report_steps("computer's slide", run.term, steps.computer);
    }
    std::vector<double> repaints;
    for (const OutputRun& run : all) {
        const auto found = run.phase_bytes.find("repaint");
        if (found == run.phase_bytes.end() || found->second == 0)
            throw std::runtime_error(run.term + ": no repaint");
        repaints.push_back(static_cast<double>(found->second));
    }
    const double cheapest = *std::min_element(repaints.begin(), repaints.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        print_figure("Output: full repaint of the match screen with an analysis listing, " + all[i].term,
                     Goal{GoalKind::at_most, 1.25, "<= 1.25 x the cheapest TERM"}, repaints[i] / cheapest,
                     fixed(repaints[i], 0) + " B");
    }
    const OutputRun& xterm = all.front();
    if (!xterm.match_complete) throw std::runtime_error("the example match did not reach the replay menu");
    print_reference(
        "Output: the example match, setup to replay menu, " + xterm.term,
        fixed(static_cast<double>(xterm.match_bytes), 0) + " B in " + std::to_string(xterm.match_frames) +
            " frames, " +
            fixed(static_cast<double>(xterm.match_bytes) / static_cast<double>(xterm.match_changed_cells),
                  2) +
            " B/changed cell");
    report_wake_ups(xterm, runs);
    report_timing(all);
}

void report_start_up(const std::string& directory, int runs) {
    std::vector<double> times, memory;
    for (int r = 0; r < runs; ++r) {
        const StartUp once = start_game_once(directory + "/morvelis", directory);
        times.push_back(once.milliseconds_to_title);
        memory.push_back(once.peak_resident_mib);
    }
    print_figure("Start-up: exec to the title screen on the terminal", Goal{GoalKind::at_most, 20, "< 20 ms"},
                 median(times), fixed(median(times), 2) + " ms");
    print_figure("Start-up: peak resident memory (VmHWM at the title)", Goal{GoalKind::at_most, 8, "< 8 MiB"},
                 median(memory), fixed(median(memory), 2) + " MiB");
}

}  // namespace
}  // namespace morvelis::bench

int main(int argc, char** argv) {
    using namespace morvelis::bench;
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    if (runs < 1) {
        std::fprintf(stderr, "usage: %s [runs]\n", argv[0]);
        return 2;
    }
    try {
        const std::string directory = own_directory();
        report_output_and_timing(directory, runs);
        report_start_up(directory, std::max(runs, 5));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_terminal: %s\n", error.what());
        return 1;
    }
    return 0;
}
