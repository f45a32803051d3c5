// SPDX-License-Identifier: MIT
// The figures a player feels on a real terminal, all measured on the shipped game on
// pseudo-terminals this program opens itself (a UTF-8 locale, 80x25), by reading what
// the game writes and typing as a player types (match_run.hpp), for each TERM below:
//   - the bytes of each step of the two slides, against what a 9600-baud line carries
//     in a tick and against the fewest the terminal's strings allow (least_bytes.hpp);
//   - the repaint after a real Ctrl+Z and fg, on the match screen with an analysis;
//   - the game's context switches per tick while each slide runs, voluntary ones (its
//     own wake-ups) judged, involuntary ones (the machine's load) beside them;
//   - the ticks from the Enter that starts each slide to its last frame, and each
//     paced frame's time against its tick, the tick grid anchored at that Enter;
//   - the time from exec to the title screen, beside `less` started in the same run,
//     and the game's peak resident memory;
//   - on a line of 2400 and of 1200 baud (read at that pace), how late each slide ends
//     on the screen, and whether a key typed while the closing prompt is on its way is
//     discarded.
//
//   bench_terminal [--game PROGRAM] [--term TERM]... [--no-slow-line] [--start-up] [runs]
//       runs        matches on each TERM (2 unless given)
//       --term      the TERMs to play on, each of the end-to-end tests' unless given
//       --no-slow-line  without the match at 2400 and 1200 baud (on the first TERM)
//       --game      the game to measure; the one built beside this program unless given
//       --start-up  the start-up figures alone
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/figures.hpp"
#include "terminal/e2e_terms.hpp"
#include "terminal/match_run.hpp"
#include "terminal/start_up.hpp"
#include "terminal/tick_time.hpp"

namespace morvelis::bench {
namespace {

// The frames of each slide from its Enter: the first at once, then one a tick; the
// last one also draws what comes next (the next question).
constexpr std::size_t player_slide_frames = 1 + 35;
constexpr std::size_t computer_answer_frames = 1 + 37;
// Where frame k of each is due, in ticks after the Enter: the player's slide pauses a
// tick before each step; the computer's answer 0.4 s (7 ticks), then a tick before each.
constexpr int player_first_tick = 0;
constexpr int computer_first_tick = 7;
constexpr int player_slide_ticks = 35;
constexpr int computer_answer_ticks = 7 + 37;
// A 9600-baud line carries 960 bytes a second: 52.7 in a tick of the game's clock.
constexpr double line_bytes_per_tick = 53;
constexpr double least_ratio_goal = 1.10;
// The terminals of the end-to-end tests; those named by --term alone when given.
std::vector<std::string> terms(e2e_terms.begin(), e2e_terms.end());

std::string own_directory() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) throw std::runtime_error("cannot find this program's folder");
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/'));
}

