// Unpacking the spawn records that monster eggs and template items carry in their bytes, and
// hatching each monster egg once.
#include "world/inventory/npc_spawn.h"

#include "world/cell_walk.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint16_t hatched_frame = 1;
constexpr std::uint16_t template_combat_quality = 256;

// The NPC byte holds the direction (low nibble) and the spawn nibble; the map byte the difficulty
// (bits 0-1, one less) and the alternate-weapon bit (bit 2).
NpcSpawn placement_fields(const Item& packed) {
    NpcSpawn spawn;
    spawn.dir = packed.npc & 0x0F;
    spawn.nibble = packed.npc >> 4;
    spawn.min_difficulty = (packed.map & 0x03) + 1;
    spawn.second_weapon = static_cast<std::uint8_t>((packed.map >> 2) & 1);
    return spawn;
}

// A map's eggs come back unhatched from the map data on every visit, while the NPCs they hatched
// stay in the NPC table, parked with their map: those still on the egg's map and at home where the
// egg hatches, in saved games too.
std::size_t npcs_at_home(const World& world, const WorldPosition& at) {
    std::size_t n = 0;
    for (std::uint16_t id = item_id::player + 1; id <= item_id::last_npc; ++id) {
        const Item* npc = world.find_item(id);
        if (!npc || !npc->has(item_flag::from_glob) || npc->has(item_flag::transient) || npc->map != world.map)
            continue;
        if (world.npc_u16(id, npc_field::home_x) == static_cast<std::uint16_t>(at.x) &&
            world.npc_u16(id, npc_field::home_y) == static_cast<std::uint16_t>(at.y) &&
            world.npc_record(id)[npc_field::home_z] == static_cast<std::uint8_t>(at.z))
            ++n;
    }
    return n;
}

// The other eggs at the place that hatched on this visit of the map. A frame of 1 does not tell
// them: the kind half of an NPC pair lies at its place with frame 1 from the map data.
std::size_t eggs_passed_at(const World& world, std::uint16_t egg, const WorldPosition& at) {
    std::size_t n = 0;
    for_items_in_rect(world, at.x, at.y, at.x, at.y, [&](const Item& item) {
        if (item.id != egg && item.z == at.z && item.egg_passed) ++n;
        return true;
    });
    return n;
}

}  // namespace

NpcSpawn egg_spawn(const Item& egg, const Item* content) {
    NpcSpawn spawn = placement_fields(egg);
    if (content) {
        spawn.type = content->npc;
        spawn.word6 = content->quality >> 8;
        spawn.word8 = content->quality & 0xFF;
        spawn.word10 = content->map;
    }
    spawn.start_combat = 1;
    return spawn;
}

NpcSpawn template_spawn(const Item& templ, const Item& content) {
    NpcSpawn spawn = placement_fields(templ);
    spawn.type = content.npc;
    spawn.word6 = content.quality >> 8;
    spawn.word8 = templ.quality >> 8;
    spawn.word10 = content.map;
    spawn.script_byte = static_cast<std::uint8_t>(templ.quality & 0xFF);
    spawn.start_combat = templ.quality >= template_combat_quality ? 1 : 0;
    return spawn;
}

std::uint16_t hatch_npc_egg(Kernel& kernel, World& world, const AnimDat& anim, const dtable::NpcTypes& types,
                            std::uint16_t egg) {
    Item* found = world.find_item(egg);
    if (!found || found->frame == hatched_frame) return 0;
    world.set_frame(*found, hatched_frame);
    const WorldPosition at = world.world_position(*found);
    const Item* content = found->contents.empty() ? nullptr : world.find_item(found->contents.front());
    const NpcSpawn spawn = egg_spawn(*found, content);
    // Each egg at a place that makes an NPC at this difficulty stands for one NPC at home there:
    // the NPCs hatched on earlier visits are used up first, and an egg hatches only once they are.
    if (world.difficulty >= spawn.min_difficulty) {
        found->egg_passed = 1;
        if (npcs_at_home(world, at) > eggs_passed_at(world, egg, at)) return 0;
    }
    return create_npc_from_spawn(kernel, world, anim, types, at, spawn);
}

std::uint16_t spawn_npc_from_item(Kernel& kernel, World& world, const AnimDat& anim, const dtable::NpcTypes& types,
                                  std::uint16_t templ, std::uint16_t content) {
    const Item* found = world.find_item(templ);
    const Item* inside = world.find_item(content);
    if (!found || !inside) return 0;
    return create_npc_from_spawn(kernel, world, anim, types, world.world_position(*found),
                                 template_spawn(*found, *inside));
}

}  // namespace halvrost
