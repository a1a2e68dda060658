// Pickups, credits, NPC creation, chargers, sprites, keycards, and the weapons and damage of any
// item (turrets fire through intrinsic 30 too).
#include "gamedata/npc_types.h"
#include "usecode/intrinsic_args.h"
#include "usecode/npc_intrinsic_groups.h"
#include "usecode/uc_machine.h"
#include "world/chargers.h"
#include "world/combat/apply_damage.h"
#include "world/combat/fire_weapon.h"
#include "world/explosions.h"
#include "world/inventory/npc_spawn.h"
#include "world/npc_combat.h"
#include "world/sprites.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Shape of the item whose quality intrinsic 235 reports as the credit count.
constexpr std::uint16_t credits_shape = 1261;
// Number of keycard bits, which is the modulus for the index that test_keycard receives.
constexpr std::uint32_t keycard_bits = 32;

// Signed readers of argument words and bytes, used where scripts pass negative offsets, directions
// or damage.
std::int16_t s16(ByteSpan args, std::size_t offset) { return static_cast<std::int16_t>(arg_u16(args, offset)); }
std::int8_t s8(ByteSpan args, std::size_t offset) { return static_cast<std::int8_t>(arg_u8(args, offset)); }

// Bit n mod 32 of the keycards; a set bit is an autosave point, so the hook runs before the script
// goes on (between two instructions, with the world whole).
std::uint32_t test_keycard(World& world, std::uint8_t n) {
    // Example: n = 37 tests bit 37 % 32 = 5.
    const std::uint32_t bit = (world.keycards >> (n % keycard_bits)) & 1u;
    // The autosave runs only for a set bit and only when a hook is installed; either way the bit
    // is the answer.
    if (bit && world.hooks.autosave) world.hooks.autosave();
    return bit;
}

void bind_inventory_and_creation(IntrinsicBinder& binder, const AnimDat& anim, const dtable::NpcTypes& types) {
    World* w = &binder.world();
    const AnimDat* a = &anim;
    const dtable::NpcTypes* t = &types;
    // The u16 at 0 and a flag byte at 2 go to give_item; answers 1 on success.
    binder.bind_numbers({58, 185}, [w](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        return w->give_item(arg_u16(args, 0), arg_u8(args, 2) != 0) ? 1 : 0;
    });
    binder.bind_numbers({235}, [w](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t {
        // find_in_inventory yields an id; when find_item finds no item for it, the answer is 0.
        const Item* credits = w->find_item(w->find_in_inventory(credits_shape));
        return credits ? credits->quality : 0;
    });
    binder.bind_numbers({207}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        std::uint16_t id = 0;
        // If argument 0 does not read as an id, nothing is changed; the answer is 0 either way.
        if (read_id_arg(m, args, 0, id)) w->set_quality(id, arg_u16(args, 4));
        return 0;
    });
    binder.bind_numbers({297}, [w, a, t](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        std::uint16_t templ = 0;
        // Without a readable template id nothing is spawned and the answer is 0.
        if (!read_id_arg(m, args, 0, templ)) return 0;
        return spawn_npc_from_item(m.kernel(), *w, *a, *t, templ, arg_u16(args, 4));
    });
    binder.bind_numbers({99}, [w, t](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        // The type and the u16 at 6 go to create_npc_of_type; its id, which may be 0, is written
        // back into argument 0.
        const std::uint16_t id = create_npc_of_type(*w, *t, arg_u16(args, 4), arg_u16(args, 6));
        write_id_arg(m, args, 0, id);
        return id != 0 ? 1 : 0;
    });
}

