// SPDX-License-Identifier: MIT
// The author credit line, shown on the title screen and on every match screen.
#pragma once

#include <string_view>

namespace morvelis {

inline constexpr std::string_view credit_line = "MORVELIS  -  to paixnIdi toy Nim  -  ekdosh 1.0";

}  // namespace morvelis
