// SPDX-License-Identifier: MIT
#include "terminal/terminal_capabilities.hpp"

#include <cstdlib>

#include "terminal/terminfo.hpp"

namespace morvelis::terminal {
namespace {

// A capability with parameters, or an empty function when the terminal lacks it.
template <typename... Ints>
std::function<std::string(Ints...)> with_parameters(const char* name) {
    const std::string pattern = capability_text(name);
    if (pattern.empty()) return {};
    return [pattern](Ints... values) { return filled_in(pattern, values...); };
}

bool flag(const char* name) { return capability_flag(name); }

bool named(std::string_view term, std::string_view family) {
    if (!term.starts_with(family)) return false;
    return term.size() == family.size() || term[family.size()] == '-' || term[family.size()] == '.';
}

// tmux erases with the current background, as xterm does, though its description
// does not say so (screen does not, unless told to).
bool known_to_erase_with_background(std::string_view term) { return named(term, "tmux"); }

// Terminfo has no capability that ends blinking or inverse video alone, only sgr0,
// which ends everything and so costs both colours again after each blinking run.
// xterm, tmux, GNU screen and the Linux console all end them with ECMA-48's SGR 25
// and 27, and so do the terminals that call themselves xterm; elsewhere the reset
// stays, unless the description says so itself (ends_attributes_alone()).
bool known_to_end_attributes_alone(std::string_view term) {
    return named(term, "xterm") || named(term, "tmux") || named(term, "screen") || named(term, "linux");
}

// A description whose standout and underline end with SGR 27 and 24 (rmso, rmul) is
// of a terminal that takes ECMA-48's codes that end one attribute each, SGR 25 among
// them: rxvt and rxvt-unicode, Eterm, PuTTY, st and the VT220 have it so, vt100's
// and the generic ansi's end standout with a reset.
bool described_as_ending_attributes_alone() {
    return capability_text("rmso") == "\x1b[27m" && capability_text("rmul") == "\x1b[24m";
}

}  // namespace

ColourDepth described_colour_depth() {
    const bool colours = (!capability_text("setaf").empty() && !capability_text("setab").empty()) ||
                         (!capability_text("setf").empty() && !capability_text("setb").empty());
    return choose_colour_depth(colours, capability_number("colors"), capability_number("pairs"));
}

TerminalCapabilities read_capabilities(ColourDepth depth, std::string_view term) {
    TerminalCapabilities caps;
    caps.depth = depth;
    caps.erases_with_background = flag("bce") || known_to_erase_with_background(term);
    caps.auto_margin = flag("am");
    caps.late_wrap = flag("xenl");
    caps.clear_screen = capability_text("clear");
    caps.erase_line = capability_text("el");
    caps.reset_attributes = capability_text("sgr0");
    caps.blink = capability_text("blink");
    caps.bold = capability_text("bold");
    caps.reverse = capability_text("rev");
    if (known_to_end_attributes_alone(term) || described_as_ending_attributes_alone()) {
        caps.blink_off = "\x1b[25m";
        caps.reverse_off = "\x1b[27m";
    }
    caps.home = capability_text("home");
    caps.carriage_return = capability_text("cr");
    caps.right_one = capability_text("cuf1");
    caps.left_one = capability_text("cub1");
    caps.up_one = capability_text("cuu1");
    caps.down_one = capability_text("cud1");
    caps.enter_alt_charset = capability_text("smacs");
    caps.exit_alt_charset = capability_text("rmacs");
    caps.alt_charset_pairs = capability_text("acsc");
    caps.move_to = with_parameters<int, int>("cup");
    caps.column_to = with_parameters<int>("hpa");
    caps.row_to = with_parameters<int>("vpa");
    caps.right = with_parameters<int>("cuf");
    caps.left = with_parameters<int>("cub");
    caps.up = with_parameters<int>("cuu");
    caps.down = with_parameters<int>("cud");
    if (depth != ColourDepth::none) {
        caps.foreground = with_parameters<int>("setaf");
        caps.background = with_parameters<int>("setab");
    }
    return caps;
}

TerminalCapabilities read_capabilities(ColourDepth depth) {
    const char* term = std::getenv("TERM");
    return read_capabilities(depth, term == nullptr ? "" : term);
}

}  // namespace morvelis::terminal
