// SPDX-License-Identifier: MIT
// A terminal description's strings, read with terminfo in this process, apart from the
// game's own reading of them.
#pragma once

#include <map>
#include <string>

namespace morvelis::bench {

// Every string capability the benchmarks use, by its terminfo name, delays taken out;
// those the description lacks are left out.
using TerminalStrings = std::map<std::string, std::string>;
TerminalStrings read_terminal_strings(const std::string& term);

// A string with parameters filled in.
std::string with_parameters(const std::string& pattern, int a, int b = 0);

}  // namespace morvelis::bench
