// The death of an NPC as far as its belongings go: the pending death noted by kill_npc, the
// "NPCDEATH" script that fills a container with loot, and the scatter of weapons and loot around
// the body.
#include <array>
#include <vector>

#include "gamedata/anim_dat.h"
#include "world/explosions.h"
#include "world/physics/gravity.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The shapes that count as corpses. The body must wear one, and the living shape must not be one.
constexpr std::array<std::uint16_t, 4> corpse_shapes{1423, 1436, 1398, 1430};
constexpr std::uint16_t death_event = 34;
// Container shapes are searched from 1 up to this.
constexpr std::uint16_t last_container_shape = 2047;
// Actions 0 to 255 are scanned for an event frame.
constexpr std::uint32_t action_count = 256;

struct Offset {
    std::int32_t x, y;
};
// Eight spots 32 units from the body, axes before diagonals, then the same eight at 64 units.
constexpr std::array<Offset, 16> scatter_offsets{{{32, 0},
                                                   {0, 32},
                                                   {-32, 0},
                                                   {0, -32},
                                                   {32, 32},
                                                   {-32, 32},
                                                   {32, -32},
                                                   {-32, -32},
                                                   {64, 0},
                                                   {0, 64},
                                                   {-64, 0},
                                                   {0, -64},
                                                   {64, 64},
                                                   {-64, 64},
                                                   {64, -64},
                                                   {-64, -64}}};

// Whether any frame of any action of the shape carries the event mark: its death animation then
// raises the death event itself.
bool has_event_frame(const AnimDat& anim, std::uint16_t shape) {
    for (std::uint32_t number = 0; number < action_count; ++number) {
        const AnimAction* action = anim.action(shape, static_cast<std::uint16_t>(number));
        if (!action) continue;
        for (const AnimFrame& frame : action->frames)
            if (frame.flag_b) return true;
    }
    return false;
}

// Returns the lowest-numbered container shape, or 0 when no shape up to 2047 is a container.
std::uint16_t first_container_shape(const World& world) {
    for (std::uint16_t shape = 1; shape <= last_container_shape; ++shape)
        if (world.shape_family(shape) == family::container) return shape;
    return 0;
}

std::vector<std::uint16_t> weapons_of(const World& world, std::uint16_t npc) {
    std::vector<std::uint16_t> weapons;
    // Only the NPC's direct contents count. The NPC must exist, which npc_death_event checks
    // first.
    for (const std::uint16_t id : world.find_item(npc)->contents)
        if (const Item* item = world.find_item(id); item && world.shape_family(item->shape) == family::weapon)
            weapons.push_back(id);
    return weapons;
}

// Runs the "NPCDEATH" class with the NPC in its living shape; the loot container's id, or 0.
std::uint16_t fill_loot_container(World& world, std::uint16_t npc, std::uint16_t living_shape) {
    const std::uint16_t shape = first_container_shape(world);
    // Without a container shape or a class event hook, no container is made and no loot is added.
    if (shape == 0 || !world.hooks.class_event) return 0;
    const std::uint16_t container = world.create_item(shape, 0);
    Item* body = world.find_item(npc);
    // A container made without a body is returned unfilled, so the caller still destroys it.
    if (container == 0 || !body) return container;
    const std::uint16_t corpse = body->shape;
    // The body wears its living shape during the script and gets the corpse shape back afterwards,
    // if it still exists.
    world.set_shape(*body, living_shape);
    // The container's id goes to the script low byte first.
    const std::array<std::uint8_t, 2> args{static_cast<std::uint8_t>(container),
                                           static_cast<std::uint8_t>(container >> 8)};
    world.hooks.class_event("NPCDEATH", death_event, npc, ByteSpan(args));
    if (Item* after = world.find_item(npc)) world.set_shape(*after, corpse);
    return container;
}

// One pass through the offsets serves every item; an offset refused for one item is used up.
void scatter(Kernel& kernel, World& world, std::uint16_t npc, const std::vector<std::uint16_t>& loot) {
    const Item* body = world.find_item(npc);
    if (!body) return;
    const WorldPosition centre{body->x, body->y, body->z};
    // next is shared by all items. If the first item is refused at (32, 0) and (0, 32) but taken
    // at (-32, 0), the next item starts at (0, -32). Once all sixteen spots are used, items are
    // put down at the body's own spot.
    std::size_t next = 0;
    for (const std::uint16_t id : loot) {
        const Item* item = world.find_item(id);
        if (!item) continue;
        WorldPosition at = centre;
        while (next < scatter_offsets.size()) {
            const WorldPosition tried{centre.x + scatter_offsets[next].x, centre.y + scatter_offsets[next].y,
                                      centre.z};
            ++next;
            // Spots with negative x or y are refused.
            if (tried.x >= 0 && tried.y >= 0 && world.can_stand_at(item->shape, tried, nullptr, npc)) {
                at = tried;
                break;
            }
        }
        // The item is taken up and put down at the spot, then falls if nothing holds it.
        world.take_item(id);
        world.place_held(at.x, at.y, at.z);
        fall_if_unsupported(kernel, world, id);
    }
}

}  // namespace

bool is_corpse_shape(std::uint16_t shape) {
    for (const std::uint16_t corpse : corpse_shapes)
        if (shape == corpse) return true;
    return false;
}

void kill_npc(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t npc, std::uint16_t living_shape) {
    // Any earlier pending death is dropped first, so only the latest call counts.
    world.pending_deaths.erase(npc);
    const Item* body = world.find_item(npc);
    // Nothing is noted while remainsloot is 0, for the player, for a missing body, or for a body
    // still in its living shape.
    if (world.remainsloot == 0 || npc == item_id::player || !body || body->shape == living_shape) return;
    // Only a change from a living shape to a corpse shape counts.
    if (is_corpse_shape(living_shape) || !is_corpse_shape(body->shape)) return;
    world.pending_deaths[npc] = living_shape;
    // Otherwise the event waits for the death animation.
    if (!has_event_frame(anim, body->shape)) npc_death_event(kernel, world, npc);
}

void npc_death_event(Kernel& kernel, World& world, std::uint16_t npc) {
    const auto pending = world.pending_deaths.find(npc);
    if (pending == world.pending_deaths.end()) return;
    const std::uint16_t living_shape = pending->second;
    // The entry is removed before the checks, so each noted death runs at most once, even when it
    // is refused.
    world.pending_deaths.erase(pending);
    const Item* body = world.find_item(npc);
    if (!body || !world.npc_dead(npc) || !is_corpse_shape(body->shape)) return;

    // Weapons come first in the loot, followed by the container's contents in their order.
    std::vector<std::uint16_t> loot = weapons_of(world, npc);
    const std::uint16_t container = fill_loot_container(world, npc, living_shape);
    if (const Item* filled = world.find_item(container))
        loot.insert(loot.end(), filled->contents.begin(), filled->contents.end());
    scatter(kernel, world, npc, loot);
    // The container is destroyed only after its contents have been scattered out of it.
    if (world.find_item(container)) world.destroy_item(container);
}

}  // namespace halvrost
