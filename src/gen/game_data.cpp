/*
 * Loads GameData in an order its later steps depend on. Type flags come first, because the shape
 * count sizes the usecode catalogue and bounds the dark-frame search. Globs, maps and usecode
 * follow. The biomes and dark frames come last, because they read the fields already filled. The
 * shape archive and palette are opened only for the dark test and are dropped on return.
 */
#include "gen/game_data.h"

#include "gamedata/flex_archive.h"
#include "gamedata/palette.h"
#include "gen/biomes.h"
#include "gen/dark_test.h"
#include "gen/flex_entries.h"
#include "gen/glob_items.h"
#include "gen/map_items.h"
#include "gen/usecode_catalogue.h"

namespace halvrost::editor::gen {

namespace {

std::vector<std::vector<MapItem>> read_maps(const std::filesystem::path& path) {
    const FlexEntries entries = read_flex_entries(path);
    std::vector<std::vector<MapItem>> maps;
    maps.reserve(entries.size());
    for (const Bytes& entry : entries) maps.push_back(parse_map_items(entry));
    // The size check leaves a FIXED.DAT with fewer entries untouched.
    if (maps.size() > emptied_map) release_map_items(maps[emptied_map]);
    return maps;
}

std::vector<std::vector<GlobItem>> read_globs(const std::filesystem::path& path) {
    std::vector<std::vector<GlobItem>> globs;
    // Glob numbers equal entry numbers; an empty entry gives an empty glob.
    for (const Bytes& entry : read_flex_entries(path)) globs.push_back(parse_glob_items(entry));
    return globs;
}

}  // namespace

GameData GameData::load(const std::filesystem::path& data_folder) {
    GameData data;
    data.type_flags = read_typeflags(data_folder / "STATIC" / "TYPEFLAG.DAT");
    data.globs = read_globs(data_folder / "STATIC" / "GLOB.FLX");
    data.maps = read_maps(data_folder / "STATIC" / "FIXED.DAT");
    // Needs `type_flags` already read, since `shape_count` comes from it.
    UsecodeCatalogue usecode =
        read_usecode_catalogue(read_flex_entries(data_folder / "USECODE" / "EUSECODE.FLX"), data.shape_count());
    data.has_code = std::move(usecode.has_code);
    data.class_names = std::move(usecode.class_names);

    const FlexArchive shapes = FlexArchive::open(data_folder / "STATIC" / "SHAPES.FLX");
    const Palette palette = read_palette(data_folder / "STATIC" / "GAMEPAL.PAL");
    // One test serves both calls below, so answers memoised while building biomes are reused by
    // find_dark_frames. The archive and palette it references outlive it.
    DarkTest dark(shapes, palette);
    data.biomes = build_biomes(data, [&dark](Piece piece) { return dark.is_dark_piece(piece); });
    data.dark_frames = find_dark_frames(data, shapes, dark);
    return data;
}

const std::string& GameData::class_name(std::uint32_t shape) const {
    // A static empty string lets an out-of-range shape still return a reference.
    static const std::string none;
    return shape < class_names.size() ? class_names[shape] : none;
}

// For example, "BLACKTILE" is black, while "BLUE" is not.
bool is_black_class(const std::string& name) { return name.size() > 4 && name.starts_with("BLACK"); }

}  // namespace halvrost::editor::gen
