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
    for (std::size_t n = 1; n < maps; ++n)
        if (std::ranges::find(free, static_cast<std::int32_t>(n)) == free.end()) entries[n] = Bytes(map_record_size, 1);
    write_archives(folder, entries);
}

std::filesystem::path lasting_map_archives(std::size_t maps, const std::vector<std::int32_t>& free) {
    static std::vector<std::unique_ptr<halvrost::testing::TempDir>> folders;
    folders.push_back(std::make_unique<halvrost::testing::TempDir>());
    write_map_archives(folders.back()->path(), maps, free);
    return folders.back()->path();
}

}  // namespace halvrost::editor::gen::testing
