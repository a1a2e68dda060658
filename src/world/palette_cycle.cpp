/*
 * Each timed step rotates palette entries 1 to 7 by one place and advances seven colour ramps into
 * entries 8 to 14. The work is done on a 6-bit copy of the world's base palette, which is then
 * written back. Entries 1 to 14 of the result are then copied into the shown palette, and its
 * other entries keep their values. The ramp colours live in the process from one step to the next.
 * No step runs while the world's palette override is set.
 */
#include "world/palette_cycle.h"

#include <algorithm>

#include "gamedata/palette.h"
#include "gamedata/random.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::size_t first_rotating = 1;
constexpr std::size_t last_rotating = 7;
constexpr std::size_t first_ramp_entry = 8;
constexpr std::size_t last_cycled_entry = 14;
// A stepped component rises by 2 each step and drops to 0 once it reaches 64, so a ramp that
// starts at 0 repeats every 32 steps.
constexpr std::uint8_t ramp_limit = 64;
constexpr std::uint8_t ramp_step = 2;

struct Ramp {
    std::uint8_t components;  // bit 0 red, bit 1 green, bit 2 blue
    bool random;
};

// Ramp r is written to palette entry 8 + r. Only the last ramp is random.
constexpr std::array<Ramp, PaletteCycleProcess::ramp_count> ramp_kinds{{
    {0b001, false}, {0b100, false}, {0b001, false}, {0b100, false}, {0b011, false}, {0b111, false}, {0b010, true},
}};

}  // namespace

PaletteCycleProcess::PaletteCycleProcess(World& world) : world_(&world) {
    type = process_type::palette_cycle;
    runs_under_modal = true;
    // Ramps 2 and 3 step the same single component as ramps 0 and 1 but start it at 31, about half
    // a cycle apart. From 31 they climb to 63, and the next step takes them to 65, which wraps to
    // 0.
    ramps_[2][0] = 31;
    ramps_[3][2] = 31;
    set_frequency(hz);
}

void PaletteCycleProcess::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) {
    if (world_->palette_override) return;
    cycle();
}

void PaletteCycleProcess::cycle() {
    World& world = *world_;
    Palette base;
    narrow_palette(world.base_palette, base);
    // Rotates left by one entry (three bytes): entry 2 moves to 1, and entry 1 moves to 7.
    std::rotate(base.begin() + 3 * first_rotating, base.begin() + 3 * (first_rotating + 1),
                base.begin() + 3 * (last_rotating + 1));

    for (std::size_t r = 0; r < ramp_count; ++r) {
        Colour& colour = ramps_[r];
        bool wrapped = false;
        for (std::size_t c = 0; c < 3; ++c) {
            if (!(ramp_kinds[r].components & (1u << c))) continue;
            colour[c] = static_cast<std::uint8_t>(colour[c] + ramp_step);
            if (colour[c] >= ramp_limit) {
                colour[c] = 0;
                wrapped = true;
            }
        }
        // After any stepped component of the random ramp wraps, all three of its components,
        // including the unstepped ones, get a random_mod offset taken modulo 64.
        if (ramp_kinds[r].random && wrapped)
            for (std::uint8_t& component : colour)
                component = static_cast<std::uint8_t>((component + random_mod(world.random_state, 10)) % ramp_limit);
        std::copy(colour.begin(), colour.end(), base.begin() + 3 * (first_ramp_entry + r));
    }
    widen_palette(base, world.base_palette);

    Palette shown;
    narrow_palette(world.palette, shown);
    // Only entries 1 to 14 are replaced, so entry 0 and entries above 14 keep what the shown
    // palette already held.
    std::copy(base.begin() + 3 * first_rotating, base.begin() + 3 * (last_cycled_entry + 1),
              shown.begin() + 3 * first_rotating);
    widen_palette(shown, world.palette);
}

}  // namespace halvrost
