/*
 * Writes the sample game folder into a temporary directory once per process and replaces its
 * FIXED.DAT so that map entry 27 holds a generated crowded map. crowded_map_records lays floor
 * slabs on a grid, then the arrival egg, then crates and fighter eggs at spots drawn from one
 * generator seeded with 1, so every run gets the same map. crowded_game_folder builds the folder
 * on its first call and returns the same directory after that.
 */
#pragma once
// A written copy of the sample game folder whose FIXED.DAT also holds a crowded map: 8,000 crates
// and 200 NPC eggs of fighters around the arrival egg of a new game, on a floor.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "gamedata/file_io.h"
#include "gamedata/random.h"
#include "sample-data/flex_image.h"
#include "sample-data/game_folder_data.h"
#include "sample-data/map_data.h"
#include "sample-data/npc_map_data.h"
#include "sample-data/sample_data.h"
#include "sample-data/type_flags_data.h"
#include "support/temp_dir.h"

namespace halvrost::bench {

namespace crowded_map {
inline constexpr std::uint8_t number = 27;
inline constexpr std::uint16_t arrival_egg = 30;
inline constexpr std::int32_t centre = 9 * 512 + 256;
inline constexpr std::int32_t crate_reach = 1536;
inline constexpr int crates = 8000;
inline constexpr int fighters = 200;
}  // namespace crowded_map

inline std::vector<sample::MapItemRecord> crowded_map_records() {
    using namespace crowded_map;
    constexpr std::uint16_t destination_egg = 11, floor_slab = 27, fighter_type = 23, combat = 5;
    std::vector<sample::MapItemRecord> records;
    // Steps of 496 from 3,759 while below 6,960 give 7 positions per axis: 3,759, 4,255, …, 6,735,
    // so 49 slabs.
    for (std::int32_t x = centre - 1600 + 495; x < centre + 1600 + 496; x += 496)
        for (std::int32_t y = centre - 1600 + 495; y < centre + 1600 + 496; y += 496)
            records.push_back(sample::placed(x, y, 0, floor_slab, number));
    sample::MapItemRecord egg = sample::placed(centre, centre, 0, destination_egg, number);
    egg.frame = 1;
    egg.quality = arrival_egg;
    records.push_back(egg);
    std::uint32_t state = 1;
    // Every spot draws from the one shared state, x then y, crates before fighters, so changing
    // the crate count moves every fighter.
    const auto spot = [&state](std::int32_t reach) { return centre - reach + lcg_random(state, 2 * reach); };
    for (int i = 0; i < crates; ++i) {
        const std::int32_t x = spot(crate_reach);
        const std::int32_t y = spot(crate_reach);
        records.push_back(sample::placed(x, y, 0, sample::collision_shape::crate, number));
    }
    for (int i = 0; i < fighters; ++i)
        sample::add_npc_egg(
            records, {.x = spot(1000), .y = spot(1000), .type = fighter_type, .word6 = combat, .word10 = combat});
    return records;
}

// The folder's "data" holds the game data; it lives until the program ends.
inline const testing::TempDir& crowded_game_folder() {
    static const testing::TempDir dir;
    // A static initialiser, so the folder is written only on the first call.
    static const bool written = [] {
        sample::write_sample_data(dir / "sample");
        sample::write_game_folder(dir / "sample", dir / "data", sample::game_folder_variants()[0]);
        std::vector<std::optional<Bytes>> maps = sample::sample_map_entries();
        // Makes index 27 the last entry, even when the sample has fewer maps.
        maps.resize(crowded_map::number + 1);
        maps[crowded_map::number] = sample::map_entry(crowded_map_records());
        write_file_replacing(dir / "data" / "STATIC" / "FIXED.DAT", sample::flex_image(maps));
        return true;
    }();
    (void)written;
    return dir;
}

}  // namespace halvrost::bench
