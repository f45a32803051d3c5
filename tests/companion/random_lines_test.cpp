// SPDX-License-Identifier: MIT
// Random lines through the analyser (moves, steps back, the other variant, numbers
// changed or given their own value, questions left half-way), and every screen of them
// at the menu judged by a search of the game tree that knows nothing of nim-sums: the
// verdict, the good moves under the allowed heading, the other numbers' column, the
// binary forms and the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <bitset>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "companion/analyser_rows.hpp"
#include "companion/analyser_screen.hpp"
#include "companion/analyser_session.hpp"
#include "console/numbers.hpp"
#include "support/game_tree.hpp"
#include "support/variant_printing.hpp"

namespace morvelis::testing {
namespace {

constexpr int largest_changed_value = 15;  // keeps the game tree small

bool all_zero(const std::vector<int>& values) {
    return std::all_of(values.begin(), values.end(), [](int v) { return v == 0; });
}

int nim_sum_of(const std::vector<int>& values) {
    int nim_sum = 0;
    for (const int v : values) {
        nim_sum ^= v;
    }
    return nim_sum;
}

// What the analyser must hold after each step: the position typed in (or made by the
// last change), the moves played from it, the variant.
struct Model {
    Variant variant;
    std::vector<int> start;
    std::vector<std::pair<std::size_t, int>> moves;  // index, new value
    bool made_by_change = false;                     // the start is a position a change made

