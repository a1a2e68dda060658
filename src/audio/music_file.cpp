/*
 * Finds name + ".amf" in a folder regardless of case. It lists the folder and compares names
 * lower-cased in ASCII, returning the first match. When nothing matches, or the folder is missing,
 * it returns the name as given, joined to the folder.
 */
#include "audio/music_file.h"

#include <system_error>

namespace halvrost {

namespace fs = std::filesystem;

namespace {

// ASCII only, byte by byte: the names are plain ASCII and the locale must not matter.
std::string lower_case(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool folder_missing(const std::error_code& error) {
    // Only these two codes count as a missing folder; any other error is raised.
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

}  // namespace

fs::path find_music_file(const fs::path& folder, const std::string& name) {
    const std::string file_name = name + ".amf";
    const std::string wanted = lower_case(file_name);
    std::error_code error;
    // The error_code overload lets a missing folder fall back instead of throwing.
    fs::directory_iterator entry(folder, error);
    if (error) {
        if (folder_missing(error)) return folder / file_name;
        throw fs::filesystem_error("directory_iterator::directory_iterator", folder, error);
    }
    while (entry != fs::directory_iterator()) {
        if (lower_case(entry->path().filename().string()) == wanted) return entry->path();
        // Advancing with an error code turns a failure partway through the listing into the
        // exception below, thrown at this point.
        entry.increment(error);
        if (error) throw fs::filesystem_error("directory_iterator::operator++", folder, error);
    }
    return folder / file_name;
}

}  // namespace halvrost
