#pragma once
// The generator's read-only view of the shipped game data: type flags, globs and maps as items,
// which shapes' script classes have code and their names, the biome catalogue and the first dark
// frame of each wall shape. Built once by GameData::load and then shared as a
// std::shared_ptr<const GameData>; a plain struct, so tests can fill it in memory.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gamedata/type_flags.h"
#include "gen/biome.h"
#include "gen/map_item.h"
#include "gen/records.h"

namespace halvrost::editor::gen {

// Maps past this number exist; this one is emptied, as it holds nothing for the generator.
inline constexpr std::size_t emptied_map = 244;

struct GameData {
    std::vector<ShapeInfo> type_flags;  // its length is the shape count
    std::vector<std::vector<GlobItem>> globs;
    std::vector<std::vector<MapItem>> maps;
    std::vector<bool> has_code;            // per shape
    std::vector<std::string> class_names;  // per shape; empty when none is stored
    std::vector<Biome> biomes;             // most common first
    std::map<std::uint16_t, std::uint8_t> dark_frames;  // wall shape -> its first dark frame

    // Reads STATIC/TYPEFLAG.DAT, STATIC/GLOB.FLX, STATIC/FIXED.DAT, USECODE/EUSECODE.FLX,
    // STATIC/SHAPES.FLX and STATIC/GAMEPAL.PAL of the data folder. Fails with the readers' texts:
    // "cannot open " + path, the Flex archive's layout errors, path + ": palette must hold 768
    // bytes". Damaged shapes do not fail: their frames count as not dark.
    static GameData load(const std::filesystem::path& data_folder);

    std::size_t shape_count() const { return type_flags.size(); }
    // The shape's record, or null past the shape count.
    const ShapeInfo* info(std::uint32_t shape) const { return find_shape_info(type_flags, shape); }
    // False past the end of `has_code`.
    bool class_has_code(std::uint32_t shape) const { return shape < has_code.size() && has_code[shape]; }
    // Empty past the end of `class_names`.
    const std::string& class_name(std::uint32_t shape) const;
};

// Whether a class name is longer than 4 characters and begins with "BLACK": such floor tiles are
// holes, never floor.
bool is_black_class(const std::string& name);

}  // namespace halvrost::editor::gen
