// SPDX-License-Identifier: MIT
// The example match played on the shipped game on a pseudo-terminal, as a player types
// it: the title, the start menu, the setup (variant "k", strength 3, the typed start 3,
// 4, 5, the player first), an analysis asked for, Ctrl+Z and `fg` at the move question
// after it, then the moves 5 -> 1, 3 -> 2, 2 -> 1 and 1 against the computer's answers,
// to the replay menu. Each key is typed once the screen shows its question and the game
// rests (asleep, nothing written for a moment). Every byte the game writes is read and
// emulated; a frame is what arrives in one burst.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "terminal/least_bytes.hpp"
#include "terminal/process_counters.hpp"

namespace morvelis::bench {

struct Frame {
    std::size_t bytes = 0;
    std::int64_t arrival_ns = 0;       // CLOCK_MONOTONIC when its first byte was read
    int changed_cells = 0;             // cells whose look it changed
    std::optional<std::size_t> least;  // the fewest bytes it could have cost
    // On a slow line, where the game's frames arrive a byte or two at a time: the bytes
    // read since the line last stood idle, up to this one's last.
    std::size_t since_idle = 0;
};

enum class SlideKind { player, computer };

// An animation the match flow starts with an Enter: naming a number starts the
// player's slide, its new value the computer's answer (a pause of 0.4 s, then its
// slide). Its frames are those from the Enter to the next rest of the game.
struct Slide {
    SlideKind kind = SlideKind::player;
    std::int64_t enter_ns = 0;
    std::vector<Frame> frames;
    ContextSwitches switches;       // of the game, from its rest before the Enter to the next
    bool ends_at_question = false;  // the next rest is a question (not the end screen)
};

struct MatchRun {
    std::string term;
    std::vector<Slide> slides;
    std::size_t match_bytes = 0;  // from the start menu's Enter to the replay menu
    int match_frames = 0;
    long match_changed_cells = 0;
    std::size_t stop_bytes = 0;    // written between Ctrl+Z and the stop
    std::size_t resume_bytes = 0;  // written from `fg` to the next rest
    long line_speed = 0;           // bits a second of the line read at; 0: as fast as written
    // On a slow line: a key typed while the closing prompt was on its way to the screen
    // (its first words shown, not yet the rest) left the prompt waiting.
    bool early_key_discarded = false;
};

// With `line_speed`, on a line of that speed (pty_process.hpp); at the closing prompt a
// key is then typed while the prompt is still on its way.
MatchRun run_example_match(const std::string& game, const std::string& directory, const std::string& term,
                           const LeastBytes& least, long line_speed = 0);

}  // namespace morvelis::bench
