// SPDX-License-Identifier: MIT
// The whole game on the headless platform, played by the fuzzer's keys until they run
// out. The game state's invariants are checked at every wait of the program and, in the
// second mode, after every turn; the program's normal ends (the stop request, the error
// report, the hand-over, keys run out) are all fine; anything else is a fault.
//
// Byte 0 chooses the mode: even, the program from its start (title screen, help pages,
// start menu, matches); odd, the matches alone, turn by turn. Bytes 1 to 3 give the time
// of day the seed is taken from (or the random state, in the second mode). The rest are
// keys (fuzz_script.hpp).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "app/shell.hpp"
#include "engine/computer_move.hpp"
#include "engine/player_turn.hpp"
#include "fuzz_script.hpp"
#include "game/setup.hpp"
#include "game/starting_position.hpp"
#include "match/end_screens.hpp"
#include "match/match_flow.hpp"
#include "support/game_invariants.hpp"
#include "support/run.hpp"
#include "support/screen_assertions.hpp"

namespace {

using morvelis::GameState;
using morvelis::Screen;

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "program: %s\n", what.c_str());
    std::abort();
}

void expect_sound(const std::vector<std::string>& violations, const char* when) {
    if (!violations.empty()) fault(std::string(when) + ": " + morvelis::testing::describe(violations));
}

void check_screen(const Screen& screen) {
    if (screen.cursor_row() < 1 || screen.cursor_row() > morvelis::screen_rows ||
        screen.cursor_column() < 1 || screen.cursor_column() > morvelis::screen_columns) {
        fault("the cursor left the screen");
    }
}

// The match screen is up from its game start until the replay menu clears the screen:
// the banner in inverse colours on row 1, which no typed key can put there (typed
// bytes are echoed in the normal colours).
bool match_screen_up(const Screen& screen) {
    constexpr std::string_view banner = "                   O paIkths poy ua paIjei teleytaIos ";
    return screen.row_text(1).starts_with(banner) &&
           screen.cell(1, 1).attribute == morvelis::inverse_attribute &&
           screen.cell(1, static_cast<int>(banner.size())).attribute == morvelis::inverse_attribute;
}

// The matches turn by turn, as the match flow plays them, with the state checked after
// every turn.
[[noreturn]] void play_checked_matches(morvelis::Context& context, bool& in_match) {
    using namespace morvelis;
    for (;;) {
        in_match = false;
        if (run_setup(context) == StartKind::drawn) drawn_start(context);
        else typed_start(context);
        expect_sound(testing::state_violations(context.state), "after the setup");
        ReplayChoice choice = ReplayChoice::same_start;
        while (choice == ReplayChoice::same_start) {
            bool player_next = start_match(context) == FirstMover::player;
            in_match = true;
            expect_sound(testing::match_violations(context.state), "at the game start");
            for (bool over = false; !over;) {
                if (player_next) {
                    const PlayerTurnResult result = player_turn(context);
                    expect_sound(testing::match_violations(context.state), "after the player's turn");
                    if (result == PlayerTurnResult::new_game) break;
                }
                switch (computer_turn(context)) {
                    case TurnOutcome::player_to_move:
                        player_next = true;
                        if (context.state.current.sum < 2) fault("the player must move with a sum below 2");
                        break;
                    case TurnOutcome::computer_won:
                        show_computer_won(context);
                        over = true;
                        break;
                    case TurnOutcome::player_won:
                        show_player_won(context);
                        over = true;
                        break;
                }
                expect_sound(testing::match_violations(context.state), "after the computer's turn");
            }
            choice = replay_menu(context.console);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    morvelis::testing::HeadlessConsole h;
    GameState state{};
    morvelis::Context context{h.console, state};
    const bool turn_by_turn = (data[0] & 1) != 0;
    h.platform.set_time_of_day({data[1] % 24, data[2] % 60, data[3] % 60, 0});
    // Half the runs find the companion program, half get the error report.
    if (data[0] & 2) h.platform.set_hand_over_result(std::nullopt);
    morvelis::fuzz::script_keys(h.platform, data + 4, size - 4);

    bool in_match = false;
    h.platform.on_present([&](const Screen& screen, morvelis::MonoTime) {
        check_screen(screen);
        expect_sound(morvelis::testing::state_violations(state), "at a wait");
        if (in_match || match_screen_up(screen)) {
            expect_sound(morvelis::testing::match_violations(state), "at a wait in a match");
        }
    });

    try {
        h.run([&] {
            if (turn_by_turn) {
                h.console.seed_random(data[1] * 65536.0 + data[2] * 256 + data[3]);
                play_checked_matches(context, in_match);
            }
            morvelis::start_program(context);
        });
    } catch (const std::exception& e) {
        fault(std::string("exception: ") + e.what());
    } catch (const morvelis::testing::BusyPolling&) {
        fault("the program polled for keys without waiting");
    }
    return 0;
}
