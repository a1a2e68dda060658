#pragma once
// The generator's random stream: SplitMix64 over one 64-bit state owned by whoever draws, with its
// output taken from bits 16 and up. Every level is rebuilt from its seed, so the arithmetic and the
// order of draws are part of the output: never replace this by a standard distribution.

#include <cstdint>

namespace halvrost::editor::gen {

// The state of a seed: (0x9E3779B9 + seed * 0x9E3779B1) in 32 bits, widened without sign, plus
// 0x9E3779B97F4A7C15 in 64 bits.
std::uint64_t seed_random(std::uint32_t seed);

// Advances the state and gives the next output, a value below 2^48.
std::uint64_t random_next(std::uint64_t& state);

// The low 32 bits of the next output modulo n (unsigned, without bias correction); 0 without a
// draw when n <= 1.
std::int32_t random_below(std::uint64_t& state, std::int32_t n);

// `random_below`(100) < percent: always one draw.
bool random_percent(std::uint64_t& state, std::int32_t percent);

// From low to high inclusive: low without a draw when the range holds one value or none, else
// low + (the low 32 bits of the next output) modulo the range's size.
std::int32_t random_between(std::uint64_t& state, std::int32_t low, std::int32_t high);

}  // namespace halvrost::editor::gen
