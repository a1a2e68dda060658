// The held-item stack: every move takes an item out of the world, then puts it somewhere.
#include <algorithm>

#include "world/world.h"

namespace halvrost {

namespace {


// A parent chain longer than this can only be a cycle from damaged data.
constexpr std::size_t max_nesting = item_id::last;

}  // namespace

// Does nothing for a missing item or one already held. An item is unlinked from its cell only when
// it lies loose in the world: no parent, not contained, not parked.
void World::take_item(std::uint16_t id) {
    Item* item = find_item(id);
    if (!item || item->has(item_flag::held)) return;
    if (item->has(item_flag::equipped)) release_from_slots(*item);
    if (item->parent == 0 && !item->has(item_flag::contained) && !item->parked) unlink_cell(*item);
    if (Item* parent = find_item(item->parent)) std::erase(parent->contents, id);
    item->flags |= item_flag::held;
    item->parent = 0;
    item->attached_by_x = 0;
    held.push_back(id);
}

// Pops the top of the held stack and returns its id, or 0 when the stack is empty.
std::uint16_t World::place_held(std::int32_t x, std::int32_t y, std::int32_t z) {
    if (held.empty()) return 0;
    const std::uint16_t id = held.back();
    held.pop_back();

    // A shield sprite on another item moves by the player's offset. Example: sprite x 100, player
    // x 90, player placed at x 200, so the sprite goes to 210.
    if (id == item_id::player && shield_sprite_pid != 0 && shield_sprite_item != item_id::player) {
        const Item* player = find_item(id);
        const Item* sprite = find_item(shield_sprite_item);
        // A sprite that is held but not on top of the stack is skipped: take_item would ignore it
        // and place_held would pop a different item.
        const bool held_below = sprite && sprite->has(item_flag::held) && (held.empty() || held.back() != sprite->id);
        if (player && sprite && !held_below) {
            const std::uint16_t sprite_id = sprite->id;
            const std::int32_t sx = sprite->x + x - player->x;
            const std::int32_t sy = sprite->y + y - player->y;
            const std::int32_t sz = (sprite->z + z - player->z) & 0xFF;
            take_item(sprite_id);
            place_held(sx, sy, sz);
            if (reticle_on && sprite_id == reticle_target) raise(hooks.aim_at_item, sprite_id, sx, sy, sz);
        }
    }
    // The camera is told only when the item is both the controlled NPC and the followed one.
    if (id == controlled_npc && id == followed_item) follow_moved(x, y, z);

    Item* item = find_item(id);
    if (!item) return id;
    item->x = x;
    item->y = y;
    item->z = std::min(z, max_world_z);
    // Leaving or entering the fast area fires the view events. Entering fires none during a glob
    // expansion.
    const bool inside = fast_area.covers(x, y);
    if (!inside && item->has(item_flag::in_view))
        item_left_view(*item);
    else if (inside && !item->has(item_flag::in_view) && !in_expansion)
        item_entered_view(*item);
    // The view hooks can destroy the item, so it is looked up again before it is linked.
    item = find_item(id);
    if (!item) return id;
    item->flags &= ~(item_flag::held | item_flag::contained);
    link_cell(*item);
    return id;
}

// Walks up the parent chain from the container. It is true when the item is the container itself
// or any of its ancestors. The depth cap ends a cyclic chain.
bool World::would_contain_itself(std::uint16_t item, std::uint16_t container) const {
    std::uint16_t at = container;
    for (std::size_t depth = 0; at != 0 && depth <= max_nesting; ++depth) {
        if (at == item) return true;
        const Item* found = find_item(at);
        if (!found) return false;
        at = found->parent;
    }
    return false;
}

// Adding at the back needs a family that holds contents. Adding at the front needs a plain
// container and an item that is not an NPC. A refused item is placed loose at the container's
// world position.
std::uint16_t World::put_held_into(std::uint16_t container, bool at_back) {
    Item* box = find_item(container);
    if (held.empty() || !box) return 0;
    const std::uint16_t id = held.back();
    const unsigned family = shape_family(box->shape);
    const bool accepts = at_back ? holds_contents(family) : (family == family::container && !is_npc_id(id));
    Item* item = find_item(id);
    if (!accepts || !item || would_contain_itself(id, container)) {
        const WorldPosition outer = world_position(*box);
        return place_held(outer.x, outer.y, outer.z);
    }
    held.pop_back();
    item->parent = container;
    // A contained item keeps its container's id in x and has z 0; drop_held reads it back from
    // there.
    item->x = container;
    item->z = 0;
    item->flags = static_cast<std::uint16_t>((item->flags & ~item_flag::held) | item_flag::contained);
    if (at_back)
        box->contents.push_back(id);
    else
        box->contents.insert(box->contents.begin(), id);
    return id;
}

// A contained item goes back to the front of the container whose id is in its x. A missing one is
// still popped by being placed at 0, 0, 0.
std::uint16_t World::drop_held() {
    if (held.empty()) return 0;
    const std::uint16_t id = held.back();
    const Item* item = find_item(id);
    if (item && item->has(item_flag::contained)) return put_held_front(static_cast<std::uint16_t>(item->x));
    if (!item) return place_held(0, 0, 0);
    return place_held(item->x, item->y, item->z);
}

void World::move_item(std::uint16_t id, std::int32_t x, std::int32_t y, std::int32_t z) {
    const Item* item = find_item(id);
    if (!item) return;
    // A held item below the top is left alone, since place_held always pops the top.
    if (item->has(item_flag::held) && (held.empty() || held.back() != id)) return;
    take_item(id);
    place_held(x, y, z);
    if (reticle_on && id == reticle_target) raise(hooks.aim_at_item, id, x, y, z);
}

// Climbs the contained chain to the outermost item and returns that item's coordinates. It stops
// at a missing parent or at the depth cap.
WorldPosition World::world_position(const Item& item) const {
    const Item* at = &item;
    for (std::size_t depth = 0; at->has(item_flag::contained) && depth <= max_nesting; ++depth) {
        const Item* parent = find_item(at->parent);
        if (!parent) break;
        at = parent;
    }
    return {at->x, at->y, at->z};
}

}  // namespace halvrost

