#pragma once
// One line of a screen that shows a number ("Cost:%u", "Owned:%02u"): the translation of its English
// text with the number put in place of the text's single conversion. Translations are outside
// text, so they are never used as a printf format: one that does not hold exactly one whole-number
// conversion ('%', the flags '0' and '-', a width, 'h' or 'l' sizes, then 'd', 'i' or 'u') falls
// back to the English text. "%%" is a percent sign. The line is cut to 63 characters.

#include <cstddef>
#include <cstdint>
#include <string>

namespace halvrost {

inline constexpr std::size_t number_line_limit = 63;

std::string number_line(const char* english, std::int64_t value);

}  // namespace halvrost
