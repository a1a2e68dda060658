/*
 * Builds one IntrinsicBinder over the machine and world and runs the record, action and service
 * groups through it in that order, so the returned numbers follow that order.
 */
#include "usecode/npc_intrinsics.h"

#include "gamedata/npc_types.h"
#include "usecode/npc_intrinsic_groups.h"

namespace halvrost {

std::vector<std::uint16_t> register_npc_intrinsics(UCMachine& machine, World& world, const AnimDat& anim,
                                                   const dtable::NpcTypes* types) {
    // A null table is replaced by this empty static one, which lives as long as the program and so
    // outlives any machine.
    static const dtable::NpcTypes no_types;
    const dtable::NpcTypes& table = types ? *types : no_types;
    IntrinsicBinder binder(machine, world);
    bind_npc_record_intrinsics(binder, table);
    bind_npc_action_intrinsics(binder, anim);
    bind_npc_service_intrinsics(binder, anim, table);
    return binder.take_bound();
}

}  // namespace halvrost
