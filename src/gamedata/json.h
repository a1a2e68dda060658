#pragma once
// A small JSON reader for the engine's own documents and those fetched from the network: the
// whole text at once, object members kept in file order, the first error reported with its line
// and column. It never throws for bad text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost {

struct JsonMember;

enum class JsonKind : std::int32_t { null = 0, boolean = 1, number = 2, string = 3, array = 4, object = 5 };

// One parsed value. Only the fields of its kind carry meaning; the others stay empty or zero.
struct JsonValue {
    JsonKind kind = JsonKind::null;
    bool boolean = false;
    double number = 0;
    std::string string;  // UTF-8 bytes as written, with escapes resolved
    std::vector<JsonValue> elements;
    std::vector<JsonMember> members;  // file order; a repeated key gives two

    // The value of the first member of that key, or null when there is none or this is not an object.
    const JsonValue* member(std::string_view key) const;
    // The first member of that key when it is a number (a string for string_or), else the
    // default; a later member of the same key is never looked at.
    double number_or(std::string_view key, double fallback) const;
    std::string string_or(std::string_view key, std::string_view fallback) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// Values nest at most this deep: the top value is at depth 0, each element or member one deeper.
inline constexpr int json_max_depth = 64;

// The value of the whole text, or nothing on an error; then `error`, when given, receives
// "line L, column C: " and the message (columns count bytes, from 1).
std::optional<JsonValue> parse_json(ByteSpan text, std::string* error = nullptr);
std::optional<JsonValue> parse_json(std::string_view text, std::string* error = nullptr);

}  // namespace halvrost
