// SPDX-License-Identifier: MIT
// The source line of a call, for the error report. std::source_location where the
// standard library has it; the compiler's own __builtin_LINE() where it does not (the
// libc++ of the WebAssembly toolchain).
#pragma once

#include <cstdint>
#include <version>
#if __has_include(<source_location>)
#include <source_location>
#endif

namespace morvelis {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
class SourceLocation {
public:
    static constexpr SourceLocation current(std::uint_least32_t line = __builtin_LINE()) noexcept {
        SourceLocation where;
        where.line_ = line;
        return where;
    }
    constexpr std::uint_least32_t line() const noexcept { return line_; }

private:
    std::uint_least32_t line_ = 0;
};
#endif

}  // namespace morvelis
