#pragma once
// Translation files ("port.txt"): UTF-8 lines of English text, "=", and the translation, read
// into code page 850 for the bitmap fonts.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace halvrost {

// Hashes std::string and std::string_view alike, so lookups by a view or a C string do not
// build a std::string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// English text to translated text, both in code page 850.
using TranslationEntries = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

struct Translation {
    std::string label;  // the language's display name in code page 850; empty when the file gives none
    TranslationEntries entries;
};

// Reads and parses the file; throws "cannot read " + path when it cannot be opened. Problems of
// single lines go to `errors` (when given) as "line N: message" and never stop the reading.
Translation read_translation_file(const std::filesystem::path& path, std::vector<std::string>* errors = nullptr);
Translation parse_translation(std::string_view text, std::vector<std::string>* errors = nullptr);

// Resolves "\n" to a line feed and "\\" to one backslash; any other backslash stays as it is.
std::string unescape_translation_text(std::string_view text);

}  // namespace halvrost
