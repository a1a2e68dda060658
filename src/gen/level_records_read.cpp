// Reading VASTMARK.JSON's text into records.
#include <algorithm>
#include <cmath>
#include <limits>

#include "gamedata/json.h"
#include "gen/level_records.h"

namespace halvrost::editor::gen {

namespace {

// Truncates toward zero and clamps into [lowest, highest]: converting a double outside the target
// range (1e300, infinity) would be undefined.
template <typename Int>
Int truncate_clamped(double value, double lowest, double highest) {
    // std::clamp passes NaN through unchanged, and converting NaN to an integer is undefined, so
    // NaN reads as 0.
    if (std::isnan(value)) return 0;
    // For example, -3.7 reads as -3, and 1e300 reads as 2147483647 for a 32-bit field.
    return static_cast<Int>(std::clamp(std::trunc(value), lowest, highest));
}

std::int32_t int_member(const JsonValue& object, std::string_view key, std::int32_t fallback) {
    using limits = std::numeric_limits<std::int32_t>;
    // The int32 limits are exact in a double, so clamping to them keeps every in-range value.
    return truncate_clamped<std::int32_t>(object.number_or(key, fallback), limits::min(), limits::max());
}

// The low 32 bits of the seed's 64-bit truncation, so that -1 reads as 4294967295.
std::uint32_t seed_member(const JsonValue& object) {
    // The lower bound is exactly -2^63. 2^63 itself would overflow int64, so the upper bound is
    // the largest double below it. The unsigned cast keeps the low 32 bits, so 5000000000 reads as
    // 705032704.
    constexpr double lowest = -9223372036854775808.0;
    constexpr double highest = 9223372036854774784.0;  // the largest double below 2^63
    return static_cast<std::uint32_t>(truncate_clamped<std::int64_t>(object.number_or("seed", 0), lowest, highest));
}

LevelRecord read_level(const JsonValue& object) {
    // The defaults come from a default-constructed record, so each field's default is defined only
    // in level_record.h.
    LevelRecord defaults;
    LevelRecord record;
    record.map = int_member(object, "map", defaults.map);
    record.seed = seed_member(object);
    record.biome = int_member(object, "biome", defaults.biome);
    record.rooms = int_member(object, "rooms", defaults.rooms);
    record.locks = int_member(object, "locks", defaults.locks);
    record.storeys = int_member(object, "storeys", defaults.storeys);
    record.guards = int_member(object, "guards", defaults.guards);
    record.source_map = int_member(object, "source_map", defaults.source_map);
    record.first_card = int_member(object, "first_card", defaults.first_card);
    record.next_map = int_member(object, "next_map", defaults.next_map);
    record.biome_name = object.string_or("biome_name", "");
    record.room_count = int_member(object, "room_count", defaults.room_count);
    return record;
}

}  // namespace

std::optional<LevelRecords> parse_level_records(std::string_view text, std::string* error) {
    const std::optional<JsonValue> document = parse_json(text, error);
    if (!document) return std::nullopt;
    if (document->kind != JsonKind::object) {
        if (error != nullptr) *error = "not a JSON object";
        return std::nullopt;
    }
    LevelRecords records;
    // A missing version reads as 0 rather than the current version, so a file without one never
    // matches level_records_version.
    records.version = int_member(*document, "version", 0);
    const JsonValue* levels = document->member("levels");
    // A missing "levels" key, or one that is not an array, gives records with no levels rather
    // than an error.
    if (levels == nullptr || levels->kind != JsonKind::array) return records;
    for (const JsonValue& element : levels->elements) {
        // Elements that are not objects are skipped without an error.
        if (element.kind != JsonKind::object) continue;
        LevelRecord record = read_level(element);
        // The map is tested after truncation, so "map": 0.5 reads as 0 and is dropped.
        if (record.map > 0) records.levels.push_back(std::move(record));
    }
    return records;
}

}  // namespace halvrost::editor::gen
