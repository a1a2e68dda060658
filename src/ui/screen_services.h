#pragma once
// What the game screens reach of the running game, as functions the Game hands them: sound
// effects, the shop's movie clips and the world's random numbers. Any of them may be empty.

#include <cstdint>
#include <functional>
#include <string>

namespace halvrost {

// Plays (or restarts) sound effect `sound`.
using ScreenSound = std::function<void(int sound)>;
// Plays the movie clip of that name over a still of the view.
using ScreenClip = std::function<void(const std::string& name)>;
// A random number 0 to n - 1 (0 when n is 0).
using RandomBelow = std::function<std::int32_t(std::int32_t n)>;

}  // namespace halvrost
