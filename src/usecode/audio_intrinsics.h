#pragma once
// The audio and movie families of intrinsics: sounds of items, plain sound effects and music
// through the World's Audio, and movies through a hook of the game. None of them faults a script.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "world/sound_services.h"

namespace halvrost {

class UCMachine;
class UCProcess;
class World;

// Binds the audio family; every body does nothing and returns 0 while the World has no Audio.
// Returns the numbers bound, in binding order.
std::vector<std::uint16_t> register_audio_intrinsics(UCMachine& machine, World& world);

// Starts the named movie for the calling script. Its result is the game's; the intrinsics return 0.
using MovieHook = std::function<std::uint32_t(const std::string& name, MovieKind kind, UCProcess& caller)>;

// Binds the movie family: the name is a heap string whose id the pointer at argument bytes 4 to 7
// holds. An empty hook, another kind of pointer or an unknown string does nothing. Returns the
// numbers bound, in binding order.
std::vector<std::uint16_t> register_movie_intrinsics(UCMachine& machine, MovieHook hook);

}  // namespace halvrost
