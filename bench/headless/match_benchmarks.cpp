// SPDX-License-Identifier: MIT
// Whole matches on the headless platform, from the first setup question to the replay
// menu, with the virtual clock: what the game costs the processor apart from waiting.
//
// The example match is the one the game's overview walks through (variant "k", strength
// 3, the typed start 3, 4, 5, the player first), typed from a fixed script. The random
// matches have a random setup and random legal moves, as a careless player makes them.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/figures.hpp"
#include "console/console.hpp"
#include "headless/answering_player.hpp"
#include "headless/example_match.hpp"
#include "match/match_flow.hpp"

namespace morvelis::bench {
namespace {

void example_match(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        testing::HeadlessPlatform platform;
        const bool played = play_example_match(platform);
        frames = platform.frames();
        if (!played) {
            state.SkipWithError("the example match did not end at the replay menu");
            break;
        }
    }
    state.counters["matches/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
    state.counters["frames/match"] = frames;
}

void random_match(benchmark::State& state) {
    std::mt19937 random(20240611);  // the same matches on every run
    double moves = 0;
    double frames = 0;
    for (auto _ : state) {
        GameState game;
        RandomPlayer player(game, random);
        Console console(player);
        console.seed_random(static_cast<double>(random() % 30000 + 1));
        Context context{console, game};
        try {
            play_matches(context);
        } catch (const ReplayMenuReached&) {
        }
        moves += player.moves();
        frames += player.frames();
    }
    state.counters["matches/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
    state.counters["moves/match"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
    state.counters["frames/match"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

BENCHMARK(example_match);
BENCHMARK(random_match);

// Whether a run ended in an error: the benchmark library of Debian 12 (1.7) says so in
// `error_occurred`, later ones (Debian 13's 1.9) in `skipped`.
template <typename Run>
bool ended_in_error(const Run& run) {
    if constexpr (requires { run.error_occurred; }) {
        return run.error_occurred;
    } else {
        return run.skipped == decltype(run.skipped)::SkippedWithError;
    }
}

// Keeps the median of each benchmark's matches per second for the figures.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that the lines stay plain in a file or a pipe.
    FigureReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (ended_in_error(run)) failed = true;
            const auto found = run.counters.find("matches/s");
            if (found == run.counters.end()) continue;
            // The median of the repetitions; a single run when there are none.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = found->second.value;
            } else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
                medians[run.run_name.function_name] = found->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medians;
    bool failed = false;
};

}  // namespace
}  // namespace morvelis::bench

int main(int argc, char** argv) {
    using namespace morvelis::bench;
    // Medians of several runs unless the command line asks otherwise, each benchmark first
    // warmed up for a second: the first matches of a cold process on a shared machine run
    // at half speed and would otherwise land in the figure.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string warm_up = "--benchmark_min_warmup_time=1";
    args.insert(args.begin() + 1, {repetitions.data(), aggregates.data(), warm_up.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const Goal goal{GoalKind::at_least, 10'000, ">= 10000 /s"};
    const struct {
        const char* benchmark;
        const char* figure;
    } figures[] = {
        {"example_match", "Headless: example match, matches per second (one core)"},
        {"random_match", "Headless: random setups and moves, matches per second (one core)"},
    };
    for (const auto& f : figures) {
        const auto found = reporter.medians.find(f.benchmark);
        if (found != reporter.medians.end()) {
            print_figure(f.figure, goal, found->second, fixed(found->second, 0) + " /s");
        }
    }
    return reporter.failed ? 1 : 0;
}
