// Creating and destroying items, and the frame and shape changes that keep records in step.
#include <algorithm>
#include <array>
#include <unordered_set>

#include "gamedata/languages.h"
#include "gamedata/weapon_tables.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Shapes above this get no item, and create_item returns 0 for them.
constexpr std::uint16_t max_shape = 2047;
// Bytes per shape in damage_table: bit 0 of the first byte says the shape has hit points, and the
// sixth byte holds them.
constexpr std::size_t damage_entry_size = 6;
// The script event raised once a new weapon, ammunition or inventory item has its quality.
constexpr std::uint16_t event_quality_set = 12;

// NPCs whose ids are never taken back for a new NPC.
constexpr std::array<std::uint16_t, 5> kept_npc_shapes{940, 1241, 1244, 1248, 1316};
// With English data, create_npc may also take back the ids of NPCs without from_glob.
constexpr int english_data = 1;

void erase_all(std::vector<std::uint16_t>& ids, std::uint16_t id) { std::erase(ids, id); }

}  // namespace

std::uint16_t World::create_item(std::uint16_t shape, std::uint8_t frame) {
    if (shape > max_shape) return 0;
    // Shape 10 reads bytes 60 to 65, and only when the table has at least 66 bytes; otherwise the
    // item keeps 1 hit point.
    const std::size_t entry = std::size_t{shape} * damage_entry_size;
    std::uint8_t hit_points = 1;
    if (entry + damage_entry_size <= damage_table.size() && (damage_table[entry] & 1))
        hit_points = damage_table[entry + 5];

    const unsigned item_family = shape_family(shape);
    std::uint16_t quality = 0;
    // Weapons start with a full clip, ammunition and inventory items with 1, and every other
    // family with 0.
    if (item_family == family::weapon)
        quality = weapon_clip_size(shape);
    else if (item_family == family::ammunition || item_family == family::inventory_item)
        quality = 1;

    Item item;
    item.shape = shape;
    item.frame = frame;
    item.quality = quality;
    item.hit_points = hit_points;
    const std::uint16_t id = add_item(std::move(item)).id;
    take_item(id);
    if (item_family >= family::weapon && item_family <= family::inventory_item)
        raise(hooks.script_event, id, event_quality_set);
    return id;
}

// The frame is set after create_item, whose frame is one byte, and set directly, so all 16 bits of
// the frame stay.
std::uint16_t World::create_effect_item(std::uint16_t shape, std::uint16_t frame) {
    const std::uint16_t id = create_item(shape, 0);
    if (Item* item = find_item(id)) {
        item->effect = 1;
        item->frame = frame;
    }
    return id;
}

std::uint16_t World::create_npc(std::uint16_t shape, std::uint16_t frame) {
    std::uint16_t id = 0;
    // Without a free NPC id, ids 2 to 255 are searched for one to take back. The search skips
    // removed copies, kept shapes and NPCs in view, and also NPCs without from_glob unless the
    // data is English; if nothing is found the result is 0.
    if (!ids_.free_npc_ids().empty()) {
        id = ids_.free_npc_ids().front();
    } else {
        const bool english = game_data_language() == english_data;
        for (std::uint16_t candidate = 2; candidate <= item_id::last_npc && id == 0; ++candidate) {
            const Item* old = find_item(candidate);
            if (!old || old->z == removed_z) continue;
            if (std::find(kept_npc_shapes.begin(), kept_npc_shapes.end(), old->shape) != kept_npc_shapes.end())
                continue;
            if (!old->has(item_flag::from_glob) && !english) continue;
            if (old->has(item_flag::in_view)) continue;
            id = candidate;
        }
        if (id == 0) return 0;
        destroy_item(id);
    }

    Item item;
    item.id = id;
    item.shape = shape;
    item.npc = static_cast<std::uint8_t>(id);
    item.map = static_cast<std::uint8_t>(map);
    Item& stored = insert_item(std::move(item));
    // The record is zeroed before set_frame, which writes the frame's high byte into it.
    npcs[id].fill(0);
    set_frame(stored, frame);
    take_item(id);
    return id;
}

