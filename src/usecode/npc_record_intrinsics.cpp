// Scripts read and write NPC record fields directly: such writes start nothing.
#include <algorithm>

#include "gamedata/npc_types.h"
#include "usecode/intrinsic_args.h"
#include "usecode/npc_intrinsic_groups.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Object number of the player, whose full health is the fixed value below rather than one from the
// type table.
constexpr std::uint16_t player = 1;
constexpr std::int32_t player_full_health = 150;

// A body that reads a u16 field of the record.
NpcIntrinsic reads_u16(const World& world, std::size_t field) {
    // The world is captured by pointer, so the world must outlive every bound body.
    return [w = &world, field](std::uint16_t npc, ByteSpan) -> std::uint32_t { return w->npc_u16(npc, field); };
}
// A body that sets a u16 field of the record to the u16 at 4.
NpcIntrinsic writes_u16(World& world, std::size_t field) {
    // The new value is the u16 at byte 4 of the arguments; the body always answers 0.
    return [w = &world, field](std::uint16_t npc, ByteSpan args) -> std::uint32_t {
        w->set_npc_u16(npc, field, arg_u16(args, 4));
        return 0;
    };
}
// A body that answers whether bits of a record byte are set.
NpcIntrinsic tests_bits(const World& world, std::size_t field, std::uint8_t bits) {
    // Answers 1 if any of the given bits is set in the byte, else 0.
    return [w = &world, field, bits](std::uint16_t npc, ByteSpan) -> std::uint32_t {
        return (w->npcs[npc][field] & bits) != 0 ? 1 : 0;
    };
}

// Heals by the signed amount, never above full health; 0 when already at full health.
std::uint32_t heal(World& world, const dtable::NpcTypes& types, std::uint16_t npc, std::int16_t amount) {
    // For other NPCs, full health is the type table's maximum for the type found by the shape of
    // the NPC's item, so the NPC must have an item in the world.
    const std::int32_t full = npc == player ? player_full_health
                                            : types.max_hit_points(static_cast<std::uint32_t>(
                                                  types.find_by_shape(world.find_item(npc)->shape)));
    // Hit points are read as a signed word, so a stored value of 0xFFFF compares as -1.
    const std::int32_t hit_points = static_cast<std::int16_t>(world.npc_u16(npc, npc_field::hit_points));
    // Only an exact match with full health counts as full; a value above it still goes through the
    // clamp below.
    if (hit_points == full) return 0;
    // Example for the player: 140 hit points and amount 20 give min(160, 150) = 150; amount -20
    // gives 120. Both answer 1.
    world.set_npc_u16(npc, npc_field::hit_points, static_cast<std::uint16_t>(std::min(hit_points + amount, full)));
    return 1;
}

}  // namespace

// Every body here touches the record at once; none starts a process or raises an event.
void bind_npc_record_intrinsics(IntrinsicBinder& binder, const dtable::NpcTypes& types) {
    World& world = binder.world();
    World* w = &world;
    binder.bind_npc_list({125}, reads_u16(world, npc_field::hit_points));
    binder.bind_npc_list({82}, reads_u16(world, npc_field::activity));
    binder.bind_npc_list({221}, reads_u16(world, npc_field::word4));
    binder.bind_npc_list({225}, reads_u16(world, npc_field::word6));
    binder.bind_npc_list({226}, reads_u16(world, npc_field::word8));
    binder.bind_npc_list({227}, reads_u16(world, npc_field::word10));
    binder.bind_npc_list({84}, writes_u16(world, npc_field::word6));
    binder.bind_npc_list({85}, writes_u16(world, npc_field::word8));
    binder.bind_npc_list({86}, writes_u16(world, npc_field::word10));
    // Six numbers share one body that reads the action word.
    binder.bind_npc_list({29, 92, 186, 215, 228, 306}, reads_u16(world, npc_field::action));
    binder.bind_npc_list({131}, reads_u16(world, npc_field::energy));
    binder.bind_npc_list({132}, writes_u16(world, npc_field::energy));
    binder.bind_npc_list({222}, writes_u16(world, npc_field::word92));
    // The script byte is returned whole as the answer; 230 below overwrites it with the byte at 4.
    binder.bind_npc_list({11}, [w](std::uint16_t npc, ByteSpan) -> std::uint32_t {
        return w->npcs[npc][npc_field::script_byte];
    });
    binder.bind_npc_list({230}, [w](std::uint16_t npc, ByteSpan args) -> std::uint32_t {
        w->npcs[npc][npc_field::script_byte] = arg_u8(args, 4);
        return 0;
    });
    // Answers 1 while the crouched bit is set.
    binder.bind_npc_list({56}, tests_bits(world, npc_field::flags, npc_flag::crouched));
    binder.bind_npc_list({134}, [w](std::uint16_t npc, ByteSpan) -> std::uint32_t {
        w->npcs[npc][npc_field::flags] |= npc_flag::immortal;
        return 0;
    });
    binder.bind_npc_list({124, 298}, [w](std::uint16_t npc, ByteSpan) -> std::uint32_t {
        // The cast keeps the inverted mask to 8 bits, because ~ promotes the flag to int.
        w->npcs[npc][npc_field::flags] &= static_cast<std::uint8_t>(~npc_flag::immortal);
        return 0;
    });
    binder.bind_npc_list({172}, tests_bits(world, npc_field::state, npc_state::falling));
    binder.bind_npc_list({205}, [w](std::uint16_t npc, ByteSpan) -> std::uint32_t { return w->npc_in_combat(npc) ? 1 : 0; });
    // Marks the NPC dead without anything else of a death: no animation, loot or death event.
    binder.bind_npc_list({33, 98, 116, 161, 169, 216, 231, 302}, [w](std::uint16_t npc, ByteSpan) -> std::uint32_t {
        // The NPC's item is taken off the active set first, and only then is the dead flag set.
        w->unmark_active(*w->find_item(npc));
        w->npcs[npc][npc_field::flags] |= npc_flag::dead;
        return 0;
    });
    binder.bind_npc_list({223}, [w](std::uint16_t npc, ByteSpan args) -> std::uint32_t {
        return w->npc_slot_item(npc, arg_u16(args, 4));
    });
    // Slot number at 4, item id at 6; answers 1 when set_inventory_slot reports success.
    binder.bind_npc_list({224}, [w](std::uint16_t npc, ByteSpan args) -> std::uint32_t {
        return w->set_inventory_slot(npc, arg_u16(args, 4), arg_u16(args, 6)) ? 1 : 0;
    });
    // The amount is the word at 4 read as signed, so scripts can pass negative amounts.
    binder.bind_npc_list({203}, [w, t = &types](std::uint16_t npc, ByteSpan args) -> std::uint32_t {
        return heal(*w, *t, npc, static_cast<std::int16_t>(arg_u16(args, 4)));
    });
}

}  // namespace halvrost
