// SPDX-License-Identifier: MIT
// The four option questions of a new setup: the variant, the strength, the count of
// numbers and the kind of start.
#include "game/setup.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/numbers.hpp"
#include "game/prompt_area.hpp"

namespace morvelis {

namespace {

// Fills the options of a new match in the game state by asking one question after another in the
// prompt area. run_setup empties the collection, then stores the variant, the strength with its
// ceiling, and the count. The start kind is not stored but returned, and no start value is set
// here. typed_start and drawn_start loop up to number_count, and drawn_start also reads the
// strength, so both must be set before either runs.
constexpr std::string_view variant_question[] = {
    "An uElete, o paIkths poy ua antikatastHsei ton teleytaIo ariumO:",
    "NA XaNEI,    PAThSTE 1",
    "NA KERDiZEI, PAThSTE 2",
};
constexpr std::string_view strength_question[] = {
    "Gia xamhlH stAumh, patHste 1",
    "Gia mesaIa,        patHste 2",
    "Gia ychlH,         patHste 3",
};
constexpr std::string_view count_question = "POsoys ariumoYs uElete na periExei h syllogH afethrIas;";
constexpr std::string_view start_kind_question[] = {
    "An uElete to paixnIdi na arxIsei apO tyxaIa afethrIa, patHste 1",
    "                                               AlliVs patHste 2",
};

// Strength 3 takes the default branch, as would a value outside 1 to 3.
std::int16_t perfect_play_ceiling_for(std::int16_t strength) {
    switch (strength) {
        case 1: return 3;
        case 2: return 7;
        default: return 99;
    }
}

void ask_strength(Context& context) {
    Console& console = context.console;
    print_prompt_lines(console, strength_question);
    const std::string reply = read_choice_key(console);
    // read_choice_key leaves the question standing, unlike ask_one_or_two, so it is blanked here.
    clear_prompt_area(console);
    context.state.strength = to_integer(number_value(reply));
    context.state.perfect_play_ceiling = perfect_play_ceiling_for(context.state.strength);
}

void ask_count(Context& context) {
    Console& console = context.console;
    // The lambda runs again after each refusal because the prompt area has been blanked by then:
    // 19 gives a beep and the whole question anew. The upper bound keeps every slot index within
    // Slots, but the "18" in the printed hint is separate text and must change along with
    // max_numbers.
    context.state.number_count = ask_number_in_range(console, 2, max_numbers, [&console] {
        print_prompt_line(console, count_question);
        console.print_text("ApO 2 mExri 18");
        return console.read_line("");
    });
}

StartKind ask_start_kind(Console& console) {
    const int key = ask_one_or_two(console, start_kind_question);
    return key == 1 ? StartKind::drawn : StartKind::typed;
}

}  // namespace

std::span<const std::string_view> variant_question_lines() { return variant_question; }

Variant ask_variant(Console& console) {
    const int key = ask_one_or_two(console, variant_question);
    return key == 1 ? Variant::last_loses : Variant::last_wins;
}

StartKind run_setup(Context& context) {
    // A refused answer asks the variant again over an already empty collection, so
    // emptying it once is enough.
    context.state.clear_collection();
    context.state.variant = ask_variant(context.console);
    context.state.clear_start_statistics();

    ask_strength(context);
    ask_count(context);
    return ask_start_kind(context.console);
}

}  // namespace morvelis
