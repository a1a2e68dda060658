#pragma once
// Strict readers of the numbers in command-line values. Each returns the value, or the reason it
// is refused, which the command line turns into its one-line message.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace halvrost {

// Why a value was refused: "not a whole number", "out of range (LOW to HIGH)", ...
struct ValueRefused {
    std::string reason;
};

template <typename T>
using ValueRead = std::variant<T, ValueRefused>;

// Whole numbers in [low, high]; the whole text must be the number.
struct WholeRange {
    std::int64_t low;
    std::int64_t high;
};

// Decimal: an optional "+" or "-", then decimal digits.
ValueRead<std::int32_t> read_decimal(std::string_view text, WholeRange range);
// Auto base: an optional sign, then hexadecimal digits after "0x" or "0X", octal digits after a
// leading "0", else decimal digits ("0x10" is 16, "010" is 8).
ValueRead<std::int32_t> read_auto_base(std::string_view text, WholeRange range);
// A finite floating-point number, read without the locale ("1.5", "2e-1", "-1").
ValueRead<double> read_real(std::string_view text);

struct FrameSize {
    std::int32_t width;
    std::int32_t height;
};

// "%dx%d": a decimal width, then, when "x" and a decimal number follow, the height; otherwise the
// height stays `previous_height`. Text after what was read is ignored. Each side must lie in
// 1..max_side.
ValueRead<FrameSize> read_frame_size(std::string_view text, std::int32_t previous_height, std::int32_t max_side);

}  // namespace halvrost
