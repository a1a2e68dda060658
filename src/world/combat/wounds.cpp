/*
 * Keeps NPC hit points in the NPC record and treats every non-armoured shape as bleeding. Each hit
 * is bracketed by probe_wound before the damage and report_wound after it, so the wound hook hears
 * how many hit points were lost.
 */
#include "world/combat/wounds.h"

#include <algorithm>

#include "world/combat/combat_numbers.h"
#include "world/world.h"

namespace halvrost {

std::int32_t npc_hit_points(const World& world, std::uint32_t id) {
    if (world.npc_record(id).empty()) return 0;
    return world.npc_u16(id, npc_field::hit_points);
}

void set_npc_hit_points(World& world, std::uint32_t id, std::int32_t hit_points) {
    if (world.npc_record(id).empty()) return;
    // Values are clamped into 16 bits: -5 stores 0, 70000 stores 65535.
    world.set_npc_u16(id, npc_field::hit_points, static_cast<std::uint16_t>(std::clamp(hit_points, 0, 0xFFFF)));
}

bool shape_bleeds(std::uint16_t shape) { return !combat::is_armoured(shape); }

void play_sound_once(World& world, std::uint16_t item, std::int32_t sound) {
    if (!world.audio) return;
    SoundSources& sources = world.audio->sound_sources();
    if (!sources.is_playing(sound, item)) sources.play_once(world, sound, item);
}

WoundProbe probe_wound(const World& world, std::uint16_t id) {
    if (!is_npc_id(id) || !world.hooks.wound) return {};
    const Item* item = world.find_item(id);
    if (!item) return {};
    // bleeds is read before the hit, so a shape swapped at death does not change it.
    return {.item = id, .hit_points = npc_hit_points(world, id), .bleeds = shape_bleeds(item->shape) ? std::uint8_t{1} : std::uint8_t{0}};
}

void report_wound(World& world, const WoundProbe& probe, std::int32_t shot_kind, WorldPosition origin) {
    if (probe.item == 0 || !world.hooks.wound || !world.find_item(probe.item)) return;
    const std::int32_t now = npc_hit_points(world, probe.item);
    // No loss, or a gain, raises nothing; 30 before and 0 after gives lost 30 and fatal.
    if (now >= probe.hit_points) return;
    world.hooks.wound(Wound{.item = probe.item,
                            .weapon = shot_kind,
                            .from_x = origin.x,
                            .from_y = origin.y,
                            .from_z = origin.z,
                            .lost = probe.hit_points - now,
                            .fatal = now == 0 ? std::uint8_t{1} : std::uint8_t{0},
                            .bleeds = probe.bleeds});
}

}  // namespace halvrost
