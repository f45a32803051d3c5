// SPDX-License-Identifier: MIT
// Entering a position: the analyser's first screen, the variant, the count and the
// values, with their refusals.
#include <gtest/gtest.h>

#include <string>

#include "companion/analyser_rows.hpp"
#include "companion/analyser_screen.hpp"
#include "companion/analyser_session.hpp"
#include "console/numbers.hpp"

namespace morvelis::testing {
namespace {

using enum Variant;

// Shares row 21 with count_question, one after the other, so a test tells which question is open
// by comparing that row with these texts.
const std::string variant_question = "An uElete, o paIkths poy ua antikatastHsei ton teleytaIo ariumO:";
const std::string count_question = "POsoys ariumoYs Exei h uEsh poy uElete na analyuEi;";

// Takes the expected text from analyser_banner, whose exact wording and padding the AnalyserBanner
// test pins. The attribute loop covers all 80 columns, so the padding spaces must be inverse as
// well as the letters.
void expect_banner(const Screen& screen, std::optional<Variant> variant) {
    EXPECT_EQ(text_at(screen, 1, 1, 80), analyser_banner(variant));
    for (int c = 1; c <= 80; ++c) {
        EXPECT_EQ(attribute_at(screen, 1, c), inverse_attribute) << "column " << c;
    }
}

void expect_variant_question(const Screen& screen) {
    EXPECT_EQ(row(screen, 21), variant_question);
    EXPECT_EQ(row(screen, 22), "NA XaNEI,    PAThSTE 1");
    EXPECT_EQ(row(screen, 23), "NA KERDiZEI, PAThSTE 2");
}

// Centred in the 62 columns left of the place values, so that it stands in the same
// place while a position is typed in and when it is analysed.
TEST(AnalyserBanner, NamesTheProgramCentredAndThenTheVariant) {
    EXPECT_EQ(analyser_banner(std::nullopt),
              std::string(18, ' ') + "ANaLYSH OPOIASDhPOTE UeSHS" + std::string(36, ' '));
    EXPECT_EQ(analyser_banner(last_loses), std::string(3, ' ') +
                                               "ANaLYSH OPOIASDhPOTE UeSHS - O teleytaIos paIkths XaNEI" +
                                               std::string(22, ' '));
    EXPECT_EQ(analyser_banner(last_wins), std::string(2, ' ') +
                                              "ANaLYSH OPOIASDhPOTE UeSHS - O teleytaIos paIkths KERDiZEI" +
                                              std::string(20, ' '));
}

TEST(PositionEntry, StartsOnACleanScreenWithTheBannerTheVariantQuestionAndTheEndHint) {
    AnalyserSession s;
    // Whatever the model holds before is cleared, colours included.
    s.console.set_colour(0, 7);
    s.console.locate(10, 6);
    s.console.print_text("left over");
    s.run_until_waiting();
    expect_banner(s.screen(), std::nullopt);
    expect_variant_question(s.screen());
    for (int r = 2; r <= 20; ++r) {
        EXPECT_TRUE(blank(s.screen(), r)) << dump(s.screen());
    }
    // How to end the program, as the game's start menu says it, on the last row of a
    // window of 24 rows.
    EXPECT_EQ(row(s.screen(), 24), end_hint);
    EXPECT_TRUE(blank(s.screen(), 25));
    // Row 10, column 6 is where the leftover text began in other colours. The loop above proves
    // only that its characters are gone; this proves that its colours are too.
    EXPECT_EQ(attribute_at(s.screen(), 10, 6), normal_attribute);
    EXPECT_EQ(attribute_at(s.screen(), 21, 1), normal_attribute);
    EXPECT_EQ(s.bells(), 0);
}

TEST(PositionEntry, VariantRefusesThreeAndOtherKeysWithOneBeepEach) {
    AnalyserSession s;
    s.answer("3");
    s.answer("0");
    // An extended key has to count as a single refused key: a second beep for it would bring the
    // total to 4.
    s.answer_extended(scan::f1);
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 3);
    expect_banner(s.screen(), std::nullopt);
    expect_variant_question(s.screen());
}

TEST(PositionEntry, TheChosenVariantJoinsTheBannerAndTheCountIsAsked) {
    for (const auto& [key, variant] :
         {std::pair{"1", Variant::last_loses}, std::pair{"2", Variant::last_wins}}) {
        AnalyserSession s;
        s.answer(key);
        s.run_until_waiting();
        expect_banner(s.screen(), variant);
        EXPECT_EQ(row(s.screen(), 21), count_question);
        EXPECT_EQ(row(s.screen(), 22), "ApO 1 mExri 18?");
        // The variant question takes rows 21 to 23 and the count question only two of them, so the
        // old third row must be wiped.
        EXPECT_TRUE(blank(s.screen(), 23));
    }
}

TEST(PositionEntry, CountOutsideOneToEighteenIsRefused) {
    AnalyserSession s;
    s.answer("2");
    // 18.6 rounds to 19, 0.4 to 0; letters and an empty line count as 0; 99999 saturates.
    for (const std::string line : {"0", "19", "-1", "abc", "", "18.6", "0.4", "99999"}) {
        s.answer_line(line);
    }
    s.run_until_waiting();
    // One beep for each of the eight lines. Had one been accepted, the lines after it would have
    // gone to the question for number 1, and row 22 would no longer show the count's range.
    EXPECT_EQ(s.bells(), 8);
    EXPECT_EQ(row(s.screen(), 21), count_question);
    EXPECT_EQ(row(s.screen(), 22), "ApO 1 mExri 18?");
}

TEST(PositionEntry, CountsOfOneAndEighteenAreAccepted) {
    // The limits apply after rounding: 0.6 becomes 1, and 18.5 becomes 18 and passes although it
    // is above 18 as typed.
    for (const std::string line : {"1", "18", "0.6", "18.5"}) {
        AnalyserSession s;
        s.answer("1");
        s.answer_line(line);
        s.run_until_waiting();
        EXPECT_EQ(s.bells(), 0) << line;
        EXPECT_EQ(row(s.screen(), 22), "AriumOs 1 ( ApO 0 mExri 99 ) ?") << line;
        EXPECT_TRUE(blank(s.screen(), 21)) << line;
    }
}

TEST(PositionEntry, ValuesOutsideZeroToNinetyNineAreRefusedAndTheRestShownOnTheBoard) {
    AnalyserSession s;
    s.answer("2");
    s.answer_line("3");
    s.answer_line("100");
    s.answer_line("-1");
    s.answer_line("99.5");
    s.answer_line("7");
    s.answer_line("");   // no number: refused, as at the game's questions it is not
    s.answer_line("a");  // nor is a line without a figure
    s.answer_line("0");  // a 0 is typed as 0
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 5);
    EXPECT_EQ(text_at(s.screen(), 2, 40, 2), " 7");
    EXPECT_EQ(text_at(s.screen(), 3, 40, 2), " 0");
    for (const int r : {2, 3}) {
        EXPECT_EQ(attribute_at(s.screen(), r, 40), inverse_attribute);
        EXPECT_EQ(attribute_at(s.screen(), r, 41), inverse_attribute);
    }
    EXPECT_TRUE(blank(s.screen(), 4));
    EXPECT_EQ(row(s.screen(), 22), "AriumOs 3 ( ApO 0 mExri 99 ) ?");
    EXPECT_TRUE(blank(s.screen(), 21));
    EXPECT_TRUE(blank(s.screen(), 23));
}

TEST(PositionEntry, EighteenNumbersLeaveRowTwentyToTheVerdictAndTheMenuBelow) {
    AnalyserSession s;
    std::vector<int> values;
    for (int i = 1; i <= 18; ++i) {
        values.push_back(i * 5);
    }
    s.enter("2", values);
    s.run_until_waiting();
    for (int i = 1; i <= 18; ++i) {
        EXPECT_EQ(text_at(s.screen(), i + 1, 40, 2), format_field("##", i * 5)) << "number " << i;
    }
    int nim_sum = 0;
    for (const int v : values) {
        nim_sum ^= v;
    }
    const std::string nim_sum_part = "Nim-Auroisma: " + std::to_string(nim_sum) + ". ";
    EXPECT_EQ(row(s.screen(), 20).substr(0, nim_sum_part.size()), nim_sum_part);
    expect_menu(s.screen());
}

}  // namespace
}  // namespace morvelis::testing
