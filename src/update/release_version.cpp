/*
 * Parses and prints three-part versions. parse moves one cursor through the text, reading a part
 * and then requiring a dot between parts, and it rejects any text left over.
 */
#include "update/release_version.h"

namespace halvrost {

namespace {

constexpr std::size_t max_part_digits = 6;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to 6 digits at `at`; a seventh digit leaves `at` on it, which no caller accepts.
std::optional<std::int32_t> read_part(std::string_view text, std::size_t& at) {
    std::int32_t value = 0;
    std::size_t digits = 0;
    // The cap of six digits keeps the value at or below 999999, so int32 never overflows; for
    // "1234567" it reads 123456 and leaves `at` on the 7.
    while (at < text.size() && is_digit(text[at]) && digits < max_part_digits) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ReleaseVersion> ReleaseVersion::parse(std::string_view text) {
    if (!text.empty() && (text.front() == 'v' || text.front() == 'V')) text.remove_prefix(1);
    std::int32_t parts[3] = {};
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const std::optional<std::int32_t> part = read_part(text, at);
        if (!part) return std::nullopt;
        parts[i] = *part;
        if (i < 2) {
            if (at >= text.size() || text[at] != '.') return std::nullopt;
            ++at;
        }
    }
    // Catches trailing text such as "-rc1", and the seventh digit that read_part leaves behind.
    if (at != text.size()) return std::nullopt;
    return ReleaseVersion{.major = parts[0], .minor = parts[1], .patch = parts[2]};
}

std::string ReleaseVersion::to_text() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

}  // namespace halvrost
