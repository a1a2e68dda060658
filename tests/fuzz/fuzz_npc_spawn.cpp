// Any bytes as map 1 of FIXED.DAT (the first byte picks the difficulty): its monster eggs hatch as
// they come into view and its items serve as templates and contents, so every egg and template
// byte reaches the spawn unpacking. Nothing may crash; every item stays in exactly one container,
// every filled NPC slot names an existing item, and the contents weight of each item ends. Loading
// the map fails only for a map of more records than the item table has ids free ("map 1: item
// table full"), which ends the game.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "gamedata/anim_dat.h"
#include "gamedata/flex_archive.h"
#include "gamedata/npc_types.h"
#include "gamedata/type_flags.h"
#include "item_table_room.h"
#include "reused_world.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/damage_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/npc_types_data.h"
#include "sample-data/type_flags_data.h"
#include "world/inventory/inventory_queries.h"
#include "world/inventory/npc_spawn.h"
#include "world/kernel/kernel.h"
#include "world/map_records.h"
#include "world/world.h"

namespace {

using namespace halvrost;

void check_inventories(const World& world) {
    for (std::uint16_t npc = 1; npc <= item_id::last_npc; ++npc) {
        if (!world.find_item(npc)) continue;
        for (std::uint32_t slot = 1; slot < inventory_slot_count; ++slot) {
            const std::uint16_t item = world.npc_slot_item(npc, slot);
            if (item != 0 && !world.find_item(item)) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ReusedWorld worlds([] {
        World world(parse_typeflags(sample::typeflag_file(sample::sample_shape_records())));
        world.damage_table = sample::sample_damage_table();
        return world;
    }());
    static const AnimDat anim = AnimDat::parse(sample::anim_dat_file(sample::sample_anim_actions()));
    static const dtable::NpcTypes types = dtable::npc_types_from_archive(
        FlexArchive(sample::dtable_file(sample::sample_npc_types()), "DTABLE.FLX"));
    if (size == 0) return 0;
    const FlexArchive maps(sample::flex_image({std::nullopt, Bytes(data + 1, data + size)}), "FIXED.DAT");

    Kernel kernel;
    World& world = worlds.fresh();
    world.map_archive = &maps;
    world.difficulty = static_cast<std::uint16_t>(data[0] % 4 + 1);
    world.install_hooks([&](WorldHooks& hooks) {
        hooks.hatch_npc_egg = [&](std::uint16_t egg) { hatch_npc_egg(kernel, world, anim, types, egg); };
    });
    const bool overfills = fuzz::overfills_item_table(world, read_map_records(maps, 1));
    try {
        world.change_map(1000, 1000, 0, 1);
    } catch (const MapReadError& e) {
        if (std::string_view(e.what()) != "map 1: item table full" || !overfills) std::abort();
        return 0;
    }
    std::vector<std::uint16_t> ids;
    for (const auto& [id, item] : world.items) ids.push_back(id);
    for (std::size_t i = 0; i + 1 < ids.size() && i < 64; i += 2)
        spawn_npc_from_item(kernel, world, anim, types, ids[i], ids[i + 1]);
    for (const auto& [id, item] : world.items) contents_weight(world, id);
    if (!world.check_invariants().empty()) std::abort();
    check_inventories(world);
    return 0;
}
