#pragma once
// Finding a music module file in the music folder whatever the case of its name, as the data of
// a case-insensitive file system can hold it on a case-sensitive one.

#include <filesystem>
#include <string>

namespace halvrost {

// The first entry of the folder, in listing order, whose file name lower-cased byte by byte
// equals name + ".amf" lower-cased; when none does, or the folder does not exist, folder /
// (name + ".amf") as given. Any other listing failure raises std::filesystem::filesystem_error
// ("directory_iterator::operator++" while walking).
std::filesystem::path find_music_file(const std::filesystem::path& folder, const std::string& name);

}  // namespace halvrost
