#pragma once
// Subtitle files beside the movies (FLICS/<name>.TXT): lines ended by CR LF; each entry is a line
// holding '@' with its frame number 7 characters after the '@', then optionally a line of text
// beginning with a letter or '.'. An entry lasts until the next entry's frame.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace halvrost {

class FontSet;

struct Subtitle {
    std::int64_t duration = 0;  // in frames; the last entry's is minus its frame number
    bool has_text = false;
    std::string text;        // one line, without its line end
    std::int32_t width = 0;  // in font pixels: the advances of every character but the last
    bool operator==(const Subtitle&) const = default;
};

// The entries of the file, measured in font `font`; none when the file cannot be read.
std::vector<Subtitle> read_subtitles(const std::filesystem::path& path, const FontSet& fonts, std::int32_t font);

// The entries of a subtitle text; any text gives a list (possibly empty), never an error.
std::vector<Subtitle> parse_subtitles(std::string_view text, const FontSet& fonts, std::int32_t font);

// The decimal number in the at most 12 characters from position + 7, read as atol reads it (any
// leading C white space, then an optional sign), or 0 when the text is shorter than position + 7.
std::int64_t parse_subtitle_number(std::string_view text, std::size_t position);

}  // namespace halvrost
