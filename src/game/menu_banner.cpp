/*
 * Builds the two title-menu banner lines from version and language strings, putting a translated
 * placeholder in place of any empty value.
 */
#include "game/menu_banner.h"

#include "gamedata/languages.h"

namespace halvrost {

std::string port_banner(const std::string& port_version) {
    if (port_version.empty()) return {};
    // Only one leading letter is dropped: "v1.2" and "1.2" both give "PORT V" followed by "1.2".
    const bool prefixed = port_version.front() == 'v' || port_version.front() == 'V';
    return translate("PORT V") + port_version.substr(prefixed ? 1 : 0);
}

std::string data_banner(const std::string& data_version, const std::string& data_language) {
    std::string line = translate("GAME DATA");
    line += ' ';
    line += data_version.empty() ? std::string(translate("UNKNOWN")) : "V" + data_version;
    line += ' ';
    line += data_language.empty() ? std::string(translate("UNKNOWN LANGUAGE")) : data_language;
    return line;
}

}  // namespace halvrost
