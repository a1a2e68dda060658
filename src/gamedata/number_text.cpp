#include "gamedata/number_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace halvrost {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// For a decimal number text that from_chars found out of range: whether it is too large rather
// than too small, that is whether the power of ten of its first significant digit is at least 0.
bool beyond_one(std::string_view number) {
    std::size_t i = number.starts_with('-') ? 1 : 0;
    std::int64_t integer_digits = 0;  // counted from the first significant one
    for (; i < number.size() && is_digit(number[i]); ++i)
        if (integer_digits > 0 || number[i] != '0') ++integer_digits;
    std::int64_t order = integer_digits - 1;
    if (integer_digits == 0 && i < number.size() && number[i] == '.') {
        std::int64_t zeros = 0;
        for (++i; i < number.size() && number[i] == '0'; ++i) ++zeros;
        order = -zeros - 1;
    }
    const std::size_t e = number.find_first_of("eE", i);
    constexpr std::int64_t limit = std::int64_t{1} << 61;  // keeps order + exponent from overflowing
    const std::int64_t exponent =
        e == std::string_view::npos ? 0 : std::clamp(leading_int64(number.substr(e + 1)), -limit, limit);
    return order + exponent >= 0;
}

}  // namespace

std::int64_t leading_int64(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The magnitude stops growing at 2^63, which is just beyond the range on either side.
    constexpr std::uint64_t cap = std::uint64_t{1} << 63;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        magnitude = magnitude > (cap - digit) / 10 ? cap : magnitude * 10 + digit;
    }
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    if (negative) return magnitude >= cap ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    return magnitude > static_cast<std::uint64_t>(max) ? max : static_cast<std::int64_t>(magnitude);
}

std::int32_t leading_int32(std::string_view text) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(leading_int64(text), std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

double leading_double(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return 0;
    }
    if (text.empty()) return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        const double magnitude =
            beyond_one(std::string_view(text.data(), end)) ? std::numeric_limits<double>::infinity() : 0.0;
        return text.starts_with('-') ? -magnitude : magnitude;
    }
    return error == std::errc() ? value : 0.0;
}

}  // namespace halvrost
