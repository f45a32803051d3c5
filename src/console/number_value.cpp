// SPDX-License-Identifier: MIT
// The number at the start of a typed text: decimal with sign, fraction and exponent,
// or a whole number in base 16, 8 or 2 after an ampersand.
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

#include "console/decimal_text.hpp"
#include "console/numbers.hpp"

namespace morvelis {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool at_end() const { return position_ >= text_.size(); }
    unsigned char peek() const { return at_end() ? 0 : static_cast<unsigned char>(text_[position_]); }
    void skip() { ++position_; }
    bool take(char a, char b) {
        if (at_end() || (peek() != static_cast<unsigned char>(a) && peek() != static_cast<unsigned char>(b)))
            return false;
        skip();
        return true;
    }
    bool take_digit(int& digit) {
        if (!std::isdigit(peek())) return false;
        digit = peek() - '0';
        skip();
        return true;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

int digit_in_base(unsigned char c, int base) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return -1;
    return digit < base ? digit : -1;
}

// &H, &B, &O, &Q or & and octal digits: an unsigned 16-bit value read as signed.
double based_value(Reader& in) {
    int base = 8;
    if (in.take('H', 'h')) base = 16;
    else if (in.take('B', 'b')) base = 2;
    else if (in.take('O', 'o') || in.take('Q', 'q')) base = 8;

    bool any_digit = false;
    bool too_large = false;
    std::uint32_t value = 0;
    for (int digit; !in.at_end() && (digit = digit_in_base(in.peek(), base)) >= 0; in.skip()) {
        any_digit = true;
        if (!too_large) {
            value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
            too_large = value > 0xFFFF;
        }
    }
    if (!any_digit || too_large) return 0.0;
    return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
}

// Exponents are clamped far beyond the range of a double, so a text of any length can
// neither overflow the count nor change the outcome (infinity or zero).
constexpr long long exponent_limit = 100000;

long long clamp_exponent(long long e) {
    return e > exponent_limit ? exponent_limit : (e < -exponent_limit ? -exponent_limit : e);
}

double decimal_value(Reader& in) {
    const bool negative = in.take('-', '-');
    if (!negative) in.take('+', '+');

    // The significant digits without leading zeros, and the power of ten of the last.
    std::string digits;
    long long scale = 0;
    bool any_digit = false;
    int digit;
    while (in.take_digit(digit)) {
        any_digit = true;
        if (digit != 0 || !digits.empty()) digits.push_back(static_cast<char>('0' + digit));
    }
    if (in.take('.', '.')) {
        while (in.take_digit(digit)) {
            any_digit = true;
            if (digit != 0 || !digits.empty()) digits.push_back(static_cast<char>('0' + digit));
            scale = clamp_exponent(scale - 1);
        }
    }
    if (!any_digit) return 0.0;

    long long exponent = 0;
    if (in.take('E', 'e') || in.take('D', 'd')) {
        const bool exponent_negative = in.take('-', '-');
        if (!exponent_negative) in.take('+', '+');
        while (in.take_digit(digit)) exponent = clamp_exponent(exponent * 10 + digit);
        if (exponent_negative) exponent = -exponent;
    }
    if (digits.empty()) return negative ? -0.0 : 0.0;

    const long long power = clamp_exponent(scale + exponent);
    std::string normal = digits + "e" + std::to_string(power);
    double magnitude = 0.0;
    if (!read_decimal(normal, magnitude)) {
        // The leading digit stands at 10^(power + digits - 1): far up is infinite,
        // far down is zero.
        const long long leading = power + static_cast<long long>(digits.size());
        magnitude = leading > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace

double number_value(std::string_view text) {
    Reader in(text);
    while (!in.at_end() && (in.peek() == ' ' || in.peek() == '\t' || in.peek() == '\n')) in.skip();
    if (in.take('&', '&')) return based_value(in);
    return decimal_value(in);
}

}  // namespace morvelis
