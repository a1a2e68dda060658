// Stand-ins for the world, audio, NPC and movie families; see intrinsic_families_stand_in.h.
#include "game/intrinsic_families_stand_in.h"

namespace halvrost {

std::vector<std::uint16_t> register_world_intrinsics(UCMachine&, World&, const AnimDat*) { return {}; }

std::vector<std::uint16_t> register_audio_intrinsics(UCMachine&, World&) { return {}; }

std::vector<std::uint16_t> register_npc_intrinsics(UCMachine&, World&, const AnimDat&, const dtable::NpcTypes*) {
    return {};
}

std::vector<std::uint16_t> register_movie_intrinsics(UCMachine&, MovieHook) { return {}; }

}  // namespace halvrost
