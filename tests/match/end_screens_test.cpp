// SPDX-License-Identifier: MIT
// The end screens on their own: which lines the summary shows for which match, the key
// wait of the closing prompt, and the replay menu.
#include <gtest/gtest.h>

#include "console/console.hpp"
#include "match/end_screens.hpp"
#include "support/headless_platform.hpp"
#include "support/run.hpp"
#include "support/scenario.hpp"

namespace morvelis::testing {
namespace {

using enum Variant;

// One finished match and the text its summary must show. The number of rows also fixes where the
// closing prompt goes, so a case must list each line that comes before it.
struct Summary {
    const char* why;
    Position start;
    int moves;
    int analyses;
    std::vector<std::string> rows;  // rows 21 onwards, before the closing prompt
};

// Only the first case expects the praise: strength 3, four starting numbers with a largest of 7,
// and no analysis. The later cases each break a condition and must lose it. When analyses were
// requested, their count takes the place of the line in `none`.
TEST(EndScreens, ThePlayerWonSummaryAndItsPraise) {
    const std::string won = "SYGXARHThRIA!!   KerdIsate.  PlHuos kinHsevn poy kAmate:";
    const std::string none = "Den zhtHsate oYte mia anAlysh.";
    const std::string praise = "Paizete polY dynatO paixnIdi.";
    const Summary cases[] = {
        {"strong game", {last_wins, 3, {2, 3, 7, 1}}, 5, 0, {won + " 5", none, praise}},
        {"one analysis",
         {last_wins, 3, {2, 3, 7, 1}},
         5,
         1,
         {won + " 5", "PlHuos analYsevn poy zhtHsate: 1"}},
        {"twelve analyses",
         {last_loses, 3, {9, 9, 9, 9}},
         12,
         12,
         {won + " 12", "PlHuos analYsevn poy zhtHsate: 12"}},
        {"one value above 1", {last_wins, 3, {1, 1, 1, 7}}, 2, 0, {won + " 2", none}},
        {"strength 2", {last_wins, 2, {2, 3, 7, 1}}, 3, 0, {won + " 3", none}},
        {"strength 1", {last_loses, 1, {7, 7, 7, 7}}, 3, 0, {won + " 3", none}},
        {"three numbers", {last_wins, 3, {9, 9, 9}}, 3, 0, {won + " 3", none}},
        {"largest start 6", {last_wins, 3, {6, 6, 6, 6}}, 3, 0, {won + " 3", none}},
        {"one zero among four", {last_wins, 3, {8, 8, 8, 0}}, 3, 0, {won + " 3", none}},
        {"no move", {last_loses, 3, {1, 1, 1}}, 0, 0, {won + " 0", none}},
    };
    for (const Summary& c : cases) {
        SCOPED_TRACE(c.why);
        Scenario s;
        s.set_position(c.start);
        s.state().player_moves = static_cast<std::int16_t>(c.moves);
        s.state().analyses_requested = static_cast<std::int16_t>(c.analyses);
        // The prompt follows the last row directly. Three rows put it on 21 + 3 = 24, so the shift
        // is 1: the rows are then looked for on 20 to 22 and the prompt on 23.
        const int prompt_row = 21 + static_cast<int>(c.rows.size());
        // A closing prompt on row 24 scrolls everything up one row.
        const int shift = prompt_row == 24 ? 1 : 0;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const int r = 21 + static_cast<int>(i) - shift;
            s.sees(r, c.rows[i]).sees_attributes(r, 1, static_cast<int>(c.rows[i].size()), inverse_attribute);
        }
        // Expectations and the key are queued before the run, because they are checked when the
        // code under test stops to wait.
        s.sees_closing_prompt(prompt_row - shift).sees_blank(24).beeps(1).types(" ");
        EXPECT_TRUE(s.run([](Context& context) { show_player_won(context); }));
        // The rows are printed inverse, so the colour has to be put back before returning.
        EXPECT_EQ(s.screen().attribute(), normal_attribute);
    }
}

// A single message row leaves the prompt on 22, so nothing scrolls and the board stays in place.
// Enter ends the wait here, a space in the summary test.
TEST(EndScreens, TheComputerWonMessage) {
    Scenario s;
    s.set_position({last_wins, 3, {0, 0}});
    s.sees(21, "LypoYmai. Den prosEjate polY.")
        .sees_closing_prompt(22)
        .sees_blank(23)
        .sees_board({0, 0})
        .beeps(1)
        .types("\r");
    EXPECT_TRUE(s.run([](Context& context) { show_computer_won(context); }));
    EXPECT_EQ(s.screen().attribute(), normal_attribute);
}

TEST(EndScreens, TheKeyWaitDiscardsKeysTypedBeforeAndWithTheKeyPressed) {
    Scenario s;
    s.platform().type("1");  // waiting before the prompt
    s.types("x").types_after(0, "2").types_after(5, "3");
    bool rest_of_the_keys_kept = false;
    EXPECT_TRUE(s.run([&](Context& context) {
        wait_for_any_key(context.console);
        // The 1, the x and the 2 are gone by now, and the 3 has not arrived yet.
        EXPECT_FALSE(context.console.key_waiting());
        // The key typed later is still to come.
        context.console.block_until_key();
        // Reading the 3 shows that the wait drops only what was there when it ended.
        rest_of_the_keys_kept = context.console.poll_key() == "3";
    }));
    EXPECT_TRUE(rest_of_the_keys_kept);
    EXPECT_EQ(s.waits(), 1);
}

// On a slow line the prompt reaches the screen a while after it was written: a key
// typed in that while was typed before the player could see it.
TEST(EndScreens, TheKeyWaitDiscardsKeysTypedUntilThePromptReachedTheScreen) {
    struct Case {
        double display_delay;
        double waited_to;  // the time of the key that ended the wait
    };
    for (const Case c : {Case{0.0, 1.0}, Case{2.0, 3.0}}) {
        HeadlessPlatform platform;
        platform.set_display_delay(c.display_delay);
        platform.at(1.0);
        platform.type("1");
        platform.at(3.0);
        platform.type("3");
        Console console(platform);
        const RunResult result = run_program([&] { wait_for_any_key(console); });
        EXPECT_EQ(result.end, RunEnd::returned) << c.display_delay;
        EXPECT_DOUBLE_EQ(platform.seconds(), c.waited_to) << c.display_delay;
        EXPECT_FALSE(console.key_waiting()) << c.display_delay;
    }
}

// Each key outside 1 and 2 costs one beep and one more wait at an unchanged menu: "x31" gives
// three waits and two beeps.
TEST(EndScreens, TheReplayMenuClearsTheScreenAndRefusesThree) {
    struct Case {
        std::string keys;  // one answer per wait
        ReplayChoice choice;
        int beeps;
    };
    const Case cases[] = {
        {"1", ReplayChoice::same_start, 0},
        {"2", ReplayChoice::new_start, 0},
        {"32", ReplayChoice::new_start, 1},
        {"x31", ReplayChoice::same_start, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("keys " + c.keys);
        Scenario s;
        s.set_position({last_wins, 3, {3, 4, 5}});
        for (const char key : c.keys) {
            s.sees_replay_menu().sees_blank(1).sees_blank(2, 1, 80).sees_blank(20).types(std::string(1, key));
        }
        // Starts empty, so a run that stops before a choice is made cannot match either expected
        // value.
        std::optional<ReplayChoice> choice;
        EXPECT_TRUE(s.run([&choice](Context& context) { choice = replay_menu(context.console); }));
        EXPECT_EQ(choice, c.choice);
        EXPECT_EQ(s.bells(), c.beeps);
        EXPECT_TRUE(blank(s.screen(), 21) && blank(s.screen(), 22) && blank(s.screen(), 23));
    }
}

}  // namespace
}  // namespace morvelis::testing
