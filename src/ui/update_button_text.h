#pragma once
// The text of the title menu's update offer: a translated "UPDATE TO %s" with the version filled
// in. The translation is never used as a printf format.

#include <cstddef>
#include <string>
#include <string_view>

namespace halvrost {

inline constexpr std::size_t update_button_text_limit = 160;

// The format with the version in place of its one "%s" ("%%" gives "%"), cut to 160 characters.
// A format with no "%s", more than one, or any other conversion is replaced by the English
// "UPDATE TO %s". The version is copied as it stands, whatever its bytes.
std::string fill_update_text(std::string_view format, std::string_view version);

// fill_update_text of the translated "UPDATE TO %s".
std::string update_button_text(std::string_view version);

}  // namespace halvrost