    std::vector<int> current() const {
        std::vector<int> values = start;
        for (const auto& [index, value] : moves) {
            values[index] = value;
        }
        return values;
    }
    bool first_to_move() const { return moves.size() % 2 == 0; }
};

// What row 20 must say, from the search of the game tree and the counts alone.
std::string expected_verdict(const Model& model, GameTree& tree) {
    const std::vector<int> values = model.current();
    const std::string to_move = model.first_to_move() ? "prVtos" : "deYteros";
    const std::string other = model.first_to_move() ? "deYteros" : "prVtos";
    const bool wins = tree.side_to_move_wins(values);
    const std::string winner = wins ? to_move : other;
    if (all_zero(values)) {
        if (model.moves.empty()) {
            return "H uEsh eInai Hdh teleivmEnh: me aytH thn parallagH ua kErdize o " + winner + ".";
        }
        return "TElos paixnidioY: o " + other + " Epaije teleytaIos kai " +
               (model.variant == Variant::last_wins ? "kErdise." : "Exase. KErdise o " + winner + ".");
    }
    const std::string nim_sum_part = "Nim-Auroisma: " + std::to_string(nim_sum_of(values)) + ". ";
    const auto above_one = std::count_if(values.begin(), values.end(), [](int v) { return v > 1; });
    if (model.variant == Variant::last_loses && above_one <= 1) {
        return nim_sum_part + "Den metrA: o " + to_move +
               (wins ? " afHnei perittEs monAdes kai kerdIzei." : " brIskei perittEs monAdes kai xAnei.");
    }
    return nim_sum_part + "O " + to_move + (wins ? " to afHnei 0 kai kerdIzei." : " to brIskei 0 kai xAnei.");
}

// The listing beside the board: under the allowed heading exactly the winning moves the
// tree finds (in the inverse colours, as "value <-" in both listings), in the other
// column the value that would leave nim-sum 0 for every number without one (nim-sum
// listing only) with the legend of the first of them, and the words for no good move
// when there is none. The good move of each number, or -1, is the result.
std::vector<int> expect_listing(const Screen& screen, Variant variant, const std::vector<int>& values,
                                GameTree& tree) {
    const auto above_one = std::count_if(values.begin(), values.end(), [](int v) { return v > 1; });
    const bool endgame = variant == Variant::last_loses && above_one <= 1;
    std::vector<int> good_moves;
    std::string legend;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int r = static_cast<int>(i) + 2;
        std::vector<int> good;
        for (int v = 0; v < values[i]; ++v) {
            if (tree.move_wins(values, i, v)) {
                good.push_back(v);
            }
        }
        EXPECT_LE(good.size(), 1u) << "more than one good move from one number";
        SCOPED_TRACE("row " + std::to_string(r));
        good_moves.push_back(good.empty() ? -1 : good[0]);
        if (!good.empty()) {
            EXPECT_EQ(text_at(screen, r, 34, 5), format_field("##", good[0]) + " <-");
            EXPECT_EQ(attribute_at(screen, r, 34), inverse_attribute);
        } else {
            EXPECT_TRUE(blank(screen, r, 33, 39));
        }
        if (!endgame && good.empty()) {
            const std::string needed = format_field("###", values[i] ^ nim_sum_of(values));
            EXPECT_EQ(text_at(screen, r, 43, 5), "->" + needed);
            if (legend.empty()) {
                legend = format_field("##", values[i]) + " ->" + needed + ": ua Eprepe na megalVsei";
            }
        } else {
            EXPECT_TRUE(blank(screen, r, 42, 44));
        }
    }
    const bool any_good_move = tree.side_to_move_wins(values);
    EXPECT_EQ(std::any_of(good_moves.begin(), good_moves.end(), [](int g) { return g >= 0; }), any_good_move);
    EXPECT_EQ(text_at(screen, 5, 13, 19), any_good_move ? std::string(19, ' ') : no_good_move + "  ");
    EXPECT_EQ(text_at(screen, 6, 1, 33), legend.empty() ? std::string(33, ' ') : legend + " ");
    return good_moves;
}

// The numbers in binary at their places' columns, the place values over them, the
// nim-sum's highest 1 marked (nim-sum listing only) and each good move's target beside
// its number, then (room allowing) the rule and the nim-sum, or in the end game the
// counts of numbers above 1 and of ones.
void expect_binary_forms(const Screen& screen, Variant variant, const std::vector<int>& values,
                         const std::vector<int>& good_moves) {
    const int count = static_cast<int>(values.size());
    const int width = std::max(1, static_cast<int>(std::bit_width(static_cast<unsigned>(
                                      *std::max_element(values.begin(), values.end())))));
    const auto above_one = std::count_if(values.begin(), values.end(), [](int v) { return v > 1; });
    const bool endgame = variant == Variant::last_loses && above_one <= 1;
    const int x = nim_sum_of(values);
    const int deciding = endgame || x == 0 ? -1
                                           : static_cast<int>(std::bit_width(static_cast<unsigned>(x))) - 1;
    const int first_digit = digit_columns[width - 1];
    const auto expect_digits = [&](int r, int value) {
        EXPECT_EQ(text_at(screen, r, first_digit, 80 - first_digit), spaced_binary(value, width))
            << "row " << r;
        for (int bit = 0; bit < width; ++bit) {
            EXPECT_EQ(attribute_at(screen, r, digit_columns[bit]),
                      bit == deciding ? inverse_attribute : normal_attribute)
                << "row " << r << ", place " << (1 << bit);
        }
    };
    EXPECT_EQ(text_at(screen, 1, 1, 1), " ");
    for (int bit = 0; bit < width; ++bit) {
        EXPECT_EQ(text_at(screen, 1, digit_columns[bit], 1),
                  std::to_string(1 << bit).substr(bit >= 4 ? 1 : 0));
    }
    const int shift = 79 - (block_left(width) - 5);
    for (int i = 0; i < count; ++i) {
        const int r = i + 2;
        expect_digits(r, values[static_cast<std::size_t>(i)]);
        const int target = good_moves[static_cast<std::size_t>(i)];
        if (!endgame && target >= 0) {
            EXPECT_EQ(text_at(screen, r, first_digit - shift, 80 - first_digit),
                      spaced_binary(target, width).substr(0, static_cast<std::size_t>(80 - first_digit)))
                << "row " << r;
            EXPECT_EQ(text_at(screen, r, block_left(width) - 3, 2), "<-");
        } else {
            EXPECT_TRUE(blank(screen, r, 48, block_left(width) - 1)) << "row " << r;
        }
    }
    const int first_free = count + 2;
    if (first_free > 19) {
        return;
    }
    int sum_row = first_free;
    if (first_free <= 18) {
        EXPECT_EQ(text_at(screen, first_free, block_left(width), 80 - block_left(width)), binary_rule(width));
        ++sum_row;
    }
    const std::string sum_part = row(screen, sum_row).substr(33);
    if (endgame) {
        const auto ones = std::count(values.begin(), values.end(), 1);
        const std::string counts = "MegalYteroi toy 1: " + std::to_string(above_one) +
                                   ". MonAdes: " + std::to_string(ones) +
                                   (ones % 2 == 1 ? ", perittEs." : ", zygEs.");
        // Left of column 34 may stand the last move (expect_screen).
        EXPECT_EQ(sum_part, row_of({{80 - static_cast<int>(counts.size()), counts}}).substr(33));
    } else {
        EXPECT_EQ(text_at(screen, sum_row, block_left(width) - 14, 13), nim_sum_label);
        expect_digits(sum_row, x);
    }
}

void expect_screen(const Screen& screen, const Model& model, GameTree& tree) {
    const std::vector<int> values = model.current();
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(text_at(screen, static_cast<int>(i) + 2, 40, 2), format_field("##", values[i]));
    }
    EXPECT_EQ(text_at(screen, 1, 1, 60), analyser_banner(model.variant).substr(0, 60));
    EXPECT_EQ(row(screen, 20), expected_verdict(model, tree));
    const bool finished = all_zero(values);
    if (!finished) {
        EXPECT_TRUE(
            row(screen, 2).starts_with(model.first_to_move() ? first_to_move + "  " : second_to_move + "  "));
        const std::vector<int> good_moves = expect_listing(screen, model.variant, values, tree);
        expect_binary_forms(screen, model.variant, values, good_moves);
    }
    // The last move: written under the headings, its number blinking on the board.
    if (!model.moves.empty()) {
        Model before = model;
        before.moves.pop_back();
        const auto [index, new_value] = model.moves.back();
        const std::string text = "TeleytaIa kInhsh: " + std::to_string(new_value) + " <- " +
                                 std::to_string(before.current()[index]);
        EXPECT_EQ(text_at(screen, 7, 1, 33), text + std::string(33 - text.size(), ' '));
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(attribute_at(screen, static_cast<int>(i) + 2, 40),
                      i == index ? blinking_attribute : inverse_attribute);
        }
    }
    expect_menu(screen,
                MenuShown{!finished, !model.moves.empty(), model.made_by_change && model.moves.empty()});
}

