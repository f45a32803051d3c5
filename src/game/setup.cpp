// The four option questions of a new setup, the single-key routine every one-key
// question shares, and the clearing of the prompt area at rows 21 to 23.
#include "game/setup.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/numbers.hpp"

namespace morvelis {

namespace {

constexpr int prompt_row = 21;
constexpr int prompt_width = 79;  // 79 blanks from column 1 never wrap

void print_line(Console& console, std::string_view text) {
    console.print_text(text);
    console.end_line();
}

std::int16_t perfect_play_ceiling_for(std::int16_t strength) {
    switch (strength) {
        case 1: return 3;
        case 2: return 7;
        default: return 99;
    }
}

void ask_strength(Context& context) {
    Console& console = context.console;
    console.locate(prompt_row, 1);
    print_line(console, "Gia xamhlH stAumh, patHste 1");
    print_line(console, "Gia mesaIa,        patHste 2");
    print_line(console, "Gia ychlH,         patHste 3");
    const std::string reply = read_choice_key(console);
    clear_prompt_area(console);
    context.state.strength = to_integer(number_value(reply));
    context.state.perfect_play_ceiling = perfect_play_ceiling_for(context.state.strength);
}

void ask_count(Context& context) {
    Console& console = context.console;
    for (;;) {
        console.locate(prompt_row, 1);
        print_line(console, "POsoys ariumoYs uElete na periExei h syllogH afethrIas;");
        console.print_text("ApO 2 mExri 18");
        const std::string line = console.read_line("");
        clear_prompt_area(console);
        // A value beyond 16 bits saturates and lands outside 2..18 like any other.
        const std::int16_t count = to_integer(number_value(line));
        if (count < 2 || count > max_numbers) {
            console.beep();
            continue;
        }
        context.state.number_count = count;
        return;
    }
}

StartKind ask_start_kind(Console& console) {
    for (;;) {
        console.locate(prompt_row, 1);
        print_line(console, "An uElete to paixnIdi na arxIsei apO tyxaIa afethrIa, patHste 1");
        print_line(console, "                                               AlliVs patHste 2");
        const std::string reply = read_choice_key(console);
        if (reply == "3") {
            console.beep();
            continue;
        }
        clear_prompt_area(console);
        return reply == "1" ? StartKind::drawn : StartKind::typed;
    }
}

}  // namespace

std::string read_choice_key(Console& console) {
    for (;;) {
        std::string key = console.poll_key();
        if (key.empty()) {
            console.block_until_key();
            continue;
        }
        // An extended key begins with byte 0, so it sorts before "1" and is refused.
        if (compare_text(key, "1") < 0 || compare_text(key, "3") > 0) {
            console.beep();
            continue;
        }
        return key;
    }
}

void clear_prompt_area(Console& console) {
    console.locate(prompt_row, 1);
    for (int row = 0; row < 3; ++row) {
        print_line(console, spaces(prompt_width));
    }
    // Column 80 holds nothing of the game's, but a long typed answer wraps there; one
    // blank written into it moves the cursor on to the next row without a scroll.
    for (int row = prompt_row; row < prompt_row + 3; ++row) {
        console.locate(row, screen_columns);
        console.print_text(" ");
    }
}

std::string ask_variant(Console& console) {
    for (;;) {
        console.locate(prompt_row, 1);
        print_line(console, "An uElete, o paIkths poy ua antikatastHsei ton teleytaIo ariumO:");
        print_line(console, "NA XaNEI,    PAThSTE 1");
        print_line(console, "NA KERDiZEI, PAThSTE 2");
        const std::string reply = read_choice_key(console);
        if (reply == "3") {
            console.beep();
            continue;
        }
        clear_prompt_area(console);
        return reply == "1" ? "x" : "k";
    }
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
