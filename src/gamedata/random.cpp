/*
 * Two generators work on a 32-bit state owned by the caller: a linear congruential one scaled to 0
 * .. n - 1, and the x3 generator, whose high half random_mod and random_in_range reduce by
 * remainder.
 */
#include "gamedata/random.h"

#include <algorithm>

namespace halvrost {

std::int32_t lcg_random(std::uint32_t& state, std::uint32_t n) {
    state = state * 22695477u + 1u;
    // Bits 16-30 give r in 0-32767, so n = 10 with r = 32767 gives 327670 / 32768 = 9.
    const std::uint32_t r = (state >> 16) & 0x7FFFu;
    // The product is taken as a signed 32-bit value, wrapped rather than overflowed, and the
    // division rounds toward zero.
    return static_cast<std::int32_t>(n * r) / 32768;
}

std::uint16_t x3_step(std::uint32_t& state) {
    const std::uint32_t low = state & 0xFFFFu;
    const std::uint32_t t = ((state * 3u) >> 16) + low;
    const std::uint32_t high = (t + (t >> 16)) & 0xFFFFu;
    // The low half steps as 3 * low + 1, and the high half comes from 3 * state plus the old low
    // half; for example, state 1 becomes 0x00010004 and returns 1.
    const std::uint32_t new_low = (3u * low + 1u) & 0xFFFFu;
    state = (high << 16) | new_low;
    return static_cast<std::uint16_t>(high);
}

std::uint16_t random_mod(std::uint32_t& state, std::uint16_t n) {
    const std::uint16_t value = x3_step(state);
    return n == 0 ? 0 : static_cast<std::uint16_t>(value % n);
}

std::int16_t random_in_range(std::uint32_t& state, std::int16_t a, std::int16_t b) {
    const std::int16_t lo = std::min(a, b);
    const std::int16_t hi = std::max(a, b);
    const std::uint16_t value = x3_step(state);
    const auto span = static_cast<std::uint16_t>(hi - lo + 1);
    if (span == 0) return lo;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo + value % span));
}

}  // namespace halvrost
