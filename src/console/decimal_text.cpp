// SPDX-License-Identifier: MIT
#include "console/decimal_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace morvelis {

std::string shortest_decimal(double value) {
    char scientific[40];
    if (!std::isfinite(value)) {
        const int length = std::snprintf(scientific, sizeof scientific, "%g", value);
        return std::string(scientific, static_cast<std::size_t>(length));
    }
    // The shortest scientific form that reads back: 17 significant digits always do.
    int length = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        length = std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
        if (std::strtod(scientific, nullptr) == value) break;
    }
    const std::string text(scientific, static_cast<std::size_t>(length));

    // The same digits in fixed form.
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    const std::size_t e = text.find('e');
    std::string digits = text.substr(sign, 1);
    if (e > sign + 1) digits += text.substr(sign + 2, e - sign - 2);  // after the point
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int count = static_cast<int>(digits.size());
    std::string fixed = text.substr(0, sign);
    if (exponent >= count - 1) {
        // A whole number: its exact digits, as printf writes it, not the shortest ones
        // followed by zeros (the two are as long).
        char whole[400];
        const int whole_length = std::snprintf(whole, sizeof whole, "%.0f", value);
        fixed.assign(whole, static_cast<std::size_t>(whole_length));
    } else if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent + 1);
        fixed += digits.substr(0, whole) + "." + digits.substr(whole);
    } else {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return fixed.size() <= text.size() ? fixed : text;
}

bool read_decimal(const std::string& text, double& value) {
    // The program never sets the locale's numeric category: the point is always ".".
    errno = 0;
    const double parsed = std::strtod(text.c_str(), nullptr);
    // strtod also says ERANGE for a result among the smallest doubles, which still holds
    // the value as closely as a double can.
    if (errno == ERANGE && (parsed == 0.0 || std::isinf(parsed))) return false;
    value = parsed;
    return true;
}

}  // namespace morvelis
