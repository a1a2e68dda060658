/*
 * Builds the generator tests' game data from the sample kit, with or without biomes and dark
 * frames, along with large globs, maps full of glob eggs, mission-record JSON texts of a chosen
 * count or size, and map archives in folders. lasting_map_archives keeps each folder it makes for
 * the rest of the program.
 */
#include "support/gen_kit.h"

#include <algorithm>
#include <memory>

#include "gen/biomes.h"
#include "gen/glob_items.h"
#include "gen/map_items.h"
#include "sample-data/flex_image.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"

namespace halvrost::editor::gen::testing {

GameData kit_game_data() {
    GameData data;
    // Each sample record is encoded as its file entry and parsed back with the generator's own
    // parser.
    data.type_flags = parse_typeflags(sample::typeflag_file(sample::kit_shape_records()));
    for (const auto& glob : sample::kit_globs()) data.globs.push_back(parse_glob_items(sample::glob_entry(glob)));
    for (const auto& map : sample::kit_maps()) data.maps.push_back(parse_map_items(sample::map_entry(map)));
    for (const auto& cls : sample::kit_classes()) {
        data.has_code.push_back(cls.code);
        data.class_names.push_back(cls.name);
    }
    return data;
}

GameData kit_game_data_with_biomes() {
    GameData data = kit_game_data();
    data.biomes = build_biomes(data, [](Piece piece) { return piece.frame == 1; });
    // As the kit's SHAPES.FLX draws them: every wall piece of kits A and B has the dark frame 1.
    for (std::uint16_t first : {sample::kit_shape::walls_a, sample::kit_shape::walls_b})
        for (std::uint16_t i = 0; i <= 8; ++i) data.dark_frames[static_cast<std::uint16_t>(first + i)] = 1;
    return data;
}

std::vector<GlobItem> tile_glob_of_64_kb() {
    constexpr std::size_t per_row = 128;  // glob offsets 0 to 254 in steps of 2
    std::vector<GlobItem> glob(glob_items_in_64_kb);
    for (std::size_t i = 0; i < glob.size(); ++i) {
        // Item i sits at x = (i mod 128) * 2 and y = (i / 128 mod 128) * 2, so item 130 is at (4,
        // 2); beyond 16384 items the positions repeat.
        glob[i].x = static_cast<std::uint8_t>(i % per_row * 2);
        glob[i].y = static_cast<std::uint8_t>(i / per_row % per_row * 2);
        glob[i].shape = sample::kit_shape::floor_a;
    }
    return glob;
}

std::vector<MapItem> glob_eggs_over_the_world(std::uint16_t glob, std::size_t eggs) {
    constexpr std::int32_t chunk = 512, chunks = 64;
    std::vector<MapItem> map(eggs);
    for (std::size_t k = 0; k < eggs; ++k) {
        map[k].shape = sample::kit_shape::glob_egg;
        map[k].quality = glob;
        // Egg k sits at x = 512 * (k mod 64) and y = 512 * (k / 64), so egg 65 is at (512, 512).
        map[k].x = chunk * static_cast<std::int32_t>(k % chunks);
        map[k].y = chunk * static_cast<std::int32_t>(k / chunks);
    }
    return map;
}

std::uint16_t kit_largest_glob(const GameData& kit) {
    // Gives the index of the glob with the most items; on a tie the first one wins, and an empty
    // list gives 0.
    const auto largest = std::ranges::max_element(kit.globs, {}, [](const auto& glob) { return glob.size(); });
    return static_cast<std::uint16_t>(largest - kit.globs.begin());
}

std::string mission_records_json(std::size_t records) {
    std::string json = "{\"version\": 17, \"levels\": [";
    for (std::size_t k = 0; k < records; ++k)
        json += std::string(k == 0 ? "" : ",") + "\n  {\"map\": " + std::to_string(9 + k % 7) +
                ", \"seed\": " + std::to_string(k) + ", \"source_map\": 1, \"next_map\": 9}";
    return json + "\n]}\n";
}

std::string records_indented_by_hand(std::size_t records) {
    const std::string key = "\n            \"";
    std::string text = "{\n    \"generator\": \"Halvrost: Vastmark\",\n    \"version\": 17,\n    \"levels\": [";
    for (std::size_t k = 0; k < records; ++k) {
        // Seeds start at 4000000000, above the signed 32-bit range, and each next_map is one above
        // its map.
        text += std::string(k == 0 ? "" : ",") + "\n        {" + key + "map\": " + std::to_string(10 + k) + "," + key +
                "seed\": " + std::to_string(4'000'000'000u + k) + "," + key + "biome\": 1," + key + "rooms\": 12," +
                key + "locks\": -1," + key + "storeys\": 2," + key + "guards\": -1," + key + "source_map\": 0," + key +
                "first_card\": 1," + key + "next_map\": " + std::to_string(11 + k) + "," + key +
                "biome_name\": \"floor 0x014, walls 0x5E6 / 0x5EA (maps 3 4)\"," + key + "room_count\": 12\n        }";
    }
    return text + "\n    ]\n}\n";
}

std::string record_with_long_name(std::size_t size) {
    const std::string head = "{\"version\": 17, \"levels\": [{\"map\": 200, \"seed\": 3, \"biome_name\": \"";
    const std::string tail = "\"}]}\n";
    // size is the whole text's length, and the name fills what head and tail leave, so size must
    // be at least their sum.
    return head + std::string(size - head.size() - tail.size(), 'n') + tail;
}

namespace {

void write_archives(const std::filesystem::path& folder, const std::vector<std::optional<Bytes>>& maps) {
    sample::write_data_file(folder, "STATIC/FIXED.DAT", sample::flex_image(maps));
    sample::write_data_file(folder, "STATIC/GLOB.FLX", sample::flex_image(std::vector<std::optional<Bytes>>(1)));
}

}  // namespace

void write_empty_map_archives(const std::filesystem::path& folder, std::size_t maps) {
    write_archives(folder, std::vector<std::optional<Bytes>>(maps));
}

void write_map_archives(const std::filesystem::path& folder, std::size_t maps, const std::vector<std::int32_t>& free) {
    std::vector<std::optional<Bytes>> entries(maps);
    // Entry 0 stays empty whatever free says. Every other entry missing from free gets a record of
    // map_record_size bytes of 1, so only the listed maps are empty.
    for (std::size_t n = 1; n < maps; ++n)
        if (std::ranges::find(free, static_cast<std::int32_t>(n)) == free.end()) entries[n] = Bytes(map_record_size, 1);
    write_archives(folder, entries);
}

std::filesystem::path lasting_map_archives(std::size_t maps, const std::vector<std::int32_t>& free) {
    // Static, so each TempDir lives until the program ends and every returned path stays valid for
    // later tests.
    static std::vector<std::unique_ptr<halvrost::testing::TempDir>> folders;
    folders.push_back(std::make_unique<halvrost::testing::TempDir>());
    write_map_archives(folders.back()->path(), maps, free);
    return folders.back()->path();
}

}  // namespace halvrost::editor::gen::testing
