#pragma once
// A program version of three numbers, as release tags and news limits write it ("v1.96.0").

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvrost {

struct ReleaseVersion {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t patch = 0;

    // One leading "v" or "V" is dropped; then three parts of 1 to 6 decimal digits joined by ".",
    // and nothing after. Anything else ("1.96", "1.96.0-rc1", "1..0", "1234567.0.0") gives none.
    static std::optional<ReleaseVersion> parse(std::string_view text);

    // "major.minor.patch" in decimal, without a leading "v".
    std::string to_text() const;

    // Major first, then minor, then patch.
    friend auto operator<=>(const ReleaseVersion&, const ReleaseVersion&) = default;
};

}  // namespace halvrost
