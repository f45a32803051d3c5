// SPDX-License-Identifier: MIT
#include "terminal/escape_sequence_keys.hpp"

#include <algorithm>
#include <span>

namespace morvelis::terminal {
namespace {

// The keys of the cursor and editing blocks and the function keys, with what the PC
// gives for each plain and with Shift, Ctrl or Alt (0 where it gives nothing).
struct PcKey {
    std::uint8_t plain, shift, ctrl, alt;
};
enum NamedKey : std::uint8_t {
    up,
    down,
    left,
    right,
    home,
    end,
    page_up,
    page_down,
    insert,
    del,
    centre,
    shift_tab,
    f1,  // F1 to F12 follow
};
constexpr NamedKey f(int n) { return static_cast<NamedKey>(f1 + n - 1); }

constexpr PcKey pc_key_of(NamedKey key) {
    switch (key) {
        case NamedKey::up: return {scan::up, 0, scan::ctrl_up, scan::alt_up};
        case NamedKey::down: return {scan::down, 0, scan::ctrl_down, scan::alt_down};
        case NamedKey::left: return {scan::left, 0, scan::ctrl_left, scan::alt_left};
        case NamedKey::right: return {scan::right, 0, scan::ctrl_right, scan::alt_right};
        case NamedKey::home: return {scan::home, 0, scan::ctrl_home, scan::alt_home};
        case NamedKey::end: return {scan::end, 0, scan::ctrl_end, scan::alt_end};
        case NamedKey::page_up: return {scan::page_up, 0, scan::ctrl_page_up, scan::alt_page_up};
        case NamedKey::page_down: return {scan::page_down, 0, scan::ctrl_page_down, scan::alt_page_down};
        case NamedKey::insert: return {scan::insert, 0, scan::ctrl_insert, scan::alt_insert};
        case NamedKey::del: return {scan::del, 0, scan::ctrl_del, scan::alt_del};
        case NamedKey::centre: return {scan::keypad_centre, 0, 0, 0};
        case NamedKey::shift_tab: return {scan::shift_tab, 0, 0, 0};
        default: break;
    }
    const int n = key - NamedKey::f1 + 1;
    if (n == 11) return {scan::f11, scan::shift_f11, scan::ctrl_f11, scan::alt_f11};
    if (n == 12) return {scan::f12, scan::shift_f12, scan::ctrl_f12, scan::alt_f12};
    const auto offset = static_cast<std::uint8_t>(n - 1);
    return {static_cast<std::uint8_t>(scan::f1 + offset), static_cast<std::uint8_t>(scan::shift_f1 + offset),
            static_cast<std::uint8_t>(scan::ctrl_f1 + offset),
            static_cast<std::uint8_t>(scan::alt_f1 + offset)};
}
constexpr int named_keys = f1 + 12;

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// As the PC's keyboard services decide: Alt before Ctrl before Shift.
std::optional<Key> pc_key(NamedKey key, Modifiers with) {
    const PcKey codes = pc_key_of(key);
    const std::uint8_t code = with.alt     ? codes.alt
                              : with.ctrl  ? codes.ctrl
                              : with.shift ? codes.shift
                                           : codes.plain;
    if (code == 0) return std::nullopt;
    return extended(code);
}

// The modifier parameter of xterm and its followers: 1 plus 1 for Shift, 2 for Alt, 4
// for Ctrl; 8 more is Meta, which the PC lacks.
std::optional<Modifiers> modifiers_of(int parameter) {
    if (parameter < 1 || parameter > 8) return std::nullopt;
    const int bits = parameter - 1;
    return Modifiers{(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0};
}

// The numbers of a parameter string such as "1;5"; nothing when it holds anything else
// (the private marks of reports: <, ?, >).
std::optional<std::vector<int>> numbers_of(std::string_view parameters) {
    std::vector<int> numbers;
    if (parameters.empty()) return numbers;
    numbers.push_back(0);
    for (const char c : parameters) {
        if (c == ';') {
            numbers.push_back(0);
        } else if (c >= '0' && c <= '9') {
            numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 10000);
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

struct FinalKey {
    char final;
    NamedKey key;
};

// Esc [ or Esc O, and a letter.
constexpr FinalKey letter_keys[] = {
    {'A', up},     {'B', down},   {'C', right}, {'D', left}, {'H', home}, {'F', end},
    {'E', centre}, {'G', centre}, {'P', f(1)},  {'Q', f(2)}, {'R', f(3)}, {'S', f(4)},
};
// rxvt's cursor keys: Esc [ and a small letter with Shift, Esc O and one with Ctrl.
constexpr FinalKey rxvt_cursor_keys[] = {{'a', up}, {'b', down}, {'c', right}, {'d', left}};

std::optional<NamedKey> look_up(std::span<const FinalKey> table, std::uint32_t final) {
    for (const FinalKey& entry : table) {
        if (static_cast<std::uint32_t>(entry.final) == final) return entry.key;
    }
    return std::nullopt;
}

// Esc [ n ~: the editing keys and the function keys by number. rxvt gives Shift+F3 to
// Shift+F10 numbers of their own (its Shift+F1 and Shift+F2 are F11 and F12).
struct NumberedKey {
    int number;
    NamedKey key;
    bool shift;
};
constexpr NumberedKey numbered_keys[] = {
    {1, home, false},      {2, insert, false}, {3, del, false},    {4, end, false},    {5, page_up, false},
    {6, page_down, false}, {7, home, false},   {8, end, false},    {11, f(1), false},  {12, f(2), false},
    {13, f(3), false},     {14, f(4), false},  {15, f(5), false},  {17, f(6), false},  {18, f(7), false},
    {19, f(8), false},     {20, f(9), false},  {21, f(10), false}, {23, f(11), false}, {24, f(12), false},
    {25, f(3), true},      {26, f(4), true},   {28, f(5), true},   {29, f(6), true},   {31, f(7), true},
    {32, f(8), true},      {33, f(9), true},   {34, f(10), true},
};

// rxvt marks the modifiers of a numbered key by its final: ~ none, $ Shift, ^ Ctrl,
// @ both.
std::optional<Modifiers> rxvt_modifiers(std::uint32_t final) {
    switch (final) {
        case '~': return Modifiers{};
        case '$': return Modifiers{.shift = true};
        case '^': return Modifiers{.ctrl = true};
        case '@': return Modifiers{.shift = true, .ctrl = true};
        default: return std::nullopt;
    }
}

// The numeric keypad in application mode types what its keys show (Esc O l is the
// comma of the VT100's keypad, where the PC has +).
struct KeypadKey {
    char final;
    char typed;
};
constexpr KeypadKey keypad_keys[] = {
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},  {'u', '5'},
    {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'M', '\r'}, {'j', '*'},
    {'k', '+'}, {'l', '+'}, {'m', '-'}, {'n', '.'}, {'o', '/'},
};

// A key of a letter final with its modifiers: none, "1;m", or (`bare_modifier`) "m",
// as older xterms and some of their followers send Esc O 5 D.
std::optional<Key> letter_key(NamedKey key, const std::vector<int>& numbers, bool alt, bool bare_modifier) {
    std::optional<Modifiers> with = Modifiers{};
    if (numbers.size() == 2 && numbers[0] == 1) {
        with = modifiers_of(numbers[1]);
    } else if (numbers.size() == 1 && bare_modifier) {
        with = modifiers_of(numbers[0]);
    } else if (!numbers.empty()) {
        return std::nullopt;
    }
    if (!with) return std::nullopt;
    with->alt = with->alt || alt;
    return pc_key(key, *with);
}

}  // namespace

std::optional<Key> control_sequence_key(std::string_view parameters, std::uint32_t final, bool alt) {
    const auto numbers = numbers_of(parameters);
    if (!numbers) return std::nullopt;  // a report
    if (const auto key = look_up(letter_keys, final)) return letter_key(*key, *numbers, alt, false);
    if (const auto key = look_up(rxvt_cursor_keys, final)) {
        if (!numbers->empty()) return std::nullopt;
        return pc_key(*key, {.shift = true, .alt = alt});
    }
    if (final == 'Z' && numbers->empty() && !alt) return extended(scan::shift_tab);
    auto with = rxvt_modifiers(final);
    if (!with || numbers->empty() || numbers->size() > 2) return std::nullopt;
    if (numbers->size() == 2) {
        if (final != '~') return std::nullopt;
        with = modifiers_of((*numbers)[1]);
        if (!with) return std::nullopt;
    }
    for (const NumberedKey& entry : numbered_keys) {
        if (entry.number != (*numbers)[0]) continue;
        with->shift = with->shift || entry.shift;
        with->alt = with->alt || alt;
        return pc_key(entry.key, *with);
    }
    return std::nullopt;  // bracketed paste marks, keys the PC lacks
}

std::optional<Key> single_shift_key(std::string_view parameters, std::uint32_t final, bool alt) {
    if (parameters.empty()) {
        for (const KeypadKey& entry : keypad_keys) {
            if (static_cast<std::uint32_t>(entry.final) == final) {
                if (alt) return std::nullopt;
                return byte_key(static_cast<std::uint8_t>(entry.typed));
            }
        }
        if (const auto key = look_up(rxvt_cursor_keys, final))
            return pc_key(*key, {.ctrl = true, .alt = alt});
    }
    const auto key = look_up(letter_keys, final);
    const auto numbers = numbers_of(parameters);
    if (!key || !numbers) return std::nullopt;
    return letter_key(*key, *numbers, alt, true);
}

std::optional<Key> console_function_key(std::uint32_t letter, bool alt) {
    if (letter < 'A' || letter > 'E') return std::nullopt;
    return pc_key(f(static_cast<int>(letter - 'A') + 1), {.alt = alt});
}

std::optional<Key> with_alt(Key key) {
    if (key.ch != 0) return std::nullopt;
    for (int k = 0; k < named_keys; ++k) {
        if (pc_key_of(static_cast<NamedKey>(k)).plain == key.scan)
            return pc_key(static_cast<NamedKey>(k), {.alt = true});
    }
    return std::nullopt;
}

const std::vector<std::string>& sequences_read_by_decoder() {
    static const std::vector<std::string> sequences = [] {
        std::vector<std::string> all = {"\033[M", "\033[<"};  // the starts of the mouse reports
        for (const FinalKey& entry : letter_keys) {
            for (const char* start : {"\033[", "\033O"}) all.push_back(start + std::string(1, entry.final));
            for (char modifier = '2'; modifier <= '8'; ++modifier) {
                all.push_back(std::string("\033[1;") + modifier + entry.final);
                all.push_back(std::string("\033O") + modifier + entry.final);
            }
        }
        for (const FinalKey& entry : rxvt_cursor_keys) {
            for (const char* start : {"\033[", "\033O"}) all.push_back(start + std::string(1, entry.final));
        }
        for (const KeypadKey& entry : keypad_keys) all.push_back(std::string("\033O") + entry.final);
        for (const NumberedKey& entry : numbered_keys) {
            const std::string number = "\033[" + std::to_string(entry.number);
            for (const char final : {'~', '$', '^', '@'}) all.push_back(number + final);
            for (char modifier = '2'; modifier <= '8'; ++modifier)
                all.push_back(number + ';' + modifier + '~');
        }
        for (char letter = 'A'; letter <= 'E'; ++letter) all.push_back(std::string("\033[[") + letter);
        all.push_back("\033[Z");
        return all;
    }();
    return sequences;
}

}  // namespace morvelis::terminal
