#pragma once
// The conversion signature of a printf-style format text: what a translated format must keep so
// that the program can pass it the same arguments as the English one.

#include <string>
#include <string_view>
#include <vector>

namespace halvrost {

// One entry per conversion, in order: "*" for each star width or precision, then the length
// characters (from "hljztL") and the conversion character. Flags, digit widths and digit
// precisions do not change the arguments and are left out; "%%" gives nothing. A conversion cut
// off by the end of the text ends in "?".
std::vector<std::string> format_conversions(std::string_view text);

}  // namespace halvrost
