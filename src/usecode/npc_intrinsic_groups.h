#pragma once
// The groups of the NPC family that register_npc_intrinsics binds.

#include "usecode/intrinsic_binder.h"

namespace halvrost {

class AnimDat;
namespace dtable {
class NpcTypes;
}

// Fields of the NPC record, the inventory slots and healing.
void bind_npc_record_intrinsics(IntrinsicBinder& binder, const dtable::NpcTypes& types);
// Activities, combat, animations, teleports and map switches.
void bind_npc_action_intrinsics(IntrinsicBinder& binder, const AnimDat& anim);
// Pickups, credits, creation, chargers, sprites, keycards, weapons and damage.
void bind_npc_service_intrinsics(IntrinsicBinder& binder, const AnimDat& anim, const dtable::NpcTypes& types);

}  // namespace halvrost
