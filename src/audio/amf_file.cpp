/*
 * Reads a music module file whole and parses it, giving none when the path does not exist.
 */
#include "audio/amf_file.h"

#include "gamedata/file_io.h"

namespace halvrost {

std::optional<AmfModule> read_amf_file(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return std::nullopt;
    return AmfModule::parse(read_whole_file(path));
}

}  // namespace halvrost
