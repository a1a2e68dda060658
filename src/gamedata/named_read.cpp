/*
 * Builds the DamagedFile text for read_named, adding the path in front unless the text already
 * begins with it.
 */
#include "gamedata/named_read.h"

#include <string>

namespace halvrost {

void throw_damaged_file(const std::filesystem::path& path, std::string_view text) {
    const std::string name = path.string();
    if (text.substr(0, name.size()) == name) throw DamagedFile(std::string(text));
    throw DamagedFile(name + ": " + std::string(text));
}

}  // namespace halvrost
