#pragma once
// Stand-ins for the script machine's world, audio, NPC and movie families of intrinsics until the
// script machine's own land: the registrars the world reset calls, each binding nothing. The real
// families replace this file pair whole.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvrost {

class AnimDat;
class UCMachine;
class UCProcess;
class World;
namespace dtable {
class NpcTypes;
}

// How a movie that a script starts is presented: 0 and 1 full-screen (0 greys the game's colours
// first, 1 starts at once), 2 over the game's picture with the music playing on.
enum class MovieKind : std::uint32_t { faded = 0, immediate = 1, overlay = 2 };

// Starts the named movie for the calling script; the result is the game's.
using MovieHook = std::function<std::uint32_t(const std::string& name, MovieKind kind, UCProcess& caller)>;

// Each returns the numbers it bound, in binding order.
std::vector<std::uint16_t> register_world_intrinsics(UCMachine& machine, World& world, const AnimDat* anim);
std::vector<std::uint16_t> register_audio_intrinsics(UCMachine& machine, World& world);
std::vector<std::uint16_t> register_npc_intrinsics(UCMachine& machine, World& world, const AnimDat& anim,
                                                   const dtable::NpcTypes* types);
std::vector<std::uint16_t> register_movie_intrinsics(UCMachine& machine, MovieHook hook);

}  // namespace halvrost
