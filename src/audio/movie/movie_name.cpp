/*
 * Normalises script and command-line movie names to upper case with two-digit numbers, and builds
 * the FLICS path from them. Names that hold anything but A-Z and 0-9 get no path.
 */
#include "audio/movie/movie_name.h"

#include <algorithm>

namespace halvrost {

namespace {

constexpr std::string_view numbered_prefix = "MVA";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string normalize_movie_name(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper.starts_with(numbered_prefix)) {
        // This is the index of the second character after MVA. MVA12 has a digit there and stays
        // as it is; MVA1 becomes MVA01, MVAX becomes MVA0X, and MVA alone becomes MVA0.
        const std::size_t digit = numbered_prefix.size() + 1;
        if (upper.size() > digit && is_digit(upper[digit])) return upper;
        return std::string(numbered_prefix) + "0" + upper.substr(numbered_prefix.size());
    }
    // Only a lone leading digit is padded: 1A becomes 01A and 12 stays. An empty name stays empty.
    if (!upper.empty() && is_digit(upper[0]) && (upper.size() == 1 || !is_digit(upper[1]))) return "0" + upper;
    return upper;
}

std::optional<std::string> movie_file_path(std::string_view name, std::string_view extension) {
    const std::string normal = normalize_movie_name(name);
    // Checked after normalisation, so lower-case letters pass, but a dot, slash or space makes the
    // name fail.
    if (normal.empty() || !std::all_of(normal.begin(), normal.end(), [](char c) { return is_upper(c) || is_digit(c); }))
        return std::nullopt;
    return "FLICS/" + normal + std::string(extension);
}

}  // namespace halvrost
