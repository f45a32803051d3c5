// SPDX-License-Identifier: MIT
// The marks a benchmark program writes into its own terminal output, beside what the
// terminal platform writes, so that the program reading the pseudo-terminal can tell
// the frames apart. A mark is an application program command string,
//   ESC _ mvb ; <kind> ; <fields separated by ;> ESC backslash
// which the reader cuts out and never counts as output. Kinds:
//   P;<changed cells>;<start ns>;<end ns>   a present has just written its frame
//   S;<deadline ns>                         a sleep until this tick boundary begins
//   W;<row 21 text>                         a wait for keys begins
//   phase;<name>                            the benchmark program begins a phase
//   H                                       it rests until the reader types a byte
// Times are nanoseconds of the platform's monotonic clock since its origin.
#pragma once

#include <string_view>

namespace morvelis::bench {

inline constexpr std::string_view mark_begin = "\x1b_mvb;";
inline constexpr std::string_view mark_end = "\x1b\\";

}  // namespace morvelis::bench
