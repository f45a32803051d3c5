// SPDX-License-Identifier: MIT
// Stand-ins for the parts of C++20 that the standard library of the WebAssembly
// toolchain (emscripten's libc++) lacks: std::bit_cast. Each is the standard function
// where the library has it. Kept here, apart, so that the code using them reads as plain
// C++20.
#pragma once

#include <bit>
#include <cstdint>
#include <version>

namespace morvelis::compat {

// std::bit_cast<std::uint32_t>(value); the compiler's builtin where the library lacks it.
inline std::uint32_t bit_pattern(float value) {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<std::uint32_t>(value);
#else
    return __builtin_bit_cast(std::uint32_t, value);
#endif
}

}  // namespace morvelis::compat
