// SPDX-License-Identifier: MIT
// Answers a player should not give: numbers beyond 16 bits, lines of 255 bytes and more,
// pasted floods of keys, control bytes. Each refused answer is met with one beep and the
// same question, on the same screen, with the game state as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/player_turn.hpp"
#include "game/setup.hpp"
#include "game/starting_position.hpp"
#include "support/game_invariants.hpp"
#include "support/scenario.hpp"

namespace morvelis::testing {
namespace {

using enum Variant;

// Numbers that no 16-bit integer holds, and others that land outside every range.
const std::vector<std::string> beyond_16_bits = {
    "1E10", "-1E10", "99999999999999999999", "1D400", "-1D400", "&HFFFF", std::string(255, '9'),
};
// Whatever the question, these name no acceptable number: 0 or beyond 16 bits, or a
// line too long for the prompt area.
const std::vector<std::string> refused_everywhere = {
    "1E10",
    "-1E10",
    "99999999999999999999",
    "1D400",
    "-1D400",
    "&HFFFF",
    std::string(255, '9'),
    std::string(400, '8'),
    "-" + std::string(300, '7'),
};

// What the screen and the state were at one wait, to compare with a later one.
struct Moment {
    Screen screen;
    GameState state;
};

ScenarioCheck remember(const std::shared_ptr<Moment>& moment) {
    return [moment](const Scenario& s) { *moment = Moment{s.screen(), s.state()}; };
}

ScenarioCheck unchanged_since(const std::shared_ptr<Moment>& moment, std::string answer) {
    return [moment, answer](const Scenario& s) {
        const std::string what = "after \"" + printable(answer.substr(0, 40)) + "\"";
        EXPECT_EQ(describe(state_differences(moment->state, s.state())), "") << what;
        for (int r = 1; r <= screen_rows; ++r) {
            EXPECT_EQ(printable(s.screen().row_text(r)), printable(moment->screen.row_text(r)))
                << what << ", row " << r;
            for (int c = 1; c <= screen_columns; ++c) {
                if (s.screen().cell(r, c).attribute != moment->screen.cell(r, c).attribute) {
                    ADD_FAILURE() << what << ": attribute of row " << r << ", column " << c;
                    return;
                }
            }
        }
        EXPECT_EQ(s.screen().cursor_row(), moment->screen.cursor_row()) << what;
        EXPECT_EQ(s.screen().cursor_column(), moment->screen.cursor_column()) << what;
    };
}

constexpr std::string_view count_question = "POsoys ariumoYs uElete na periExei h syllogH afethrIas;";
constexpr std::string_view start_kind_question =
    "An uElete to paixnIdi na arxIsei apO tyxaIa afethrIa, patHste 1";

TEST(HostileInput, CountQuestionRefusesAndAsksAgain) {
    std::vector<std::string> answers = refused_everywhere;
    answers.push_back("&H10000");                   // 0: beyond 16 bits as an unsigned value
    answers.push_back("\x01\x02\x04\x05\x06\x0E");  // control bytes, no number
    for (const std::string& answer : answers) {
        Scenario s;
        auto before = std::make_shared<Moment>();
        s.types("2");
        s.types("3");
        s.sees(21, count_question).check(remember(before)).types(answer + "\r");
        s.sees(21, count_question).beeps(1).check(unchanged_since(before, answer)).types("4\r");
        s.sees(21, start_kind_question).beeps(0).types("");
        s.run([](Context& context) { run_setup(context); });
        EXPECT_EQ(s.state().number_count, 4) << printable(answer);
    }
}

TEST(HostileInput, TypedStartRefusesAndAsksAgain) {
    std::vector<std::string> answers = refused_everywhere;
    answers.push_back("-1");
    for (const std::string& answer : answers) {
        Scenario s;
        auto before = std::make_shared<Moment>();
        s.types("2");
        s.types("3");
        s.types("3\r");
        s.types("2");
        s.types("5\r");  // the first number; the question for the second:
        s.sees_at(22, 1, "AriumOs 2 ( ApO 0 mExri 99 ) ?").check(remember(before)).types(answer + "\r");
        s.sees_at(22, 1, "AriumOs 2 ( ApO 0 mExri 99 ) ?")
            .beeps(1)
            .check(unchanged_since(before, answer))
            .types("6\r");
        s.sees_at(22, 1, "AriumOs 3 ( ApO 0 mExri 99 ) ?").types("7\r");
        EXPECT_TRUE(s.run([](Context& context) {
            run_setup(context);
            typed_start(context);
        })) << printable(answer);
        EXPECT_EQ(s.state().start_value[1], 5);
        EXPECT_EQ(s.state().start_value[2], 6);
        EXPECT_EQ(s.state().start_value[3], 7);
        EXPECT_EQ(describe(match_violations([&] {
                      GameState started = s.state();
                      started.begin_match();
                      return started;
                  }())),
                  "");
    }
}

TEST(HostileInput, MoveQuestionRefusesAndAsksAgain) {
    std::vector<std::string> answers = refused_everywhere;
    answers.push_back("&H10000");
    answers.push_back("\x01\x02\x03\x04");
    answers.push_back(
        "\x0C"
        "12");  // Ctrl+L: no clearing of the board
    answers.push_back(
        "\x0B\x1E\x1D"
        "board");                              // home, up, left: no writing over it
    answers.push_back(std::string(255, 'a'));  // not the analysis letter: a whole item is compared
    for (const std::string& answer : answers) {
        Scenario s;
        s.set_position({last_wins, 3, {5, 3, 7}});
        auto before = std::make_shared<Moment>();
        s.sees_move_question().check(remember(before)).types(answer + "\r");
        s.sees_move_question().beeps(1).check(unchanged_since(before, answer)).types("7\r");
        s.sees_replacement_question(7).types("2\r");
        std::optional<PlayerTurnResult> result;
        s.run([&result](Context& context) { result = player_turn(context); });
        EXPECT_EQ(result, PlayerTurnResult::move_made) << printable(answer);
        EXPECT_EQ(s.state().current_value[3], 2);
        EXPECT_EQ(describe(match_violations(s.state())), "");
    }
}

TEST(HostileInput, ReplacementQuestionRefusesAndAsksAgain) {
    std::vector<std::string> answers = refused_everywhere;
    answers.push_back("7");  // not smaller than the old value
    for (const std::string& answer : answers) {
        Scenario s;
        s.set_position({last_wins, 3, {5, 3, 7}});
        auto before = std::make_shared<Moment>();
        s.sees_move_question().types("7\r");
        s.sees_replacement_question(7).check(remember(before)).types(answer + "\r");
        s.sees_replacement_question(7).beeps(1).check(unchanged_since(before, answer)).types("2\r");
        std::optional<PlayerTurnResult> result;
        s.run([&result](Context& context) { result = player_turn(context); });
        EXPECT_EQ(result, PlayerTurnResult::move_made) << printable(answer);
        EXPECT_EQ(s.state().current_value[3], 2);
        EXPECT_EQ(describe(match_violations(s.state())), "");
    }
}

TEST(HostileInput, APastedFloodIsTakenAnswerByAnswerAndTheGameGoesOn) {
    // Two thousand refused answers pasted at once: the keyboard keeps 4,096 keys, that is
    // 1,365 whole answers and the first key of the next.
    std::string flood;
    for (int i = 0; i < 2000; ++i) flood += "12\r";
    Scenario s;
    s.set_position({last_wins, 3, {5, 3, 7}});
    auto before = std::make_shared<Moment>();
    s.sees_move_question().check(remember(before)).types(flood);
    // Each refusal queued its beep; with 32 tones waiting the next waits for one to end,
    // so at least 1,365 - 32 tones of 0.247 s have been played.
    s.sees(21, "DVste ton ariumO poy uElete na antikatastHsete ? 1")
        .check([&s](const Scenario&) { EXPECT_GT(s.platform().seconds(), (1365 - 32) * 0.247); })
        .types("\x1b\r");  // Esc erases the kept key; the empty answer is refused too
    s.sees_move_question().check(unchanged_since(before, "the flood")).types("5\r");
    s.sees_replacement_question(5).types("0\r");
    std::optional<PlayerTurnResult> result;
    s.run([&result](Context& context) { result = player_turn(context); });
    EXPECT_EQ(result, PlayerTurnResult::move_made);
    EXPECT_EQ(s.state().current_value[1], 0);
    EXPECT_EQ(s.state().player_moves, 1);
    EXPECT_EQ(describe(match_violations(s.state())), "");
}

// Refusals typed faster than their tones: each is one beep, and each bell rings as its
// tone starts, the later ones while the question waits again.
TEST(HostileInput, ThreeRefusalsTypedAtOnceAreThreeBeeps) {
    Scenario s;
    s.set_position({last_wins, 3, {5, 3, 7}});
    s.sees_move_question().types("0\r9\r4\r");
    s.sees_move_question().beeps(3).types("5\r");
    s.sees_replacement_question(5).beeps(0).types("0\r");
    s.run([](Context& context) { player_turn(context); });
    EXPECT_EQ(s.bells(), 3);
}

TEST(HostileInput, ControlBytesTypedIntoALineStayCellsOfTheirOwn) {
    // Bytes 1-6 and 14-26 are written into cells like any other; the move question
    // refuses a line of them and leaves the screen as it was once the prompt is cleared.
    std::string controls;
    for (int b = 1; b <= 26; ++b) {
        if (b < 7 || b > 13) controls += static_cast<char>(b);
    }
    Scenario s;
    s.set_position({last_wins, 3, {5, 3, 7}});
    s.sees_move_question().types(controls);
    s.check([&controls](const Scenario& s) {
         EXPECT_EQ(text_at(s.screen(), 21, 50, static_cast<int>(controls.size())), controls);
     }).types("\r");
    s.sees_move_question().beeps(1).types("");
    s.run([](Context& context) { player_turn(context); });
    EXPECT_EQ(describe(match_violations(s.state())), "");
}

}  // namespace
}  // namespace morvelis::testing
