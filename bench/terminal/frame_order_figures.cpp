// SPDX-License-Identifier: MIT
// What the frame writer's search for the cheapest order of a frame's runs gains over a
// greedy order, and what it costs. Every frame of the example match, as the game
// presents it on the tests' headless platform, is written by the terminal's frame
// writer for each TERM of the end-to-end tests, once with each order:
//   - the bytes of the whole match, and of its animation frames (those presented a tick
//     after the one before: the steps of the slides), with each order;
//   - the time per frame, this program's clock around the writer alone (the median of
//     several passes over the whole match);
//   - the heap allocations per frame, counted by this program's own operator new.
//
//   bench_frame_order [passes]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/figures.hpp"
#include "console/screen.hpp"
#include "headless/example_match.hpp"
#include "terminal/e2e_terms.hpp"
#include "terminal/frame_writer.hpp"
#include "terminal/terminfo.hpp"

#include <term.h>

namespace {

std::size_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace morvelis::bench {
namespace {

using terminal::FrameWriter;
using terminal::RunOrder;

const auto& terms = e2e_terms;

struct Presented {
    Screen screen;
    bool animation = false;  // a tick or two after the frame before
};

std::vector<Presented> example_match_frames() {
    testing::HeadlessPlatform platform;
    std::vector<Presented> frames;
    MonoTime last{};
    platform.on_present([&](const Screen& screen, MonoTime at) {
        const bool animation = !frames.empty() && at - last <= std::chrono::milliseconds(120);
        frames.push_back(Presented{screen, animation});
        last = at;
    });
    if (!play_example_match(platform))
        throw std::runtime_error("the example match did not end at the replay menu");
    return frames;
}

terminal::TerminalCapabilities capabilities_of(const std::string& term) {
    int error = 0;
    if (setupterm(term.c_str(), -1, &error) != 0) throw std::runtime_error("no description for " + term);
    const terminal::ColourDepth depth = terminal::choose_colour_depth(tigetnum("colors") > 0,
                                                                      tigetnum("colors"), tigetnum("pairs"));
    terminal::TerminalCapabilities caps = terminal::read_capabilities(depth, term);
    del_curterm(cur_term);
    return caps;
}

struct Written {
    std::vector<std::size_t> bytes;  // per frame
    double nanoseconds_per_frame = 0;
    double allocations_per_frame = 0;
};

Written write_match(const terminal::TerminalCapabilities& caps, RunOrder order,
                    const std::vector<Presented>& frames, int passes) {
    Written out;
    std::vector<double> times;
    for (int pass = 0; pass < passes; ++pass) {
        FrameWriter writer(caps, true, order);
        std::vector<std::size_t> bytes;
        bytes.reserve(frames.size());
        const std::size_t allocated = allocations;
        const auto start = std::chrono::steady_clock::now();
        for (const Presented& frame : frames)
            bytes.push_back(writer.frame(frame.screen, screen_rows, screen_rows, screen_columns).size());
        const auto took = std::chrono::steady_clock::now() - start;
        // The vector of byte counts is reserved: every allocation counted is the writer's.
        out.allocations_per_frame = static_cast<double>(allocations - allocated) /
                                    static_cast<double>(frames.size());
        times.push_back(
            static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()) /
            static_cast<double>(frames.size()));
        out.bytes = std::move(bytes);
    }
    out.nanoseconds_per_frame = median(times);
    return out;
}

std::size_t sum(const std::vector<std::size_t>& bytes, const std::vector<Presented>& frames,
                bool animation_only) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!animation_only || frames[i].animation) total += bytes[i];
    }
    return total;
}

void report(const std::vector<Presented>& frames, int passes) {
    std::vector<double> searched_ns, greedy_ns, searched_allocations, greedy_allocations;
    double largest_gain = 0;
    for (const std::string_view term : terms) {
        const terminal::TerminalCapabilities caps = capabilities_of(std::string(term));
        const Written searched = write_match(caps, RunOrder::searched, frames, passes);
        const Written greedy = write_match(caps, RunOrder::greedy, frames, passes);
        int cheaper = 0, dearer = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            cheaper += searched.bytes[i] < greedy.bytes[i];
            dearer += searched.bytes[i] > greedy.bytes[i];
        }
        const auto share = [](std::size_t a, std::size_t b) {
            return fixed(100.0 * (static_cast<double>(b) - static_cast<double>(a)) / static_cast<double>(b),
                         1);
        };
        const std::size_t match_searched = sum(searched.bytes, frames, false);
        const std::size_t match_greedy = sum(greedy.bytes, frames, false);
        const std::size_t slides_searched = sum(searched.bytes, frames, true);
        const std::size_t slides_greedy = sum(greedy.bytes, frames, true);
        largest_gain = std::max(largest_gain,
                                static_cast<double>(match_greedy) - static_cast<double>(match_searched));
        print_reference(
            "Frame order: the example match's bytes, searched against greedy, " + std::string(term),
            std::to_string(match_searched) + " B against " + std::to_string(match_greedy) + " B (" +
                share(match_searched, match_greedy) + " % fewer); the slides' steps " +
                std::to_string(slides_searched) + " B against " + std::to_string(slides_greedy) + " B; " +
                std::to_string(cheaper) + " of " + std::to_string(frames.size()) + " frames cheaper, " +
                std::to_string(dearer) + " dearer");
        searched_ns.push_back(searched.nanoseconds_per_frame);
        greedy_ns.push_back(greedy.nanoseconds_per_frame);
        searched_allocations.push_back(searched.allocations_per_frame);
        greedy_allocations.push_back(greedy.allocations_per_frame);
    }
    print_reference(
        "Frame order: time per frame of the example match, searched against greedy (median of the TERMs)",
        fixed(median(searched_ns) / 1000, 2) + " us against " + fixed(median(greedy_ns) / 1000, 2) +
            " us (largest " + fixed(*std::max_element(searched_ns.begin(), searched_ns.end()) / 1000, 2) +
            " against " + fixed(*std::max_element(greedy_ns.begin(), greedy_ns.end()) / 1000, 2) + ")");
    print_reference(
        "Frame order: heap allocations per frame, searched against greedy (median of the TERMs)",
        fixed(median(searched_allocations), 1) + " against " + fixed(median(greedy_allocations), 1));
    print_reference("Frame order: the most bytes the search saves on one TERM's example match",
                    fixed(largest_gain, 0) + " B");
}

}  // namespace
}  // namespace morvelis::bench

int main(int argc, char** argv) {
    using namespace morvelis::bench;
    const int passes = argc > 1 ? std::atoi(argv[1]) : 15;
    if (passes < 1) {
        std::fprintf(stderr, "usage: %s [passes]\n", argv[0]);
        return 2;
    }
    try {
        const std::vector<Presented> frames = example_match_frames();
        report(frames, passes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_frame_order: %s\n", error.what());
        return 1;
    }
    return 0;
}
