#pragma once
// For the fuzz targets that read their input as a Flex archive: the reader refuses bytes only with
// its own texts, each after the archive's name; any other failure is a fault and ends the run.

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "gamedata/flex_archive.h"

namespace halvrost::fuzz {

// Whether `text` is one of the Flex reader's refusals of an archive named `name`.
inline bool is_flex_failure(std::string_view text, std::string_view name) {
    if (!text.starts_with(name) || !text.substr(name.size()).starts_with(": ")) return false;
    const std::string_view rest = text.substr(name.size() + 2);
    if (rest == "too small for a Flex archive" || rest == "index exceeds file size") return true;
    constexpr std::string_view entry = "entry ", out = " out of bounds";
    if (!rest.starts_with(entry) || !rest.ends_with(out) || rest.size() == entry.size() + out.size()) return false;
    const std::string_view number = rest.substr(entry.size(), rest.size() - entry.size() - out.size());
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}

// The bytes as the archive `name`, or none when the reader refuses them.
inline std::optional<FlexArchive> read_flex(Bytes bytes, std::string_view name) {
    try {
        return FlexArchive(std::move(bytes), name);
    } catch (const std::runtime_error& e) {
        if (!is_flex_failure(e.what(), name)) std::abort();
    }
    return std::nullopt;
}

}  // namespace halvrost::fuzz
