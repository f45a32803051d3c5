// SPDX-License-Identifier: MIT
// Stand-ins for the parts of C++20 that the standard library of the WebAssembly
// toolchain (emscripten's libc++) lacks: std::bit_cast, and to_chars and from_chars of
// doubles. Each is the standard function where the library has it. Kept here, apart,
// so that the code using them reads as plain C++20.
#pragma once

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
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

// std::to_chars(first, last, value): the fewest significant digits that read back as the
// same value. Returns the end of the text; [first, last) holds any double.
inline char* to_chars_shortest(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value).ptr;
#else
    const auto size = static_cast<std::size_t>(last - first);
    for (int digits = 1;; ++digits) {
        const int length = std::snprintf(first, size, "%.*g", digits, value);
        if (digits >= 17 || std::strtod(first, nullptr) == value) return first + length;
    }
#endif
}

// std::from_chars of the digits, "e" and exponent of `text` into `value`; false when the
// number lies beyond the range of doubles. Where strtod stands in, it runs in the C
// locale, so the point is always ".".
inline bool from_chars_double(const std::string& text, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec != std::errc::result_out_of_range;
#else
    errno = 0;
    const double parsed = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && (parsed == 0.0 || std::abs(parsed) == std::numeric_limits<double>::infinity())) {
        return false;
    }
    value = parsed;
    return true;
#endif
}

}  // namespace morvelis::compat
