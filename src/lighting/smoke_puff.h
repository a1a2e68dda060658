#pragma once
// The smoke's records: a particle spawned by a burst of smoke, which lives for some seconds, and
// the puff of one frame, a soft ball that the pixels' view rays march through.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "lighting/light_source.h"
#include "lighting/lighting_space.h"
#include "lighting/pixel_shading.h"

namespace halvrost {

// Kinds of smoke bursts.
namespace smoke_kind {
inline constexpr std::uint8_t explosion = 0;
inline constexpr std::uint8_t trail = 1;
inline constexpr std::uint8_t dust = 2;
inline constexpr std::uint8_t fire = 3;
inline constexpr std::uint8_t steam = 4;
}  // namespace smoke_kind

inline constexpr std::size_t max_smoke_particles = 160;
inline constexpr std::size_t max_weapon_puffs = 96;
inline constexpr std::size_t max_steam_puffs = 128;
// Puffs this thin are not drawn.
inline constexpr float min_puff_density = 1e-5f;

struct SmokeParticle {
    Vec3 position{};  // start point
    Vec3 velocity{};  // units per second
    float drag = 0;   // 0: none
    float rise = 0;   // upward units per second
    float start_radius = 40, end_radius = 80;
    float density = 1;
    float life = 3;  // seconds
    float feature = 45;
    float seed = 0;  // 0..100
    std::uint32_t birth_tick = 0;
    std::uint8_t kind = 0;
};

struct SmokePuff {
    float x = 0, y = 0, z = 0;
    float radius = 0;
    float density = 0;
    float heat = 0;
    float albedo = 0;
    float seed = 0;
    float age = 0;  // seconds
    float feature = 0;
    float steam = 0;
};

// A box near which weapons give no smoke: x min, y min, z min, x max, y max, z max.
using SmokeFreeBox = std::array<float, 6>;

// What the march over a pixel reads of the frame.
struct SmokeMarch {
    const std::vector<SmokePuff>* puffs = nullptr;
    const std::vector<std::vector<std::uint32_t>>* puff_lights = nullptr;  // per puff, the lights reaching it
    const std::vector<LightSource>* lights = nullptr;
    float ambient = 1.0f;
    std::int32_t steps = 8;
    std::int32_t octaves = 3;
    bool steam_per_step = false;  // steam lit at every step rather than once at its centre
};

// The colour after the listed puffs (far to near) in front of the ray's end (clip at s).
Rgb smoke_over(Rgb colour, const Vec3& ray_origin, bool clip, float s, const SmokeMarch& march,
               std::span<const std::uint32_t> puffs);

}  // namespace halvrost