void bind_game_services(IntrinsicBinder& binder) {
    World* w = &binder.world();
    // charge_capacity's result is handed back unchanged as the answer.
    binder.bind_npc_list({130}, [w](std::uint16_t npc, ByteSpan) -> std::uint32_t {
        return static_cast<std::uint32_t>(w->charge_capacity(npc));
    });
    binder.bind_numbers({238}, [w](UCMachine& m, UCProcess&, ByteSpan) -> std::uint32_t { return start_charger(m.kernel(), *w); });
    binder.bind_numbers({246}, [w](UCMachine& m, UCProcess&, ByteSpan) -> std::uint32_t {
        return start_charger_fixed(m.kernel(), *w);
    });
    binder.bind_numbers({199}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        // The position comes from the u16s at 8 and 10 and the byte at 12; the first four u16s are
        // passed through unchanged.
        const WorldPosition at{arg_u16(args, 8), arg_u16(args, 10), arg_u8(args, 12)};
        return start_sprite(m.kernel(), *w, arg_u16(args, 0), arg_u16(args, 2), arg_u16(args, 4), arg_u16(args, 6), at);
    });
    binder.bind_numbers({121}, [w](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t {
        // Clears all 32 keycard bits at once.
        w->keycards = 0;
        return 0;
    });
    binder.bind_numbers({253}, [w](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        return test_keycard(*w, arg_u8(args, 0));
    });
}

void bind_weapons(IntrinsicBinder& binder, const AnimDat& anim) {
    World* w = &binder.world();
    const AnimDat* a = &anim;
    // Any item id can be the shooter here, not only an NPC's.
    binder.bind_npc_number(30, [w, a](UCMachine& m, std::uint16_t id, ByteSpan args) -> std::uint32_t {
        FireRequest request;
        request.shooter = id;
        // The offset's first two parts are signed words and the third a signed byte, so 0xFFFE at
        // byte 4 means -2.
        request.offset = {s16(args, 4), s16(args, 6), s8(args, 8)};
        request.direction = arg_u8(args, 10);
        request.shot_kind = arg_u16(args, 12);
        request.auto_aim = arg_u8(args, 14) != 0;
        return fire_weapon(m.kernel(), *w, *a, request);
    });
    // Damage takes a signed direction byte and a signed damage word; the body always answers 0.
    binder.bind_npc_number(53, [w, a](UCMachine& m, std::uint16_t id, ByteSpan args) -> std::uint32_t {
        DamageRequest hit;
        hit.target = id;
        hit.attacker = arg_u16(args, 4);
        hit.direction = s8(args, 6);
        hit.damage = s16(args, 8);
        hit.shot_kind = arg_u16(args, 10);
        w->apply_damage(m.kernel(), *a, hit);
        return 0;
    });
    binder.bind_npc_number(23, [w, a](UCMachine& m, std::uint16_t id, ByteSpan args) -> std::uint32_t {
        // The byte at 6 becomes a bool; the final argument is always true for this intrinsic.
        explode_item(m.kernel(), *w, *a, id, arg_u16(args, 4), arg_u8(args, 6) != 0, true);
        return 0;
    });
    binder.bind_npc_number(278, [w, a](UCMachine&, std::uint16_t id, ByteSpan args) -> std::uint32_t {
        // An item off the view rectangle answers 0 without testing the line of fire.
        if (!w->item_on_screen(*w->find_item(id), w->view_rect())) return 0;
        bool tested = false;
        const WorldPosition offset{arg_u16(args, 8), arg_u16(args, 10), arg_u8(args, 12)};
        // The `tested` flag that npc_line_of_fire sets is not passed back to the script.
        return static_cast<std::uint32_t>(npc_line_of_fire(*w, *a, id, arg_u16(args, 4), arg_u8(args, 6), offset, tested));
    });
}

}  // namespace

// The order of these three calls sets where their numbers appear in the list of bound numbers.
void bind_npc_service_intrinsics(IntrinsicBinder& binder, const AnimDat& anim, const dtable::NpcTypes& types) {
    bind_inventory_and_creation(binder, anim, types);
    bind_game_services(binder);
    bind_weapons(binder, anim);
}

}  // namespace halvrost
