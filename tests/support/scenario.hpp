// SPDX-License-Identifier: MIT
// Scenario tests play the game as a player does: each step waits until the program
// waits for the player, checks what the screen then shows, and types the step's keys.
//
//   Scenario s;
//   s.types("2")                                   // variant: the last move wins
//    .sees(21, "Gia xamhlH stAumh, patHste 1").types("3")
//    ...
//   s.play_matches();
//
// The player takes a second of virtual time before each answer, so the beeps of one
// answer are heard apart from those of the next. Keys can also be typed at a virtual
// time after a step (types_after), to land during an animation.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "game/context.hpp"
#include "game/game_state.hpp"
#include "support/headless_platform.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {

class Scenario;
using ScenarioCheck = std::function<void(const Scenario&)>;

// The game state of a match in progress, as tests set it up without the dialogues.
struct Position {
    Variant variant = Variant::last_wins;
    int strength = 3;
    std::vector<int> values;
};

class Scenario {
public:
    Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // What the screen shows at the next wait, before that step's keys are typed.
    Scenario& sees(int row, std::string_view text);  // whole row, trailing blanks aside
    Scenario& sees_at(int row, int column, std::string_view text);
    Scenario& sees_blank(int row, int first = 1, int last = 80);
    Scenario& sees_board(std::initializer_list<int> values, int first_row = 2);
    // Tones queued since the previous wait: one a refusal. (Their bells ring as each tone
    // starts, some of them during the wait itself.)
    Scenario& beeps(int count);
    Scenario& sees_attributes(int row, int first, int last, std::uint8_t attribute);
    Scenario& check(ScenarioCheck check);

    // The questions of a match, as they stand while the program waits for the answer.
    Scenario& sees_move_question(bool analysis_offered = true);
    Scenario& sees_replacement_question(int old_value);
    Scenario& sees_who_moves_first();
    Scenario& sees_replay_menu();
    Scenario& sees_closing_prompt(int row);
    // Ends the step: the keys the player types at that wait.
    Scenario& types(std::string_view keys);
    // Keys typed `seconds` of virtual time after the step's own keys, wherever the
    // program then is; they go through the keyboard queue like any key.
    Scenario& types_after(double seconds, std::string_view keys);
    // The answers of the setup for a typed start of these values: the variant, the
    // strength, the count, the typed kind of start and each value.
    Scenario& types_setup(const Position& position);

    // Runs the match flow until the script has been played.
    void play_matches();
    // Runs one dialogue until it returns or the script has been played. Returns true
    // when it returned.
    bool run(const std::function<void(Context&)>& dialogue);

    // Sets up a match in progress: options, start values and statistics, the board
    // drawn, counters reset as at a game start.
    void set_position(const Position& position);

    const Screen& screen() const { return console_.screen(); }
    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    Context& context() { return context_; }
    HeadlessPlatform& platform() { return headless_; }
    int bells() const;
    int waits() const { return waits_; }  // how often the program has waited for keys

private:
    struct Step {
        std::vector<ScenarioCheck> checks;
        std::string keys;
        std::vector<std::pair<double, std::string>> later;
        bool closed = false;
    };
    class Player;  // the Platform seen by the console

    Step& open_step();
    void on_wait();
    void finish_run();

    HeadlessPlatform headless_;
    std::unique_ptr<Platform> player_;
    Console console_;
    GameState state_;
    Context context_;
    std::deque<Step> steps_;
    std::deque<Key> typed_;
    int waits_ = 0;
    std::size_t tones_at_last_wait_ = 0;
    int step_number_ = 0;
    std::string current_step_keys_;
};

// Escapes control and code page 737 bytes, for failure messages.
std::string printable(std::string_view bytes);

}  // namespace morvelis::testing