double largest(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

std::size_t expected_frames(const Slide& slide) {
    return slide.kind == SlideKind::player ? player_slide_frames : computer_answer_frames;
}

// The frames of a slide that are its steps alone: all but the first (before any step)
// and the last (a step and the next question). When the Enter came just before a tick,
// the first two arrive as one burst and the first step is not counted.
std::vector<Frame> steps_of(const Slide& slide, const std::string& term) {
    const std::size_t expected = expected_frames(slide);
    if (slide.frames.size() + 1 < expected || (slide.ends_at_question && slide.frames.size() > expected)) {
        throw std::runtime_error(term + ": a slide showed " + std::to_string(slide.frames.size()) +
                                 " frames, not " + std::to_string(expected));
    }
    const std::size_t have = std::min(slide.frames.size(), expected);
    return std::vector<Frame>(slide.frames.begin() + 1,
                              slide.frames.begin() + static_cast<std::ptrdiff_t>(have - 1));
}

struct StepFigures {
    std::vector<double> bytes, ratios;
};

void report_steps(const std::string& slide, const std::string& term, const StepFigures& steps) {
    if (steps.bytes.empty()) throw std::runtime_error(term + ": no steps of the " + slide);
    print_figure(
        "Output: " + slide + ", bytes per step, " + term,
        Goal{GoalKind::at_most, line_bytes_per_tick, "<= 53 B (9600 baud)"}, largest(steps.bytes),
        "largest " + fixed(largest(steps.bytes), 0) + " B, median " + fixed(median(steps.bytes), 1) + " B");
    print_figure(
        "Output: " + slide + ", each step against the fewest bytes it allows, " + term,
        Goal{GoalKind::at_most, least_ratio_goal, "<= 1.10 x the least"}, largest(steps.ratios),
        "largest " + fixed(largest(steps.ratios), 3) + " x, median " + fixed(median(steps.ratios), 3) + " x");
}

void report_output(const std::vector<MatchRun>& runs) {
    std::vector<double> repaints;
    for (const std::string& term : terms) {
        StepFigures player, computer;
        double repaint = 0;
        for (const MatchRun& run : runs) {
            if (run.term != term) continue;
            repaint = std::max(repaint, static_cast<double>(run.resume_bytes));
            for (const Slide& slide : run.slides) {
                StepFigures& into = slide.kind == SlideKind::player ? player : computer;
                for (const Frame& step : steps_of(slide, run.term)) {
                    into.bytes.push_back(static_cast<double>(step.bytes));
                    if (!step.least || *step.least == 0)
                        throw std::runtime_error(run.term + ": a step changed nothing");
                    into.ratios.push_back(static_cast<double>(step.bytes) / static_cast<double>(*step.least));
                }
            }
        }
        report_steps("player's slide", term, player);
        report_steps("computer's slide", term, computer);
        repaints.push_back(repaint);
    }
    const double cheapest = *std::min_element(repaints.begin(), repaints.end());
    for (std::size_t i = 0; i < repaints.size(); ++i) {
        print_figure("Output: repaint after Ctrl+Z and fg on the match screen with an analysis, " + terms[i],
                     Goal{GoalKind::at_most, 1.25, "<= 1.25 x the cheapest TERM"}, repaints[i] / cheapest,
                     fixed(repaints[i], 0) + " B");
    }
    for (const std::string& term : terms) {
        const auto run = std::find_if(runs.begin(), runs.end(),
                                      [&term](const MatchRun& r) { return r.term == term; });
        print_reference(
            "Output: the example match, start menu to replay menu, " + run->term,
            fixed(static_cast<double>(run->match_bytes), 0) + " B in " + std::to_string(run->match_frames) +
                " frames, " +
                fixed(static_cast<double>(run->match_bytes) / static_cast<double>(run->match_changed_cells),
                      2) +
                " B/changed cell");
    }
}

void report_wake_ups(const std::vector<MatchRun>& runs) {
    // Per tick, the wake-up for the Enter itself left out.
    std::vector<double> player, computer, player_involuntary, computer_involuntary;
    for (const MatchRun& run : runs) {
        for (const Slide& slide : run.slides) {
            if (!slide.ends_at_question) continue;
            const bool mine = slide.kind == SlideKind::player;
            const double ticks = mine ? player_slide_ticks : computer_answer_ticks;
            (mine ? player : computer).push_back(static_cast<double>(slide.switches.voluntary - 1) / ticks);
            (mine ? player_involuntary : computer_involuntary)
                .push_back(static_cast<double>(slide.switches.involuntary) / ticks);
        }
    }
    const Goal one{GoalKind::at_most, 1, "<= 1 per tick"};
    print_figure("Wake-ups: player's slide (35 ticks), voluntary context switches per tick", one,
                 median(player),
                 fixed(median(player), 2) +
                     " per tick (involuntary beside: " + fixed(median(player_involuntary), 2) + ")");
    print_figure("Wake-ups: computer's answer (44 ticks), voluntary context switches per tick", one,
                 median(computer),
                 fixed(median(computer), 2) +
                     " per tick (involuntary beside: " + fixed(median(computer_involuntary), 2) + ")");
}

void report_timing(const std::vector<MatchRun>& runs) {
    std::vector<double> player, computer, lateness;
    int player_exact = 0, computer_exact = 0;
    for (const MatchRun& run : runs) {
        for (const Slide& slide : run.slides) {
            const bool mine = slide.kind == SlideKind::player;
            const std::size_t expected = expected_frames(slide);
            if (slide.frames.size() + 1 < expected)
                throw std::runtime_error(run.term + ": a slide lost its frames");
            // Frame k is due k ticks after the Enter (the player's), 7 + k (the computer's);
            // a burst of two frames counts as the later one.
            const std::size_t merged = slide.frames.size() < expected ? 1 : 0;
            const std::size_t last = std::min(slide.frames.size(), expected) - 1;
            for (std::size_t i = 1; i <= last; ++i) {
                const double k = static_cast<double>(i + merged) +
                                 (mine ? player_first_tick : computer_first_tick);
                const double due = static_cast<double>(slide.enter_ns) + k * ns_per_tick;
                lateness.push_back((static_cast<double>(slide.frames[i].arrival_ns) - due) / 1e6);
            }
            const double ticks = std::ceil(
                static_cast<double>(slide.frames[last].arrival_ns - slide.enter_ns) / ns_per_tick);
            (mine ? player : computer).push_back(ticks);
            (mine ? player_exact : computer_exact) += ticks ==
                                                      (mine ? player_slide_ticks : computer_answer_ticks);
        }
    }
    if (player.empty() || computer.empty()) throw std::runtime_error("the match showed no slides");
    const auto exact = [](int count, const std::vector<double>& all) {
        return std::to_string(count) + " of " + std::to_string(all.size()) + " exact";
    };
    const auto spread = [](const std::vector<double>& all) {
        return fixed(*std::min_element(all.begin(), all.end()), 0) + "-" + fixed(largest(all), 0);
    };
    print_figure("Animation: player's slide, ticks from the Enter to its last frame (reader's clock)",
                 Goal{GoalKind::at_most, 0, "35 in every move"},
                 static_cast<double>(player.size() - player_exact),
                 spread(player) + ", " + exact(player_exact, player));
    print_figure("Animation: computer's answer, ticks from the Enter to its last frame (reader's clock)",
                 Goal{GoalKind::at_most, 0, "44 in every move"},
                 static_cast<double>(computer.size() - computer_exact),
                 spread(computer) + ", " + exact(computer_exact, computer));
    print_figure(
        "Animation: paced frames' arrival after their tick, the grid anchored at the Enter",
        Goal{GoalKind::at_most, 5, "<= 5 ms"}, largest(lateness),
        "latest " + fixed(largest(lateness), 3) + " ms, median " + fixed(median(lateness), 3) + " ms");
}

// A slow line: the example match on xterm-256color read at 2400 and 1200 baud. A
// slide's end is on the screen when the last byte that changed a cell has arrived; it
// is due 35 ticks after the Enter (the computer's 44), and may come a tick later plus
// the time the line takes for the slide's last frame.
void report_slow_line(const std::vector<MatchRun>& slow) {
    for (const MatchRun& run : slow) {
        const double bytes_per_tick = static_cast<double>(run.line_speed) / 10.0 * ns_per_tick / 1e9;
        std::vector<double> late, allowed, ratios;
        std::string each;
        for (std::size_t i = 0; i < run.slides.size(); ++i) {
            const Slide& slide = run.slides[i];
            // The last slide runs on into the end screen, whose bytes follow it at once.
            if (!slide.ends_at_question) continue;
            const bool mine = slide.kind == SlideKind::player;
            const double due = static_cast<double>(slide.enter_ns) +
                               (mine ? player_slide_ticks : computer_answer_ticks) * ns_per_tick;
            const double end = static_cast<double>(slide.frames.back().arrival_ns);
            // The last frame: what the line carried since it last stood idle (the frame
            // before it left at most a tick's bytes, which the tick allowed covers).
            const double last_frame = static_cast<double>(slide.frames.back().since_idle);
            late.push_back((end - due) / ns_per_tick);
            allowed.push_back(1 + last_frame / bytes_per_tick);
            ratios.push_back(late.back() / allowed.back());
            each += (each.empty() ? "" : " ") + std::string(mine ? "P " : "C ") + fixed(late.back(), 1) +
                    "/" + fixed(allowed.back(), 1);
        }
        const auto worst = std::max_element(ratios.begin(), ratios.end()) - ratios.begin();
        const std::string speed = std::to_string(run.line_speed) + " baud";
        print_figure(
            "Slow line: each slide's end on the screen after its time, " + speed + ", " + run.term,
            Goal{GoalKind::at_most, 1, "<= 1 tick + its last frame"}, ratios[static_cast<std::size_t>(worst)],
            "nearest its allowance " + fixed(late[static_cast<std::size_t>(worst)], 2) +
                " ticks late (allowed " + fixed(allowed[static_cast<std::size_t>(worst)], 2) + "), median " +
                fixed(median(late), 2) + " ticks (each, ticks late/allowed: " + each + ")");
        print_figure("Slow line: a key typed while the closing prompt was on its way is discarded, " + speed,
                     Goal{GoalKind::at_most, 0, "discarded"}, run.early_key_discarded ? 0 : 1,
                     run.early_key_discarded ? "discarded" : "passed the prompt");
    }
}

// The size of `program` with its symbols stripped, as a package installs it.
std::string stripped_size(const std::string& program, const std::string& directory) {
    const std::string copy = directory + "/stripped-program";
    const std::string command = "strip -o '" + copy + "' '" + program + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return "-";
    std::ifstream file(copy, std::ios::binary | std::ios::ate);
    const auto size = static_cast<long long>(file.tellg());
    std::remove(copy.c_str());
    return std::to_string(size) + " B";
}

void report_start_up(const std::string& game, const std::string& directory, int runs) {
    // less showing a file whose first line is the game's title text, and the game's
    // start taken apart (bench_start_parts, built beside the game), started the same way
    // in turns with the game.
    const std::string page = directory + "/less-page.txt";
    std::ofstream(page) << "MORVELIS\n";
    const std::string parts = std::filesystem::path(game).parent_path() / "bench_start_parts";
    struct Series {
        std::vector<double> wall, processor, memory;
        void add(const StartUp& once) {
            wall.push_back(once.milliseconds_to_text);
            processor.push_back(once.processor_milliseconds);
            memory.push_back(once.peak_resident_mib);
        }
    } game_runs, less_runs, loading_runs, terminfo_runs;
    const bool with_parts = std::filesystem::exists(parts);
    for (int r = 0; r < runs; ++r) {
        game_runs.add(start_once(game, {}, directory, "MORVELIS"));
        less_runs.add(start_once("/usr/bin/less", {page}, directory, "MORVELIS"));
        if (!with_parts) continue;
        loading_runs.add(start_once(parts, {"loading"}, directory, "MORVELIS"));
        terminfo_runs.add(start_once(parts, {"terminfo"}, directory, "MORVELIS"));
    }
    std::remove(page.c_str());
    print_figure("Start-up: exec to the title screen on the terminal, beside less in the same run",
                 Goal{GoalKind::at_most, 1.1, "<= 1.1 x less"},
                 median(game_runs.wall) / median(less_runs.wall),
                 fixed(median(game_runs.wall), 2) + " ms (less " + fixed(median(less_runs.wall), 2) + " ms)");
    print_figure("Start-up: processor time to the title screen (schedstat), beside less",
                 Goal{GoalKind::at_most, 1.1, "<= 1.1 x less"},
                 median(game_runs.processor) / median(less_runs.processor),
                 fixed(median(game_runs.processor), 2) + " ms (less " +
                     fixed(median(less_runs.processor), 2) + " ms)");
    const double over_less = median(game_runs.memory) - median(less_runs.memory);
    print_figure(
        "Start-up: peak resident memory (VmHWM at the title) beyond less's",
        Goal{GoalKind::at_most, 0.5, "<= less + 0.5 MiB"}, over_less,
        fixed(median(game_runs.memory), 2) + " MiB (less " + fixed(median(less_runs.memory), 2) + " MiB)");
    if (with_parts) {
        const double loading = median(loading_runs.processor);
        const double terminfo = median(terminfo_runs.processor);
        const double whole = median(game_runs.processor);
        print_reference("Start-up, part by part: processor time (schedstat, medians)",
                        "loading " + fixed(loading, 2) + " ms, terminfo " + fixed(terminfo - loading, 2) +
                            " ms, the first frame " + fixed(whole - terminfo, 2) + " ms",
                        "exec to text: loading " + fixed(median(loading_runs.wall), 2) + " ms, + terminfo " +
                            fixed(median(terminfo_runs.wall), 2) + " ms, the game " +
                            fixed(median(game_runs.wall), 2) + " ms");
        print_reference("Start-up, part by part: peak resident memory",
                        "loading " + fixed(median(loading_runs.memory), 2) + " MiB, + terminfo " +
                            fixed(median(terminfo_runs.memory), 2) + " MiB, the game " +
                            fixed(median(game_runs.memory), 2) + " MiB",
                        "");
    }
    const std::string companion = (std::filesystem::path(game).parent_path() / "volkara.chn").string();
    print_reference(
        "Stripped sizes of the programs",
        "morvelis " + stripped_size(game, directory) + ", volkara.chn " + stripped_size(companion, directory),
        "");
}

}  // namespace
}  // namespace morvelis::bench

