// Any bytes as map 1 of FIXED.DAT: read_map_records never fails and gives size / 16 records, and
// changing to the map and away again leaves every item in exactly one place: its parent holds it
// once, no item contains itself, the held stack and the cells name each item at most once. The
// change fails only for a map of more records than the item table has ids free ("map 1: item table
// full"), which ends the game.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/type_flags.h"
#include "item_table_room.h"
#include "reused_world.h"
#include "sample-data/damage_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/glob_data.h"
#include "sample-data/type_flags_data.h"
#include "world/map_records.h"
#include "world/world.h"

namespace {

using namespace halvrost;

void check_places(const World& world) {
    // One bit per id, kept for the next check rather than a set of nodes allocated per item.
    static std::bitset<std::size_t{item_id::last} + 1> placed;
    placed.reset();
    const auto place = [](std::uint16_t id) {
        if (placed.test(id)) std::abort();
        placed.set(id);
    };
    for (std::size_t cell = 0; cell < cell_count; ++cell)
        for (std::uint16_t id : world.cell_grid().items(cell)) place(id);
    for (std::uint16_t id : world.held) place(id);
    if (!world.check_invariants().empty()) std::abort();
}

World map_world() {
    static const FlexArchive globs(sample::flex_image(sample::sample_glob_entries()), "GLOB.FLX");
    World world(parse_typeflags(sample::typeflag_file(sample::sample_shape_records())));
    world.damage_table = sample::sample_damage_table();
    world.glob_archive = &globs;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ReusedWorld worlds(map_world());
    const FlexArchive maps(sample::flex_image({std::nullopt, Bytes(data, data + size)}), "FIXED.DAT");
    const std::vector<MapRecord> records = read_map_records(maps, 1);
    if (records.size() != size / map_record_size) std::abort();

    auto lease = worlds.lease();
    World& world = *lease;
    world.map_archive = &maps;
    const bool overfills = fuzz::overfills_item_table(world, records);
    try {
        world.change_map(1000, 1000, 0, 1);
    } catch (const MapReadError& e) {
        if (std::string_view(e.what()) != "map 1: item table full" || !overfills) std::abort();
        return 0;
    }
    check_places(world);
    world.change_map(20000, 20000, 0, 2);
    check_places(world);
    return 0;
}
