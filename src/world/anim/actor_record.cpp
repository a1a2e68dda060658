/*
 * Accessors over the NPC record that World::npc_record gives for an item. An empty record stands
 * for no record at all. Alongside them are the two item-side helpers animation needs: showing a
 * frame, and telling a removed item's copy from a live item.
 */
#include "world/anim/actor_record.h"

#include "world/world.h"

namespace halvrost {

bool has_record(const World& world, std::uint16_t item) { return !world.npc_record(item).empty(); }

std::uint16_t record_action(const World& world, std::uint16_t item) { return world.npc_u16(item, npc_field::action); }

std::uint8_t record_frame_index(const World& world, std::uint16_t item) {
    const auto record = world.npc_record(item);
    // The frame index lives in the byte16 field of the record.
    return record.empty() ? 0 : record[npc_field::byte16];
}

void set_record_frame_index(World& world, std::uint16_t item, std::uint8_t frame_index) {
    const auto record = world.npc_record(item);
    if (!record.empty()) record[npc_field::byte16] = frame_index;
}

void set_record_action(World& world, std::uint16_t item, std::uint16_t action, std::uint8_t frame_index) {
    // The action is a 16-bit field written through World; the frame index follows it, so both
    // change together.
    world.set_npc_u16(item, npc_field::action, action);
    set_record_frame_index(world, item, frame_index);
}

void set_record_direction(World& world, std::uint16_t item, std::uint32_t direction) {
    const auto record = world.npc_record(item);
    // The direction is truncated to one byte; callers pass values already wrapped.
    if (!record.empty()) record[npc_field::direction] = static_cast<std::uint8_t>(direction);
}

bool record_has(const World& world, std::uint16_t item, std::size_t field, std::uint8_t bits) {
    const auto record = world.npc_record(item);
    return !record.empty() && (record[field] & bits) != 0;
}

void set_record_bits(World& world, std::uint16_t item, std::size_t field, std::uint8_t bits, bool on) {
    const auto record = world.npc_record(item);
    if (record.empty()) return;
    if (on)
        record[field] |= bits;
    else
        record[field] &= static_cast<std::uint8_t>(~bits);
}

void show_frame(World& world, Item& item, const AnimFrame& frame) {
    world.set_frame(item, frame.frame);
    // An unmirrored frame clears the flip flag, so a flip from an earlier frame does not stay.
    if (frame.mirrored)
        item.flags |= item_flag::flipped;
    else
        item.flags &= static_cast<std::uint16_t>(~item_flag::flipped);
}

bool item_in_world(const World& world, std::uint16_t item) {
    const Item* found = world.find_item(item);
    // A removed item's copy is marked by z equal to removed_z.
    return found && found->z != removed_z;
}

}  // namespace halvrost
