// What scripts make NPCs do: activities and combat, animations, teleports and map switches.
#include "usecode/intrinsic_args.h"
#include "usecode/npc_intrinsic_groups.h"
#include "usecode/uc_machine.h"
#include "world/anim/start_actor_anim.h"
#include "world/effects/teleports.h"
#include "world/kernel/process_types.h"
#include "world/npc_combat.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Binds the action to each number with the calling machine's kernel, the World and the animation
// table.
template <typename Action>
NpcMachineIntrinsic acts(World& world, const AnimDat& anim, Action action) {
    // The lambda keeps pointers to the World and the animation table, so both must outlive the
    // bound intrinsic. The kernel comes from whichever machine makes the call.
    return [w = &world, a = &anim, action](UCMachine& m, std::uint16_t npc, ByteSpan args) -> std::uint32_t {
        return action(m.kernel(), *w, *a, npc, args);
    };
}

}  // namespace

void bind_npc_action_intrinsics(IntrinsicBinder& binder, const AnimDat& anim) {
    World& world = binder.world();
    World* w = &world;
    const AnimDat* a = &anim;
    // Five numbers share the activity setter, each taking the activity from the word at offset 4.
    binder.bind_npc_machine_list({87, 126, 206, 219, 242},
                                 acts(world, anim, [](Kernel& k, World& wd, const AnimDat& an, std::uint16_t npc, ByteSpan args) {
                                     set_npc_activity(k, wd, an, npc, arg_u16(args, 4));
                                     return 0u;
                                 }));
    binder.bind_npc_machine_list({229}, acts(world, anim, [](Kernel& k, World& wd, const AnimDat& an, std::uint16_t npc, ByteSpan args) {
        provoke_npc(k, wd, an, npc, arg_u16(args, 4));
        return 0u;
    }));
    binder.bind_npc_machine_list({83}, acts(world, anim, [](Kernel& k, World& wd, const AnimDat& an, std::uint16_t npc, ByteSpan) {
        clear_npc_combat(k, wd, an, npc);
        return 0u;
    }));
    // Intrinsic 88 reads its NPC from the first word directly, not through an NPC list binding.
    binder.bind_numbers({88}, [w, a](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        set_controlled_npc(m.kernel(), *w, *a, arg_u16(args, 0));
        return 0;
    });
    binder.bind_npc_machine_list({57}, acts(world, anim, [](Kernel& k, World& wd, const AnimDat& an, std::uint16_t npc, ByteSpan args) {
        ActorAnimRequest request;
        request.item = npc;
        request.action = arg_u16(args, 4);
        request.direction = arg_u8(args, 6);
        request.queue_cap = arg_u16(args, 8);
        // Any nonzero byte at offset 10 sets kill_running on the request; zero sets no flags.
        request.flags = arg_u8(args, 10) != 0 ? anim_start_flag::kill_running : 0;
        return std::uint32_t{start_actor_anim(k, wd, an, request)};
    }));
    binder.bind_npc_machine_list({14}, acts(world, anim, [](Kernel& k, World& wd, const AnimDat& an, std::uint16_t npc, ByteSpan args) {
        // start_stance_anim gets the byte at offset 4, the byte at offset 6 as a bool, and a fixed
        // false.
        return std::uint32_t{start_stance_anim(k, wd, an, npc, arg_u8(args, 4), arg_u8(args, 6) != 0, false)};
    }));
    binder.bind_npc_number(54, [](UCMachine& m, std::uint16_t id, ByteSpan) -> std::uint32_t {
        // Answers 1 while the kernel still has an actor-animation process for that id, otherwise
        // 0.
        return m.kernel().find_process(id, process_type::actor_anim) ? 1 : 0;
    });

    binder.bind_npc_list({101}, [w](std::uint16_t npc, ByteSpan args) -> std::uint32_t {
        // The four values at offsets 4 to 10 go straight to teleport_item; the result is always 0.
        w->teleport_item(npc, arg_u16(args, 4), arg_u16(args, 6), arg_u8(args, 8), arg_u8(args, 10));
        return 0;
    });
    binder.bind_numbers({122}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        // Intrinsic 122 names its map in the first word and passes true last. Intrinsic 151 below
        // uses the World's current map and passes false.
        return teleport_to_egg(m.kernel(), *w, arg_u16(args, 0), arg_u16(args, 2), arg_u8(args, 4) != 0, true);
    });
    binder.bind_numbers({151}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        return teleport_to_egg(m.kernel(), *w, w->map, arg_u16(args, 0), arg_u8(args, 2) != 0, false);
    });
    binder.bind_numbers({204}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        // Returns start_switch_map's result unchanged, with the target taken from the first word.
        return start_switch_map(m.kernel(), *w, arg_u16(args, 0));
    });
}

}  // namespace halvrost
