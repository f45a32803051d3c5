// SPDX-License-Identifier: MIT
// The hand-over: this program ends and the named program starts in its place.
#pragma once

#include <string>

#include "console/console.hpp"

namespace morvelis {

inline constexpr const char* companion_file_name = "volkara.chn";

// The error code when the file is there but cannot be started (not executable, not a
// program, out of reach behind a folder without permission): the code of a file
// access error, beside 53 for a file not found.
inline constexpr int error_not_startable = 75;

// Starts `file_name` from the current directory (never a search of PATH) in place of
// this program, leaving the screen as it is. A missing file ends with fail(53), a file
// that cannot be started with another error report.
[[noreturn]] void hand_over(Console& console, const std::string& file_name);

}  // namespace morvelis
