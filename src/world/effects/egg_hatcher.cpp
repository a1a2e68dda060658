/*
 * Implements the egg hatcher process. Each run compares the avatar with the egg's range and flips
 * the inside flag on entering or leaving, so a script event or a teleport fires once per crossing.
 */
#include <memory>

#include "world/effects/eggs.h"
#include "world/effects/teleports.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Each range nibble is multiplied by this, so a nibble of 0 gives a range of 0 on that axis.
constexpr std::uint16_t range_step = 32;
constexpr std::int32_t height_range = 48;
constexpr std::uint16_t hold_busy_quality = 256;

// A missing egg or a monster egg never fires.
bool hatches(const World& world, const Item* egg) {
    return egg && world.shape_family(egg->shape) != family::monster_egg;
}

}  // namespace

EggHatcher::EggHatcher(World& world, std::uint16_t egg, bool inside) : world_(world), inside_(inside ? 1 : 0) {
    item = egg;
    type = process_type::egg_hatcher;
}

bool EggHatcher::avatar_in_range(const World& world, std::uint16_t egg_id) {
    const Item* egg = world.find_item(egg_id);
    const Item* avatar = world.find_item(item_id::player);
    if (!egg || !avatar) return false;
    const ShapeInfo* info = world.shape_info(avatar->shape);
    const std::uint16_t size_x = info ? info->footprint_x : 0, size_y = info ? info->footprint_y : 0;
    // Example: an NPC byte of 0x21 gives 64 units in x and 32 in y.
    const auto rx = static_cast<std::uint16_t>(range_step * (egg->npc >> 4));
    const auto ry = static_cast<std::uint16_t>(range_step * (egg->npc & 15));
    const auto u16 = [](std::int32_t v) { return static_cast<std::uint16_t>(v); };
    // The avatar's x and y are its box's far corner, so the box reaches 16 × footprint - 1 units
    // back from them. All these comparisons use 16-bit wrapped values.
    const bool in_x = u16(avatar->x) >= u16(egg->x - rx) && u16(egg->x + rx) >= u16(avatar->x - 16 * size_x + 1);
    const bool in_y = u16(avatar->y) >= u16(egg->y - ry) && u16(egg->y + ry) >= u16(avatar->y - 16 * size_y + 1);
    return in_x && in_y && avatar->z >= egg->z - height_range && avatar->z <= egg->z + height_range;
}

void EggHatcher::run() {
    const Item* egg = world_.find_item(item);
    if (!hatches(world_, egg) || !world_.find_item(item_id::player)) return;
    const bool in_range = avatar_in_range(world_, item);
    // While inside, only leaving matters. The flag changes before the event or teleport is raised.
    if (inside_) {
        if (in_range) return;
        inside_ = 0;
        raise(world_.hooks.script_event, item, egg_event::left);
        return;
    }
    if (!in_range) return;
    inside_ = 1;
    if (world_.shape_family(egg->shape) == family::teleport_egg) {
        // The low byte of the quality is the destination egg on map egg->map. The last argument is
        // true for qualities of 256 or more.
        start_teleport(*kernel, world_, egg->map, static_cast<std::uint16_t>(egg->quality & 0xFF),
                       egg->quality >= hold_busy_quality);
        return;
    }
    raise(world_.hooks.script_event, item, egg_event::entered);
}

std::uint16_t start_egg_hatcher(Kernel& kernel, World& world, std::uint16_t egg, bool avatar_inside) {
    const bool arrived = avatar_inside || TeleportGuard::active();
    // Without either reason the hatcher starts outside, so an avatar already in range fires the
    // egg on its first run.
    const bool inside = arrived && hatches(world, world.find_item(egg)) && EggHatcher::avatar_in_range(world, egg);
    return kernel.add_process(std::make_unique<EggHatcher>(world, egg, inside));
}

}  // namespace halvrost
