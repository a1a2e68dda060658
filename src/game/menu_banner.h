#pragma once
// The two banner lines of the title menu: the port's release and the game data's version and
// language, in the interface language.

#include <string>

namespace halvrost {

// Empty without a port version; otherwise the translated "PORT V" and the version without a
// leading 'v' or 'V'.
std::string port_banner(const std::string& port_version);

// The translated "GAME DATA", then "V" + the version (the translated "UNKNOWN" when empty), then
// the language code (the translated "UNKNOWN LANGUAGE" when empty), separated by spaces.
std::string data_banner(const std::string& data_version, const std::string& data_language);

}  // namespace halvrost
