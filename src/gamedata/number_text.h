#pragma once
// Locale-independent reading of numbers written by hand in text files. Nothing here fails or
// overflows: text that is not a number reads as 0 and out-of-range values saturate.

#include <cstdint>
#include <string_view>

namespace halvrost {

// The decimal integer at the start of text (an optional "+" or "-", then digits), like C's atoi
// but clamped to the type's range; 0 when no digit follows the sign.
std::int64_t leading_int64(std::string_view text);
std::int32_t leading_int32(std::string_view text);

// The decimal number at the start of text ("1.5", "-2e3", ".5", "inf"), read without the locale;
// 0 when the text does not start with one. A value beyond the range of double gives ±infinity,
// one too small to represent gives ±0.
double leading_double(std::string_view text);

}  // namespace halvrost
