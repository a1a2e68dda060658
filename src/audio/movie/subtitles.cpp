/*
 * Turns a subtitle text into entries. parse_subtitles walks from one '@' mark to the next, reading
 * each entry's frame number with parse_subtitle_number and its optional text line with text_line,
 * then measures the line in the given font. An entry's duration is the next entry's number minus
 * its own; the last entry has no next, so its end counts as 0. read_subtitles only adds reading
 * the file.
 */
#include "audio/movie/subtitles.h"

#include <algorithm>
#include <cstdint>

#include "gamedata/file_io.h"
#include "gamedata/font.h"

namespace halvrost {

namespace {

constexpr char entry_mark = '@';
constexpr char carriage_return = '\r';
constexpr std::size_t number_offset = 7;  // from the '@' to the frame number
constexpr std::size_t number_width = 12;
constexpr std::size_t text_offset = 2;  // from the carriage return past the line feed

bool starts_text(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.'; }

// The white space that atol skips in the C locale.
bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The line after the first carriage return at or after `from`, when it starts like a text.
std::string_view text_line(std::string_view text, std::size_t from) {
    const std::size_t cr = text.find(carriage_return, from);
    // The size test rejects a carriage return too near the end for a character to exist after the
    // line feed. For example, with size 10 and the carriage return at 8, only 2 characters remain,
    // so there is no text.
    if (cr == std::string_view::npos || text.size() - cr <= text_offset || !starts_text(text[cr + text_offset]))
        return {};
    const std::string_view rest = text.substr(cr + text_offset);
    // The line ends at the next carriage return or at the end of the text.
    return rest.substr(0, rest.find(carriage_return));
}

std::int32_t text_width(std::string_view line, const Font& font) {
    std::int64_t width = 0;
    // The last character's advance is left out, so a one-character line measures 0.
    for (std::size_t i = 0; i + 1 < line.size(); ++i) width += font.advance(static_cast<std::uint8_t>(line[i]));
    return static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX));
}

}  // namespace

std::int64_t parse_subtitle_number(std::string_view text, std::size_t position) {
    // Comparing the size with position first keeps size - position from wrapping when the position
    // lies past the end.
    if (text.size() < position || text.size() - position < number_offset) return 0;
    // substr clips at the end of the text. When exactly 7 characters remain, the digits are empty
    // and the result is 0.
    std::string_view digits = text.substr(position + number_offset, number_width);
    while (!digits.empty() && is_c_space(digits.front())) digits.remove_prefix(1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;  // at most 12 digits, far inside 64 bits
    for (const char c : digits) {
        // Reading stops at the first non-digit, so "  -42x" gives -42.
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::vector<Subtitle> parse_subtitles(std::string_view text, const FontSet& fonts, std::int32_t font) {
    const Font measure(fonts, font);
    std::vector<Subtitle> entries;
    std::size_t p = 0;
    // The first entry is read from position 0, whether or not the text starts with '@'.
    while (p < text.size()) {
        const std::string_view line = text_line(text, p);
        // The search starts at p + 1 so that the mark at p is not found again.
        const std::size_t next = text.find(entry_mark, p + 1);
        const std::int64_t end = next == std::string_view::npos ? 0 : parse_subtitle_number(text, next);
        // Marks at frames 10 and 25 give the first entry a duration of 15 and the last one -25.
        entries.push_back({.duration = end - parse_subtitle_number(text, p),
                           .has_text = !line.empty(),
                           .text = std::string(line),
                           .width = text_width(line, measure)});
        if (next == std::string_view::npos) break;
        p = next;
    }
    return entries;
}

std::vector<Subtitle> read_subtitles(const std::filesystem::path& path, const FontSet& fonts, std::int32_t font) {
    Bytes bytes;
    try {
        bytes = read_whole_file(path);
    } catch (const FileError&) {
        return {};  // a movie without a subtitle file has no subtitles
    }
    // The file's bytes are viewed as characters without copying them.
    return parse_subtitles(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), fonts, font);
}

}  // namespace halvrost
