// SPDX-License-Identifier: MIT
// The terminal types the end-to-end tests play on, which the benchmarks measure too.
#pragma once

#include <array>
#include <string_view>

namespace morvelis::bench {

inline constexpr std::array<std::string_view, 16> e2e_terms = {"xterm-256color",
                                                               "xterm",
                                                               "xterm-xfree86",
                                                               "tmux-256color",
                                                               "screen",
                                                               "screen-256color",
                                                               "linux",
                                                               "vt100",
                                                               "vt102",
                                                               "vt220",
                                                               "putty",
                                                               "rxvt",
                                                               "rxvt-unicode",
                                                               "Eterm",
                                                               "st",
                                                               "ansi"};

}  // namespace morvelis::bench
