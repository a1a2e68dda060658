#pragma once
// The world's two random generators. Each is one 32-bit state word owned by the caller; their
// exact arithmetic decides what the game does from a given state, so it must not change.

#include <cstdint>

namespace halvrost {

// Linear congruential generator: advances the state and gives a value in 0 .. n - 1 (0 for n = 0).
// Meant for n from 0 to 65536.
std::int32_t lcg_random(std::uint32_t& state, std::uint32_t n);

// One step of the x3 generator (two 16-bit halves): advances the state and gives the new high half.
std::uint16_t x3_step(std::uint32_t& state);

// One x3 step reduced to 0 .. n - 1; 0 when n is 0 (the state still advances).
std::uint16_t random_mod(std::uint32_t& state, std::uint16_t n);

// One x3 step giving a value from the smaller to the larger of a and b. When the span covers all
// 65536 values it wraps to 0 and the result is the smaller bound.
std::int16_t random_in_range(std::uint32_t& state, std::int16_t a, std::int16_t b);

// A state restored from a saved game always has bit 0 set.
constexpr std::uint32_t odd_seed(std::uint32_t value) { return value | 1u; }

}  // namespace halvrost