// Only NPCs and effects keep a 16-bit frame; other items keep the low byte, so frame 0x1234
// becomes 0x34.
void World::set_frame(Item& item, std::uint16_t frame) {
    if (is_npc_id(item.id)) {
        item.frame = frame;
        npcs[item.id][npc_field::frame_high] = static_cast<std::uint8_t>(frame >> 8);
    } else if (item.effect) {
        item.frame = frame;
    } else {
        item.frame = frame & 0xFF;
    }
}

void World::set_shape(Item& item, std::uint16_t shape) {
    // The active list changes only when targetability flips, and never for an item kept off it
    // with not_active.
    const bool was = shape_targetable(item.shape);
    const bool now = shape_targetable(shape);
    const bool kept_off = item.has(item_flag::not_active);
    if (was && !kept_off && !now)
        remove_active(item.id);
    else if (!was && !kept_off && now)
        add_active(item.id);
    item.shape = shape;
}

// Destroying walks the contents with an explicit stack, so that deep nesting cannot overflow the
// call stack, and skips items already being destroyed, so that a containment cycle from a damaged
// save ends.
void World::destroy_item(std::uint16_t id) {
    const Item* first = find_item(id);
    if (!first) return;
    if (first->contents.empty()) {
        destroy_begin(id);
        destroy_finish(id);
        return;
    }
    struct Pending {
        std::uint16_t id;
        // The contents are copied because destroy_finish takes each child out of its parent's list
        // while the walk goes on.
        std::vector<std::uint16_t> contents;
        std::size_t next = 0;
    };
    std::vector<Pending> stack;
    std::unordered_set<std::uint16_t> in_progress;
    auto begin = [&](std::uint16_t begun) {
        if (!find_item(begun) || in_progress.contains(begun)) return;
        destroy_begin(begun);
        // The lookup is repeated after destroy_begin, whose hooks run before the item is pushed;
        // an item that is gone by then is not walked.
        const Item* item = find_item(begun);
        if (!item) return;
        in_progress.insert(begun);
        stack.push_back({begun, item->contents});
    };
    begin(id);
    while (!stack.empty()) {
        // top is not used after begin, because begin's push can reallocate the stack.
        Pending& top = stack.back();
        if (top.next < top.contents.size()) {
            const std::uint16_t child = top.contents[top.next++];
            begin(child);
            continue;
        }
        const std::uint16_t done = top.id;
        stack.pop_back();
        destroy_finish(done);
    }
}

// Step before the contents go: the list of active items and the reticle.
void World::destroy_begin(std::uint16_t id) {
    const Item* item = find_item(id);
    if (!item || id == item_id::player) return;
    if (shape_targetable(item->shape) && !item->has(item_flag::not_active)) remove_active(id);
    if (reticle_on && id == reticle_target) raise(hooks.update_reticle, id);
}

// Steps after the contents have gone: inventory, parent, cell, held stack, removed copy, id.
void World::destroy_finish(std::uint16_t id) {
    Item* item = find_item(id);
    if (!item) return;
    const bool player = id == item_id::player;
    // Slots are released only for an equipped item in the world that is not on the held stack.
    if (!player && item->z <= max_world_z && item->has(item_flag::equipped) && !item->has(item_flag::held))
        release_from_slots(*item);
    if (is_npc_id(id)) release_loose_equipment(id);
    if (Item* parent = find_item(item->parent)) erase_all(parent->contents, id);
    unlink_cell(*item);
    erase_all(held, id);
    // This is read before the erase below, which ends the item.
    const bool was_in_world = item->z <= max_world_z;
    // Ids below 10240 leave a copy among the removed items at z 254 and go back to the free lists;
    // run-time ids do neither.
    if (!player && id < item_id::first_runtime) {
        Item& copy = removed_items.insert_or_assign(*item);
        copy.z = removed_z;
        free_id(id);
    }
    items.erase(id);
    if (!player && was_in_world) raise(hooks.kill_item_processes, id);
}

}  // namespace halvrost
