// Any bytes give a value no deeper than the limit, or an error whose position lies inside the text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gamedata/json.h"

namespace {

int depth_of(const halvrost::JsonValue& value) {
    int deepest = 0;
    for (const auto& element : value.elements) deepest = std::max(deepest, depth_of(element) + 1);
    for (const auto& member : value.members) deepest = std::max(deepest, depth_of(member.value) + 1);
    return deepest;
}

// The byte offset that "line L, column C" names in the text (after a byte-order mark).
std::size_t offset_of(std::string_view text, std::size_t line, std::size_t column) {
    if (text.size() > 2 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t start = 0;
    for (std::size_t l = 1; l < line; ++l) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) std::abort();
        start = feed + 1;
    }
    const std::size_t offset = start + column - 1;
    if (column == 0 || offset > text.size() || text.substr(start, column - 1).find('\n') != std::string_view::npos)
        std::abort();
    return offset;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = halvrost::parse_json(text, &error);
    if (value) {
        if (!error.empty() || depth_of(*value) > halvrost::json_max_depth) std::abort();
        return 0;
    }
    std::size_t line = 0;
    std::size_t column = 0;
    int consumed = 0;
    if (std::sscanf(error.c_str(), "line %zu, column %zu: %n", &line, &column, &consumed) != 2 || consumed == 0 ||
        error.size() == static_cast<std::size_t>(consumed))
        std::abort();
    offset_of(text, line, column);
    return 0;
}
