#pragma once
// The level generator's kit: a second complete data folder, `generator/`, whose STATIC/TYPEFLAG.DAT,
// SHAPES.FLX, GLOB.FLX, FIXED.DAT and USECODE/EUSECODE.FLX give the generator real biomes to find
// (kit A, the most common, and kit B), two-frame wall shapes (light, dark) and maps built from the
// kit's globs. Every other file is copied from the main sample folder. The tables are exposed so
// tests can build the same data in memory.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/bytes.h"
#include "sample-data/glob_data.h"
#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

// The kit's shape numbers: those whose meaning the generator fixes, and its own block 1500-1549.
namespace kit_shape {
inline constexpr std::uint16_t black_tile = 3;
inline constexpr std::uint16_t glob_egg = 16;
inline constexpr std::uint16_t trigger_egg = 17;
inline constexpr std::uint16_t teleport_egg = 404;
inline constexpr std::uint16_t floor_b = 20;
inline constexpr std::uint16_t quarter_b = 22;
inline constexpr std::uint16_t floor_a = 204;
inline constexpr std::uint16_t quarter_a = 206;
inline constexpr std::uint16_t walls_a = 1500;  // along x: 16, 8, 4, 2 cells; +4: along y; +8: the post
inline constexpr std::uint16_t walls_b = 1510;
inline constexpr std::uint16_t light_post = 1519;  // a post with light frames only
inline constexpr std::uint16_t crate = 1520;
inline constexpr std::uint16_t chair = 1521;
inline constexpr std::uint16_t desk = 1522;
inline constexpr std::uint16_t generator = 1523;
inline constexpr std::uint16_t shelf = 1524;
inline constexpr std::uint16_t picture = 1525;
inline constexpr std::uint16_t camera = 1526;
inline constexpr std::uint16_t gun = 1527;
inline constexpr std::uint16_t gun_control = 1528;
inline constexpr std::uint16_t special_egg = 1529;
inline constexpr std::uint16_t death_floor = 1530;
inline constexpr std::uint16_t black_floor = 1531;
inline constexpr std::uint16_t floor_c = 1532;   // three floor frames
inline constexpr std::uint16_t walls_c = 1533;   // 16 cells along x, +1: along y, +2: the post; no other sizes
inline constexpr std::uint16_t count = 1550;
}  // namespace kit_shape

// The wall pieces of one kit: along x (orientation 0) and along y (orientation 1) by size index
// (1, 2, 4, 8, 16 cells); size index 0 is the post in both.
std::uint16_t kit_wall(std::uint16_t first, int orientation, int size_index);

// Shape records 0-1549; the player's (shape 1) is the main folder's.
std::vector<ShapeRecord> kit_shape_records();
// Per shape: its class name (empty for none) and whether its class has code.
struct KitClass {
    std::string name;
    bool code = false;
};
std::vector<KitClass> kit_classes();
// Globs 0-71: kit A 1-29, kit B 31-46 and 51-59 (kit B has fewer corner globs, so it is the
// weaker biome), kit C 60-71 (the weakest: one floor frame of three in each); the rest empty.
std::vector<std::vector<GlobRecord>> kit_globs();
// Maps 0-15: 1 kit A (the mission source, generator_mission_map.h), 2 kit A in another partition (similar to 1), 3 kit
// B, 4 the closing and back-wall globs with a floor raised to z 96 and kit B's remaining globs, 8 kit C; 0, 9-15 empty
// (5 to 7 are the editor kit's, editor_kit_data.h).
std::vector<std::vector<MapItemRecord>> kit_maps();
// SHAPES.FLX of the kit: floor and wall shapes with frame 0 bright and frame 1 dark, the light post
// with two light frames, every other kit shape one small frame; the shapes that the animation table
// animates (the player and the NPCs) have the main folder's pictures, every frame their actions show.
Bytes kit_shapes_file();

// Writes only the files the kit makes (STATIC/TYPEFLAG.DAT, SHAPES.FLX, GLOB.FLX, FIXED.DAT,
// GAMEPAL.PAL and USECODE/EUSECODE.FLX) into `out`: what the generator's catalogue reads.
void write_generator_kit_files(const std::filesystem::path& out);
// Writes `out` (the `generator/` folder) from the kit, copying every other file of the main sample
// folder `main`.
void write_generator_kit(const std::filesystem::path& out, const std::filesystem::path& main);

}  // namespace halvrost::sample
