// SPDX-License-Identifier: MIT
#include "screens/expected_screens.hpp"

#include <fstream>
#include <map>
#include <stdexcept>

#include "support/screen_assertions.hpp"
#include "terminal/cp737.hpp"

namespace morvelis::testing {

namespace {

std::string trimmed(std::string text) {
    // For an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the erase
    // empties the string. Only spaces are dropped; any other trailing character stays and counts
    // as a difference.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The golden screens are read once each: `name`.txt in the golden folder.
const ExpectedScreen& golden_screen(const std::string& name) {
    // Adding to a std::map does not move its elements, so references handed out earlier stay valid
    // while further screens are loaded.
    static std::map<std::string, ExpectedScreen> loaded;
    if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
    const std::string path = std::string(MORVELIS_GOLDEN_DIR) + "/" + name + ".txt";
    std::ifstream file(path);
    if (!file) throw std::runtime_error("no golden screen " + path);
    ExpectedScreen screen;
    std::size_t rows = 0;
    for (std::string line; std::getline(file, line); ++rows) {
        // Checked before the row is stored, so a 26th line throws instead of writing past the end
        // of the array.
        if (rows == screen.size()) throw std::runtime_error(path + " has more than 25 rows");
        screen[rows] = trimmed(line);
    }
    // Rows never read would stay empty and match blank rows on the screen, so a short file must
    // not get through.
    if (rows != screen.size()) throw std::runtime_error(path + " has fewer than 25 rows");
    return loaded.emplace(name, screen).first->second;
}

}  // namespace

std::string rendered_row(const Screen& screen, int r) {
    std::string text;
    // A glyph can take several bytes in UTF-8, so positions in the returned string are not screen
    // columns.
    for (int c = 1; c <= screen_columns; ++c)
        terminal::append_utf8(text, terminal::cp737_glyph(screen.cell(r, c).ch));
    return trimmed(text);
}

ExpectedScreen screen_with(std::initializer_list<PlacedText> texts) {
    std::array<std::string, screen_rows> rows;
    rows.fill(std::string(screen_columns, ' '));
    // A second grid marks the cells taken with 'x', so the blanks inside a placed text claim their
    // cells too; looking for non-blank characters in rows would miss them.
    std::array<std::string, screen_rows> used;
    used.fill(std::string(screen_columns, ' '));
    for (const PlacedText& placed : texts) {
        const auto r = static_cast<std::size_t>(placed.row - 1);
        const auto c = static_cast<std::size_t>(placed.column - 1);
        if (c + placed.text.size() > screen_columns) throw std::logic_error("text beyond column 80");
        // find returns the first taken cell at or after c, or npos, which is larger than any end.
        // With columns 6 to 10 taken (indices 5 to 9), a five-character text at column 1 ends at 5
        // and fits; a sixth character gives 5 < 6 and throws.
        if (used[r].find('x', c) < c + placed.text.size()) throw std::logic_error("texts overlap");
        rows[r].replace(c, placed.text.size(), placed.text);
        used[r].replace(c, placed.text.size(), placed.text.size(), 'x');
    }
    ExpectedScreen screen;
    // Trimmed like the rendered rows, or no row could compare equal. The blank after the menu's
    // question mark is lost here as well.
    for (std::size_t r = 0; r < rows.size(); ++r) screen[r] = trimmed(rows[r]);
    return screen;
}

const ExpectedScreen& expected_title_screen() { return golden_screen("title"); }

const ExpectedScreen& expected_help_page(int page) {
    if (page < 1 || page > 4) throw std::out_of_range("no such help page");
    return golden_screen("help_page_" + std::to_string(page));
}

const ExpectedScreen& expected_start_menu() {
    static const ExpectedScreen screen = screen_with({
        {10, 6, "Gia termatismO toy progrAmmatos opoiadHpote stigmH patHste Ctrl + Break"},
        {11, 6, "kai metA opoiodHpote koympI."},
        {14, 6, "PatHste ENTER gia to paixnIdi"},
        {15, 1, companion_prompt + "? "},
    });
    return screen;
}

// Compares only characters: attributes, cursor and trailing blanks play no part, so tests that
// care about them check them separately.
std::string differences(const Screen& screen, const ExpectedScreen& expected) {
    std::string report;
    for (int r = 1; r <= screen_rows; ++r) {
        const std::string& want = expected[static_cast<std::size_t>(r - 1)];
        const std::string got = rendered_row(screen, r);
        if (got != want) {
            report += "row " + std::to_string(r) + "\n  expected: \"" + want + "\"\n  shown:    \"" + got +
                      "\"\n";
        }
    }
    return report;
}

std::string front_screen_name(const Screen& screen) {
    if (differences(screen, expected_title_screen()).empty()) return "title";
    for (int page = 1; page <= 4; ++page) {
        if (differences(screen, expected_help_page(page)).empty()) {
            return "page " + std::to_string(page);
        }
    }
    const ExpectedScreen& menu = expected_start_menu();
    bool menu_rows = true;
    // Row 15 is left out of the exact comparison because it also holds whatever the player has
    // typed.
    for (int r = 1; r <= 14; ++r) menu_rows = menu_rows && row(screen, r) == menu[r - 1];
    // The expected row ends at the question mark, so the prefix matches with an empty answer as
    // well as a typed one. Rows 16 to 25 are not looked at.
    if (menu_rows && row(screen, 15).starts_with(menu[14])) return "start menu";

    bool empty_above_prompt_area = true;
    // Leftovers of an earlier screen in rows 1 to 20 make the result "unknown", so the name
    // "setup" also shows that the screen was cleared.
    for (int r = 1; r <= 20; ++r) empty_above_prompt_area = empty_above_prompt_area && blank(screen, r);
    if (empty_above_prompt_area &&
        row(screen, 21) == "An uElete, o paIkths poy ua antikatastHsei ton teleytaIo ariumO:") {
        return "setup";
    }
    return "unknown";
}

}  // namespace morvelis::testing
