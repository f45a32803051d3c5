// SPDX-License-Identifier: MIT
// number_value and to_integer on arbitrary texts, each checked against an oracle of its
// own: the C library's strtod for the decimal form, strtoul for the based forms, and the
// processor's rounding to nearest-even for to_integer.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/numbers.hpp"

namespace {

[[noreturn]] void fault(const char* what, std::string_view text, double got, double expected) {
    std::fprintf(stderr, "%s: text of %zu bytes gave %.17g, expected %.17g\n", what, text.size(), got,
                 expected);
    std::abort();
}

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

std::size_t skip_blanks(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n')) ++i;
    return i;
}

// The decimal form at the start of t (sign, digits, fraction, exponent), as strtod reads
// it: D for E, nothing else changed.
double decimal_oracle(std::string_view t) {
    std::string form;
    std::size_t i = 0;
    auto digits = [&] {
        bool any = false;
        while (i < t.size() && is_digit(static_cast<unsigned char>(t[i]))) form += t[i++], any = true;
        return any;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) form += t[i++];
    bool any = digits();
    if (i < t.size() && t[i] == '.') {
        form += t[i++];
        any = digits() || any;
    }
    if (!any) return 0.0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::string exponent = "e";
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) exponent += t[i++];
        std::string exponent_digits;
        while (i < t.size() && is_digit(static_cast<unsigned char>(t[i]))) exponent_digits += t[i++];
        if (!exponent_digits.empty()) form += exponent + exponent_digits;
    }
    return std::strtod(form.c_str(), nullptr);
}

// & and a base letter (or none: octal), the digits of that base as an unsigned 16-bit
// value taken as signed; 0 without a digit or above 65,535.
double based_oracle(std::string_view t) {
    int base = 8;
    std::size_t i = 0;
    if (i < t.size()) {
        const char letter = t[i];
        if (letter == 'H' || letter == 'h') base = 16, ++i;
        else if (letter == 'B' || letter == 'b') base = 2, ++i;
        else if (letter == 'O' || letter == 'o' || letter == 'Q' || letter == 'q') base = 8, ++i;
    }
    std::string digits;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        const bool ok = base == 16  ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                        : base == 2 ? (c == '0' || c == '1')
                                    : (c >= '0' && c <= '7');
        if (!ok) break;
        digits += c;
    }
    // Leading zeros do not count towards the size.
    const std::size_t first = digits.find_first_not_of('0');
    if (digits.empty()) return 0.0;
    if (first == std::string::npos) return 0.0;
    if (digits.size() - first > 17) return 0.0;
    const unsigned long value = std::strtoul(digits.c_str() + first, nullptr, base);
    if (value > 0xFFFF) return 0.0;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

double value_oracle(std::string_view t) {
    t.remove_prefix(skip_blanks(t));
    if (!t.empty() && t.front() == '&') return based_oracle(t.substr(1));
    return decimal_oracle(t);
}

void check_to_integer(double x) {
    const std::int16_t n = morvelis::to_integer(x);
    double expected;
    if (std::isnan(x)) {
        expected = 32767;
    } else {
        std::fesetround(FE_TONEAREST);
        expected = std::nearbyint(x);  // ties to even
        if (expected > 32767) expected = 32767;
        if (expected < -32768) expected = -32768;
    }
    if (n != expected) fault("to_integer", "", n, expected);
    if (x >= -32768.5 && x <= 32767.5 && std::fabs(n - x) > 0.5)
        fault("to_integer off by more than a half", "", n, x);
}

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = morvelis::number_value(text);

    if (std::isnan(value)) fault("number_value gave NaN", text, value, 0);
    const double expected = value_oracle(text);
    if (!same(value, expected)) fault("number_value against the oracle", text, value, expected);

    // Bytes after a byte that continues no number leave the value as it is.
    if (skip_blanks(text) < text.size()) {
        for (const char stop : {'x', ',', '"', '\0', '\xFF', '\x98', 'z'}) {
            const std::string longer = std::string(text) + stop + "123.5E7&H1F";
            if (!same(morvelis::number_value(longer), value))
                fault("junk after a stop byte", longer, morvelis::number_value(longer), value);
        }
    }
    // Leading blanks are skipped; a sign in front of a digit negates it.
    if (!same(morvelis::number_value(" \t\n" + std::string(text)), value))
        fault("leading blanks", text, 0, value);
    if (size > 0 && (is_digit(data[0]) || data[0] == '.')) {
        const double negated = morvelis::number_value("-" + std::string(text));
        if (!same(negated, -value)) fault("minus sign", text, negated, -value);
        const double plus = morvelis::number_value("+" + std::string(text));
        if (!same(plus, value)) fault("plus sign", text, plus, value);
    }

    check_to_integer(value);
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        check_to_integer(raw);
        (void)morvelis::round_half_even(raw);
        (void)morvelis::number_text(raw);
    }
    return 0;
}
