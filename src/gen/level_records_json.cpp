// The fixed text form of VASTMARK.JSON.
#include "gen/level_records.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::string_view generator_name = "Halvrost: Vastmark";

// Writes one record per line, indented four spaces, in a fixed key order. The seed prints as
// unsigned, so a seed of 4294967295 reads back unchanged.
void append_level(std::string& out, const LevelRecord& r) {
    out += "    {\"map\": " + std::to_string(r.map);
    out += ", \"seed\": " + std::to_string(r.seed);
    out += ", \"biome\": " + std::to_string(r.biome);
    out += ", \"rooms\": " + std::to_string(r.rooms);
    out += ", \"locks\": " + std::to_string(r.locks);
    out += ", \"storeys\": " + std::to_string(r.storeys);
    out += ", \"guards\": " + std::to_string(r.guards);
    out += ", \"source_map\": " + std::to_string(r.source_map);
    out += ", \"first_card\": " + std::to_string(r.first_card);
    out += ", \"next_map\": " + std::to_string(r.next_map);
    out += ", \"biome_name\": " + json_quote(r.biome_name);
    out += ", \"room_count\": " + std::to_string(r.room_count);
    out += "}";
}

}  // namespace

std::string json_quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) continue;
        // Control bytes are dropped rather than escaped. For example, a tab in "a<tab>b" gives
        // "ab", and say "hi" becomes "say \"hi\"".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string LevelRecords::to_json() const {
    std::string out = "{\n  \"generator\": " + json_quote(generator_name);
    out += ",\n  \"version\": " + std::to_string(version);
    out += ",\n  \"levels\": [";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A comma goes before each record except the first, so no record has a trailing comma.
        out += i == 0 ? "\n" : ",\n";
        append_level(out, levels[i]);
    }
    // An empty list closes on the same line, giving "levels": [].
    out += levels.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// Only the first record of a map is replaced. Later duplicates of it, as a hand-edited file may
// hold, stay where they are.
void LevelRecords::put(const LevelRecord& record) {
    for (LevelRecord& level : levels) {
        if (level.map == record.map) {
            level = record;
            return;
        }
    }
    levels.push_back(record);
}

}  // namespace halvrost::editor::gen