// One step of a line: the keys it types, and the model changed as the analyser must.
class LineWalker {
public:
    LineWalker(AnalyserSession& s, Model& model, std::mt19937& random)
        : s_(s), model_(model), random_(random) {}

    void step() {
        const std::vector<int> values = model_.current();
        const bool finished = all_zero(values);
        switch (random_() % 8) {
            case 0:
            case 1:
            case 2:
                if (!finished) return play(values);
                return change(values);
            case 3:
                if (!model_.moves.empty()) return step_back();
                return change(values);
            case 4: return other_variant();
            case 5: return change(values);
            default: return leave(values);
        }
    }

private:
    int pick(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }

    // The first index holding `value`, as the analyser names a number.
    static std::size_t index_of(const std::vector<int>& values, int value) {
        return static_cast<std::size_t>(std::find(values.begin(), values.end(), value) - values.begin());
    }

    void play(const std::vector<int>& values) {
        std::vector<int> named;
        std::copy_if(values.begin(), values.end(), std::back_inserter(named), [](int v) { return v > 0; });
        const int value = named[static_cast<std::size_t>(pick(static_cast<int>(named.size())))];
        const int replacement = pick(value);
        s_.play(value, replacement);
        model_.moves.emplace_back(index_of(values, value), replacement);
    }

    void step_back() {
        s_.step_back();
        model_.moves.pop_back();
    }

    void other_variant() {
        s_.answer("2");
        model_.variant = model_.variant == Variant::last_loses ? Variant::last_wins : Variant::last_loses;
    }

    // Often to the number's own value (the line goes on) or to 0 (a finished game may
    // be typed so).
    void change(const std::vector<int>& values) {
        const int value = values[static_cast<std::size_t>(pick(static_cast<int>(values.size())))];
        const int kind = pick(4);
        const int new_value = kind == 0 ? value : kind == 1 ? 0 : pick(largest_changed_value + 1);
        s_.answer("3");
        s_.answer_line(std::to_string(value));
        s_.answer_line(std::to_string(new_value));
        if (new_value != value) {
            std::vector<int> changed = values;
            changed[index_of(values, value)] = new_value;
            model_.start = changed;
            model_.moves.clear();
            model_.made_by_change = true;
        }
    }

