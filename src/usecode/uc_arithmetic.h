#pragma once
// Script arithmetic that C++ leaves undefined or the processor traps on: division and remainder
// by 0 give 0, and the one overflowing quotient of each width wraps instead of trapping.

#include <cstdint>

namespace halvrost::uc_arithmetic {

// Words compute on sign-extended values and keep the low 16 bits (-32,768 / -1 gives -32,768).
inline std::uint16_t divide16(std::uint16_t b, std::uint16_t a) {
    const std::int32_t divisor = static_cast<std::int16_t>(a);
    return divisor == 0 ? 0 : static_cast<std::uint16_t>(static_cast<std::int16_t>(b) / divisor);
}

// The remainder takes the sign of the dividend.
inline std::uint16_t remainder16(std::uint16_t b, std::uint16_t a) {
    const std::int32_t divisor = static_cast<std::int16_t>(a);
    return divisor == 0 ? 0 : static_cast<std::uint16_t>(static_cast<std::int16_t>(b) % divisor);
}

inline std::uint32_t divide32(std::uint32_t b, std::uint32_t a) {
    const auto divisor = static_cast<std::int32_t>(a);
    const auto dividend = static_cast<std::int32_t>(b);
    if (divisor == 0) return 0;
    if (divisor == -1) return 0u - b;  // INT32_MIN / -1 wraps to INT32_MIN
    return static_cast<std::uint32_t>(dividend / divisor);
}

inline std::uint32_t remainder32(std::uint32_t b, std::uint32_t a) {
    const auto divisor = static_cast<std::int32_t>(a);
    if (divisor == 0 || divisor == -1) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(b) % divisor);
}

// Shifts use the low 4 bits of the count; the right shift keeps the sign.
inline std::uint16_t shift_left16(std::uint16_t b, std::uint16_t a) { return static_cast<std::uint16_t>(b << (a & 15)); }
inline std::uint16_t shift_right16(std::uint16_t b, std::uint16_t a) {
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(b) >> (a & 15));
}

}  // namespace halvrost::uc_arithmetic
