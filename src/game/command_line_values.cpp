/*
 * Strict readers for command-line numbers: whole numbers in decimal or auto base, locale-free
 * reals and WIDTHxHEIGHT sizes. Each whole-number reader strips one sign with split_sign and reads
 * the magnitude with std::from_chars into 64 unsigned bits. Magnitudes above 2^40 count as out of
 * range, so negating them cannot overflow before the range check.
 */
#include "game/command_line_values.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace halvrost {

namespace {

constexpr const char* not_whole = "not a whole number";

struct Digits {
    bool negative = false;
    std::string_view digits;
};

// Strips at most one sign; "+-5" leaves "-5", which the unsigned from_chars then refuses as not
// whole.
Digits split_sign(std::string_view text) {
    Digits out{.digits = text};
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        out.negative = text.front() == '-';
        out.digits.remove_prefix(1);
    }
    return out;
}

ValueRefused out_of_range(WholeRange range) {
    return {"out of range (" + std::to_string(range.low) + " to " + std::to_string(range.high) + ")"};
}

// The digits in the base as a magnitude; refuses anything but digits of that base.
ValueRead<std::int32_t> read_digits(Digits number, int base, WholeRange range) {
    const std::string_view digits = number.digits;
    if (digits.empty()) return ValueRefused{not_whole};
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    // Any character from_chars did not consume, such as a space, a second sign or a digit outside
    // the base, refuses the whole text.
    if (end != digits.data() + digits.size()) return ValueRefused{not_whole};
    // An overflowing run of digits is still consumed in full, so it reaches this test and reads as
    // out of range rather than not whole.
    if (error == std::errc::result_out_of_range || magnitude > (std::uint64_t{1} << 40)) return out_of_range(range);
    const std::int64_t value = number.negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < range.low || value > range.high) return out_of_range(range);
    return static_cast<std::int32_t>(value);
}

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// The decimal number at the start of text and how many characters it used (0: none).
struct Leading {
    std::int64_t value = 0;
    std::size_t used = 0;
    bool too_large = false;
};

// used counts from the start of text, sign included, so "-5x3" gives used 2; a sign with no digit
// after it gives used 0.
Leading leading_decimal(std::string_view text) {
    Leading out;
    const Digits number = split_sign(text);
    std::size_t count = 0;
    while (count < number.digits.size() && is_decimal_digit(number.digits[count])) ++count;
    if (count == 0) return out;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(number.digits.data(), number.digits.data() + count, magnitude);
    out.too_large = error == std::errc::result_out_of_range || magnitude > (std::uint64_t{1} << 40);
    out.value = number.negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    out.used = static_cast<std::size_t>(end - text.data());
    return out;
}

}  // namespace

ValueRead<std::int32_t> read_decimal(std::string_view text, WholeRange range) {
    return read_digits(split_sign(text), 10, range);
}

ValueRead<std::int32_t> read_auto_base(std::string_view text, WholeRange range) {
    Digits number = split_sign(text);
    const std::string_view digits = number.digits;
    // Example: "-0x1F" drops the sign, then "0x", and reads "1F" in base 16 as -31; "0x" alone
    // leaves no digits and is not whole.
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        number.digits.remove_prefix(2);
        return read_digits(number, 16, range);
    }
    // A single "0" falls through to decimal; "08" drops the 0 and reads "8" in base 8, which is
    // refused as not whole.
    if (digits.size() >= 2 && digits[0] == '0') {
        number.digits.remove_prefix(1);
        return read_digits(number, 8, range);
    }
    return read_digits(number, 10, range);
}

ValueRead<double> read_real(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no leading "+", so "+1" is refused; "inf", "nan" and values too large for a
    // double fail the finiteness or error test.
    if (text.empty() || end != text.data() + text.size() || error != std::errc() || !std::isfinite(value))
        return ValueRefused{"not a number"};
    return value;
}

ValueRead<FrameSize> read_frame_size(std::string_view text, std::int32_t previous_height, std::int32_t max_side) {
    const Leading width = leading_decimal(text);
    if (width.used == 0) return ValueRefused{"not a size WIDTHxHEIGHT"};
    std::int64_t height = previous_height;
    bool height_too_large = false;
    const std::string_view rest = text.substr(width.used);
    // Example with previous_height 480: "800x600" gives 800 x 600, "800" and "800x" give 800 x
    // 480, and "800x600fps" ignores the tail.
    if (!rest.empty() && rest.front() == 'x') {
        const Leading second = leading_decimal(rest.substr(1));
        if (second.used != 0) {
            height = second.value;
            height_too_large = second.too_large;
        }
    }
    const auto fits = [max_side](std::int64_t side) { return side >= 1 && side <= max_side; };
    // previous_height goes through the same test, so an out-of-range previous height refuses even
    // a text that names only the width.
    if (width.too_large || height_too_large || !fits(width.value) || !fits(height)) {
        return ValueRefused{"out of range (each side 1 to " + std::to_string(max_side) + ")"};
    }
    return FrameSize{static_cast<std::int32_t>(width.value), static_cast<std::int32_t>(height)};
}

}  // namespace halvrost
