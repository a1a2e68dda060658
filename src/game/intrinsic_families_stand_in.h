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

// How a movie a script starts is presented; kind 2 keeps the music playing.
enum class MovieKind : std::int32_t { plain = 0, overlay = 1, keep_music = 2 };

// Starts the named movie for the calling script.
using MovieHook = std::function<void(const std::string& name, MovieKind kind, UCProcess& caller)>;

// Each returns the numbers it bound, in binding order.
std::vector<std::uint16_t> register_world_intrinsics(UCMachine& machine, World& world, const AnimDat& anim);
std::vector<std::uint16_t> register_audio_intrinsics(UCMachine& machine, World& world);
std::vector<std::uint16_t> register_npc_intrinsics(UCMachine& machine, World& world, const AnimDat& anim,
                                                   const dtable::NpcTypes* types);
std::vector<std::uint16_t> register_movie_intrinsics(UCMachine& machine, MovieHook hook);

}  // namespace halvrost
