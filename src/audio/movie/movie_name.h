#pragma once
// Movie names as scripts and the command line give them, turned into the names of the movie
// files in the data's FLICS folder.

#include <optional>
#include <string>
#include <string_view>

namespace halvrost {

// Upper case; "MVA" names get a two-digit number (MVA1 -> MVA01, MVA12 stays) and a name that
// starts with a single digit gets a leading 0 (7 -> 07, 1A -> 01A, 12 stays).
std::string normalize_movie_name(std::string_view name);

// The data-relative path "FLICS/" + normalised name + extension (".AVI" or ".TXT"), or none when
// the normalised name is empty or holds anything but A-Z and 0-9: a name from a script or the
// command line must not reach another folder.
std::optional<std::string> movie_file_path(std::string_view name, std::string_view extension);

}  // namespace halvrost
