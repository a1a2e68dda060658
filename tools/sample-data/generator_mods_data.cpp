/*
 * Writes the generator's test mod folders: two FIXED.DAT archives built from the kit's maps with
 * their trailing entries left empty, and VASTMARK.JSON texts that are well formed at versions 17
 * and 16 or malformed. write_records wraps a caller's levels text in a fixed generator, version
 * and levels object and hands it to write_text, which stores the string's bytes unchanged. The
 * JSON is built by string concatenation, so the levels text must already be valid array members.
 */
#include "sample-data/generator_mods_data.h"

#include <optional>
#include <string>
#include <vector>

#include "sample-data/flex_image.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/sample_data.h"

namespace halvrost::sample {

namespace {

// The kit's first `kept` maps, then empty maps up to `entries`.
void write_kit_maps(const std::filesystem::path& folder, std::size_t kept, std::size_t entries) {
    // Every kit map is built here, even when only the first few are kept.
    const std::vector<std::vector<MapItemRecord>> maps = kit_maps();
    // Entries start as nullopt, so any index at or past `kept`, or past the kit's map count, stays
    // empty; e.g. kept 9 and entries 64 leave entries 9-63 empty.
    std::vector<std::optional<Bytes>> archive(entries);
    for (std::size_t i = 0; i < kept && i < maps.size(); ++i)
        if (!maps[i].empty()) archive[i] = map_entry(maps[i]);
    write_data_file(folder, "STATIC/FIXED.DAT", flex_image(archive));
}

void write_text(const std::filesystem::path& folder, const std::string& text) {
    write_data_file(folder, "VASTMARK.JSON", Bytes(text.begin(), text.end()));
}

void write_records(const std::filesystem::path& folder, int version, const std::string& levels) {
    write_text(folder, "{\n  \"generator\": \"Halvrost: Vastmark\",\n  \"version\": " + std::to_string(version) +
                           ",\n  \"levels\": [\n" + levels + "\n  ]\n}\n");
}

// Two level records joined by a comma, with none after the last, so they sit inside the brackets
// that write_records adds: a full biome record on map 9 and a short mission record on map 10 with
// source map 1.
const std::string biome_and_mission =
    "    {\"map\": 9, \"seed\": 7, \"biome\": -1, \"rooms\": 0, \"locks\": -1, \"storeys\": -1, \"guards\": -1, "
    "\"source_map\": 0, \"first_card\": 1, \"next_map\": 10, \"biome_name\": \"\", \"room_count\": 0},\n"
    "    {\"map\": 10, \"seed\": 5, \"source_map\": 1, \"next_map\": 10}";

}  // namespace

void write_generator_mods(const std::filesystem::path& mods) {
    namespace m = generator_mods;
    // With kept and entries both 11, the archive holds maps 0-10 as the kit gives them.
    write_kit_maps(mods / m::two_free, 11, 11);
    write_kit_maps(mods / m::many_free, 9, m::many_free_maps);
    // These levels are identical to the next line's; only the version differs.
    write_records(mods / m::regenerate, 17, biome_and_mission);
    write_records(mods / m::old_version, 16, biome_and_mission);
    // An empty levels string leaves an array holding only a newline and indentation.
    write_records(mods / m::no_level, 17, "");
    write_records(mods / m::map_out_of_range, 17, "    {\"map\": 0, \"seed\": 1},\n    {\"map\": 40, \"seed\": 2}");
    write_text(mods / m::not_an_object, "[{\"map\": 9, \"seed\": 7}]\n");
    write_text(mods / m::bad_json, "{\"version\": 17, \"levels\": [{\"map\": 9, \"seed\": 7,}]}\n");
}

}  // namespace halvrost::sample