int main(int argc, char** argv) {
    using namespace morvelis::bench;
    std::string game;
    int runs = 2;
    bool start_up_only = false;
    bool chosen_terms = false;
    bool slow_line = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--game" && i + 1 < argc) {
            game = argv[++i];
        } else if (argument == "--term" && i + 1 < argc) {
            if (!chosen_terms) terms.clear();
            chosen_terms = true;
            terms.push_back(argv[++i]);
        } else if (argument == "--no-slow-line") {
            slow_line = false;
        } else if (argument == "--start-up") {
            start_up_only = true;
        } else {
            runs = std::atoi(argv[i]);
        }
    }
    if (runs < 1) {
        std::fprintf(stderr,
                     "usage: %s [--game PROGRAM] [--term TERM]... [--no-slow-line] [--start-up] [runs]\n",
                     argv[0]);
        return 2;
    }
    try {
        const std::string directory = own_directory();
        if (game.empty()) game = directory + "/morvelis";
        // The game starts in this program's folder: a path relative to here would miss it.
        if (!game.starts_with('/')) game = std::filesystem::absolute(game).string();
        if (!start_up_only) {
            std::vector<MatchRun> all;
            for (const std::string& term : terms) {
                const LeastBytes least(term);
                for (int r = 0; r < runs; ++r) all.push_back(run_example_match(game, directory, term, least));
            }
            report_output(all);
            report_wake_ups(all);
            report_timing(all);
            if (slow_line) {
                std::vector<MatchRun> slow;
                const std::string term = terms.front();
                for (const long speed : {2400L, 1200L})
                    slow.push_back(run_example_match(game, directory, term, LeastBytes(term), speed));
                report_slow_line(slow);
            }
        }
        report_start_up(game, directory, std::max(9, 4 * runs + 1));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_terminal: %s\n", error.what());
        return 1;
    }
    return 0;
}
