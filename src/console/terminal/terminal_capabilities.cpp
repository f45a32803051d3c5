// SPDX-License-Identifier: MIT
#include "console/terminal/terminal_capabilities.hpp"

#include <cstdlib>
#include <string_view>

#include "console/terminal/curses_wide.hpp"

namespace morvelis::terminal {
namespace {

// Copies the text, skipping each closed "$<...>"; "\x1b[H$<50>" comes out as "\x1b[H".
std::string without_delays(const char* text) {
    // tigetstr() returns null for a capability the terminal lacks and -1 for a name that is no
    // string capability; both become an empty string.
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = p + 2;
            while (*close != '\0' && *close != '>') ++close;
            // The loop's ++p then steps past the '>'. Without a closing '>' the '$' is kept as
            // ordinary text.
            if (*close == '>') {
                p = close;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// A capability with parameters, or an empty function when the terminal lacks it.
template <typename... Ints>
std::function<std::string(Ints...)> with_parameters(const char* name) {
    const std::string pattern = capability_text(name);
    if (pattern.empty()) return {};
    // The function owns its copy of the pattern. tiparm() returns a buffer that its next call
    // reuses, so the result is copied out at once.
    return [pattern](Ints... values) { return without_delays(tiparm(pattern.c_str(), values...)); };
}

// tigetflag() gives -1 for a name that is no boolean capability, which counts as absent, like 0.
bool flag(const char* name) { return tigetflag(name) > 0; }

// tmux erases with the current background, as xterm does, though its description
// does not say so (screen does not, unless told to).
bool known_to_erase_with_background() {
    const char* term = std::getenv("TERM");
    // A prefix test, so "tmux-256color" matches too; an unset TERM does not.
    return term != nullptr && std::string_view(term).starts_with("tmux");
}

}  // namespace

std::string capability_text(const char* name) { return without_delays(tigetstr(name)); }

// A missing capability leaves an empty string or an empty function, and calling an empty
// std::function throws, so test it first.
TerminalCapabilities read_capabilities(ColourDepth depth) {
    TerminalCapabilities caps;
    caps.depth = depth;
    caps.erases_with_background = flag("bce") || known_to_erase_with_background();
    caps.auto_margin = flag("am");
    caps.late_wrap = flag("xenl");
    caps.clear_screen = capability_text("clear");
    caps.reset_attributes = capability_text("sgr0");
    caps.blink = capability_text("blink");
    caps.bold = capability_text("bold");
    caps.reverse = capability_text("rev");
    caps.right_one = capability_text("cuf1");
    caps.left_one = capability_text("cub1");
    caps.enter_alt_charset = capability_text("smacs");
    caps.exit_alt_charset = capability_text("rmacs");
    caps.alt_charset_pairs = capability_text("acsc");
    caps.move_to = with_parameters<int, int>("cup");
    caps.column_to = with_parameters<int>("hpa");
    caps.right = with_parameters<int>("cuf");
    caps.left = with_parameters<int>("cub");
    // Without colour, setaf and setab are not looked up, even if the terminal has them.
    if (depth != ColourDepth::none) {
        caps.foreground = with_parameters<int>("setaf");
        caps.background = with_parameters<int>("setab");
    }
    return caps;
}

}  // namespace morvelis::terminal
