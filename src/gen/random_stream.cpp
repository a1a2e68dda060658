/*
 * Keeps a 64-bit state that each draw advances by a fixed increment and then mixes with xor-shifts
 * and multiplies. The caller holds the state and passes it to every helper.
 */
#include "gen/random_stream.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::uint64_t golden_gamma = 0x9E3779B97F4A7C15ull;
constexpr std::uint32_t seed_offset = 0x9E3779B9u;
constexpr std::uint32_t seed_factor = 0x9E3779B1u;
constexpr std::uint64_t mix_1 = 0xBF58476D1CE4E5B9ull;
constexpr std::uint64_t mix_2 = 0x94D049BB133111EBull;

}  // namespace

std::uint64_t seed_random(std::uint32_t seed) {
    // Computed in 32 bits, where it wraps, then widened before the 64-bit increment is added.
    const std::uint32_t scrambled = seed_offset + seed * seed_factor;
    return std::uint64_t{scrambled} + golden_gamma;
}

std::uint64_t random_next(std::uint64_t& state) {
    state += golden_gamma;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * mix_1;
    z = (z ^ (z >> 27)) * mix_2;
    return (z >> 47) ^ (z >> 16);
}

std::int32_t random_below(std::uint64_t& state, std::int32_t n) {
    // A bound of 1 or less returns 0 without advancing the state, as random_between does when high
    // <= low; random_percent with 0 is never true, and with 100 it is always true.
    if (n <= 1) return 0;
    const auto low = static_cast<std::uint32_t>(random_next(state));
    return static_cast<std::int32_t>(low % static_cast<std::uint32_t>(n));
}

bool random_percent(std::uint64_t& state, std::int32_t percent) { return random_below(state, 100) < percent; }

std::int32_t random_between(std::uint64_t& state, std::int32_t low, std::int32_t high) {
    if (high <= low) return low;
    return low + random_below(state, high - low + 1);
}

}  // namespace halvrost::editor::gen