    // An empty line or Esc at one of the questions of choice 3 or 4: nothing changes.
    void leave(const std::vector<int>& values) {
        const bool by_escape = pick(2) == 0;
        const auto leave_question = [this, by_escape] {
            if (by_escape) {
                s_.answer("\x1b");
            } else {
                s_.answer_line("");
            }
        };
        const bool move = !all_zero(values) && pick(2) == 0;
        s_.answer(move ? "4" : "3");
        std::vector<int> named;
        std::copy_if(values.begin(), values.end(), std::back_inserter(named),
                     [move](int v) { return !move || v > 1; });
        if (!named.empty() && pick(2) == 0) {
            // At the second question: the replacement, which a 1 is not asked.
            s_.answer_line(
                std::to_string(named[static_cast<std::size_t>(pick(static_cast<int>(named.size())))]));
        }
        leave_question();
    }

    AnalyserSession& s_;
    Model& model_;
    std::mt19937& random_;
};

TEST(RandomLines, EveryScreenAgreesWithTheGameTree) {
    const std::vector<std::vector<int>> starts{
        {3, 4, 5},  {1, 2, 3, 4}, {7, 7},          {15, 9, 6, 1}, {2, 2, 1, 1, 1},
        {12, 0, 5}, {1},          {6, 1, 1, 0, 1}, {0, 0},
    };
    constexpr int steps_per_line = 14;
    std::mt19937 random(16);
    std::map<Variant, GameTree> trees;
    trees.emplace(Variant::last_loses, GameTree(Variant::last_loses));
    trees.emplace(Variant::last_wins, GameTree(Variant::last_wins));
    // The forms of row 20 the lines have passed through, by variant.
    std::set<std::string> forms_seen;
    int screens = 0;
    for (const Variant variant : {Variant::last_loses, Variant::last_wins}) {
        for (const auto& start : starts) {
            for (int line_number = 0; line_number < 3; ++line_number) {
                AnalyserSession s;
                std::vector<Screen> menus;  // the screen at each menu: one per step
                s.platform.on_present([&menus](const Screen& screen, MonoTime) {
                    if (row(screen, 21).starts_with("Gia Allh uEsh,")) {
                        menus.push_back(screen);
                    }
                });
                Model model{variant, start, {}};
                std::vector<Model> expected{model};
                s.enter(variant == Variant::last_loses ? "1" : "2", start);
                LineWalker walker(s, model, random);
                for (int step = 0; step < steps_per_line; ++step) {
                    walker.step();
                    expected.push_back(model);
                }
                s.run_until_waiting();
                ASSERT_EQ(menus.size(), expected.size()) << dump(s.screen());
                EXPECT_EQ(s.bells(), 0);
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    const Model& m = expected[i];
                    SCOPED_TRACE("variant " + variant_letter(m.variant) + ", start " +
                                 ::testing::PrintToString(m.start) + ", " + std::to_string(m.moves.size()) +
                                 " moves, step " + std::to_string(i) + dump(menus[i]));
                    GameTree& tree = trees.at(m.variant);
                    expect_screen(menus[i], m, tree);
                    const std::string verdict = row(menus[i], 20);
                    for (const std::string form :
                         {"kai kerdIzei", "kai xAnei", "Den metrA", "TElos", "Hdh"}) {
                        if (verdict.find(form) != std::string::npos) {
                            forms_seen.insert(variant_letter(m.variant) + ": " + form);
                        }
                    }
                    ++screens;
                }
            }
        }
    }
    const std::set<std::string> every_form{"x: kai kerdIzei", "x: kai xAnei", "x: Den metrA",
                                           "x: TElos",        "x: Hdh",       "k: kai kerdIzei",
                                           "k: kai xAnei",    "k: TElos",     "k: Hdh"};
    EXPECT_EQ(forms_seen, every_form);
    EXPECT_GT(screens, 700);
}

}  // namespace
}  // namespace morvelis::testing
