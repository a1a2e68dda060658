// The smoke particles: bursts spawned by add_puffs, and the smoke of effect sprites (fire trails,
// fire smoke, explosions and impacts) found in each captured frame.

#include <algorithm>
#include <cmath>

#include "gamedata/shape.h"
#include "lighting/lighting_hash.h"
#include "lighting/smoke_noise.h"
#include "lighting/vec3_math.h"
#include "lighting/world_lighting.h"
#include "render/shape_cache.h"
#include "world/item.h"
#include "world/sprites.h"

namespace halvrost {

namespace {

constexpr std::uint16_t fire_shape = 473;

bool is_explosion_shape(std::uint16_t shape) { return shape == 796 || (shape >= 799 && shape <= 807); }

// The random draws of particle i of a burst: s1..s4 and t5..t8.
struct BurstDraws {
    // seed lies in 0..100, m and r in −1..1, and w and the four t values in 0..1.
    float seed, m, r, w;
    float t[4];
};

// Draw n of particle i hashes base + 40503 × (10n + i); burst sizes stay below 10, so each draw
// index is distinct, and a new counter gives a new burst's draws.
BurstDraws burst_draws(std::int32_t counter, std::uint32_t i) {
    const std::uint32_t base = (static_cast<std::uint32_t>(counter) + 1u) * 0x9E3779B1u;
    const auto draw = [&](std::uint32_t n) { return smoke_fraction(lighting_hash(base + 40503u * (10u * n + i))); };
    return {100.0f * draw(1), 2.0f * draw(2) - 1.0f, 2.0f * draw(3) - 1.0f, draw(4),
            {draw(5), draw(6), draw(7), draw(8)}};
}

// Fields a kind does not set keep the SmokeParticle defaults; for example, explosion, fire and
// steam particles have no drag. An unknown kind gives a default particle at the point.
SmokeParticle burst_particle(const Vec3& point, std::uint8_t kind, float x, const Vec3& dir, std::uint32_t i,
                             const BurstDraws& u) {
    SmokeParticle p;
    p.seed = u.seed;
    p.kind = kind;
    p.position = point;
    const float fi = static_cast<float>(i);
    switch (kind) {
        case smoke_kind::explosion:
            // Explosion particles scatter up to 60x horizontally and 40x upward. Density divides
            // by x, so at x = 2 each particle has density 0.005 while growing from 90–150 to
            // 280–440.
            p.position = point + Vec3{60 * u.m * x, 60 * u.r * x, 40 * u.w * x};
            p.velocity = {12 * u.m, 12 * u.r, 0};
            p.rise = 45 + 30 * u.t[0];
            p.start_radius = (45 + 30 * u.t[1]) * x;
            p.end_radius = (140 + 80 * u.t[2]) * x;
            p.density = 0.01f / x;
            p.life = 4.5f + 2 * u.t[3];
            p.feature = 45;
            break;
        case smoke_kind::trail:
            // Trail particle i starts 6i along dir and is launched faster and grows larger as i
            // rises. Drag 5 brings it to a stop within a fraction of a second.
            p.position = point + dir * (6 * fi);
            p.velocity = dir * (140 + 80 * fi) + Vec3{10 * u.m, 10 * u.r, 10 * u.w};
            p.drag = 5;
            p.rise = 8;
            p.start_radius = 9;
            p.end_radius = 28 + 8 * fi;
            p.density = 0.06f;
            p.life = 0.7f + 0.2f * fi;
            p.feature = 12;
            break;
        case smoke_kind::dust:
            p.velocity = {20 * u.m, 20 * u.r, 0};
            p.drag = 3;
            p.rise = 12;
            p.start_radius = 8 * x;
            p.end_radius = 30 * x;
            p.density = 0.035f;
            p.life = 1.1f * x;
            p.feature = 14;
            break;
        case smoke_kind::fire:
            p.velocity = {4 * u.m, 4 * u.r, 0};
            p.rise = 14;
            p.start_radius = 10;
            p.end_radius = 34;
            p.density = 0.015f;
            p.life = 1;
            p.feature = 16;
            break;
        case smoke_kind::steam:
            p.position = point + Vec3{6 * u.m * x, 6 * u.r * x, 0};
            p.velocity = {8 * u.m, 8 * u.r, 0};
            p.rise = 70 + 30 * u.t[0];
            p.start_radius = 14 * x;
            p.end_radius = (60 + 30 * u.t[1]) * x;
            p.density = 0.022f;
            p.life = 2.4f + 1.2f * u.t[3];
            p.feature = 22;
            break;
        default: break;
    }
    return p;
}

}  // namespace

// The counter advances on every call, so two bursts at the same point still differ.
void WorldLighting::add_puffs(const Vec3& point, std::uint8_t kind, float scale, const Vec3& direction) {
    const std::int32_t n = puff_counter_++;
    // The direction is normalised; a near-zero vector becomes zero, which leaves trail particles
    // with only their small random velocity.
    const Vec3 dir = dot(direction, direction) > 1e-6f ? direction * (1.0f / std::sqrt(dot(direction, direction)))
                                                       : Vec3{};
    // Explosions spawn 6 particles, trails 2 and every other kind 1.
    const std::uint32_t count = kind == smoke_kind::explosion ? 6 : kind == smoke_kind::trail ? 2 : 1;
    for (std::uint32_t i = 0; i < count; ++i) {
        SmokeParticle p = burst_particle(point, kind, scale, dir, i, burst_draws(n, i));
        p.birth_tick = view_.tick;
        // When the pool is full, the oldest particle (at the front) is dropped before each new one
        // is added.
        if (particles_.size() >= max_smoke_particles) particles_.erase(particles_.begin());
        particles_.push_back(p);
    }
}

// Runs once per captured frame. An effect is new if its id was absent last frame or now has a
// different shape. The map is then replaced by this frame's ids.
void WorldLighting::update_effect_smoke() {
    std::unordered_map<std::uint16_t, std::uint16_t, ItemIdHash> seen;
    for (const DrawItem& entry : view_.draw_list) {
        const Item& item = *entry.item;
        if (item.effect == 0) continue;
        seen[item.id] = item.shape;
        const auto before = effects_seen_.find(item.id);
        const bool is_new = before == effects_seen_.end() || before->second != item.shape;
        add_effect_item_smoke(entry, is_new);
    }
    effects_seen_ = std::move(seen);
    // Forgets fire positions of effects no longer drawn and removes particles whose age has
    // reached their life.
    std::erase_if(fire_positions_, [&](const auto& fire) { return !effects_seen_.contains(fire.first); });
    std::erase_if(particles_, [&](const SmokeParticle& p) {
        return static_cast<float>(view_.tick - p.birth_tick) / 60.0f >= p.life;
    });
}

// Fire items record their position on first sight. Later they emit a trail from the old position
// once they have moved more than 1 unit; the entry is then erased and only a new appearance
// records it again.
void WorldLighting::add_effect_item_smoke(const DrawItem& entry, bool is_new) {
    const Item& item = *entry.item;
    const Vec3 at{static_cast<float>(entry.x2), static_cast<float>(entry.y2), static_cast<float>(entry.z * lighting_k)};
    if (item.shape == fire_shape) {
        if (is_new) {
            fire_positions_[item.id] = at;
            return;
        }
        if (const auto was = fire_positions_.find(item.id); was != fire_positions_.end()) {
            const Vec3 moved = at - was->second;
            if (dot(moved, moved) > 1.0f) {
                add_puffs(was->second, smoke_kind::trail, 1.0f, moved);
                fire_positions_.erase(was);
            }
        }
        const std::uint32_t tick = view_.tick;
        // Frames 17 to 32 puff every third tick. Other frames puff every fourth tick if at least
        // 20 of the frame's pixels have palette luminance above 0.62.
        if (item.frame >= 17 && item.frame <= 32) {
            if (tick % 3 == 0) add_puffs(at, smoke_kind::fire, 1.0f, {});
        } else if (tick % 4 == 0) {
            std::uint32_t bright = 0;
            for (const FrameColour& c : frame_mask(*entry.frame).colours)
                if (palette_.luminance[c.colour] > 0.62f) bright += c.count;
            if (bright >= 20) add_puffs(at, smoke_kind::fire, 1.0f, {});
        }
        return;
    }
    // Every other effect acts only on the frame it first appears.
    if (!is_new) return;
    if (is_explosion_shape(item.shape)) {
        add_explosion_smoke(entry);
        return;
    }
    // An impact: dust where it meets a surface close by.
    const auto column = static_cast<std::int32_t>(std::floor((entry.x2 - entry.y2) / 4.0)) - view_.view_x;
    const auto row = static_cast<std::int32_t>(std::floor((entry.x2 + entry.y2) / 8.0 - entry.z)) - view_.view_y;
    // Tests a 3 × 3 grid of pixels two apart around the projected point. The first drawn surface
    // within 64 units gives one dust burst; if none is found there is no dust.
    for (std::int32_t dy = -2; dy <= 2; dy += 2)
        for (std::int32_t dx = -2; dx <= 2; dx += 2) {
            const std::int32_t x = column + dx, y = row + dy;
            if (x < 0 || y < 0 || x >= view_.width || y >= view_.height) continue;
            const std::int32_t shown = view_.pixel_item[static_cast<std::size_t>(y) * static_cast<std::size_t>(view_.width) +
                                                        static_cast<std::size_t>(x)];
            if (shown < 0) continue;
            const Vec3 d = surface_at(static_cast<std::size_t>(shown), x, y, false).point - at;
            if (dot(d, d) > 64.0f * 64.0f) continue;
            add_puffs(at, smoke_kind::dust, 1.0f, {});
            return;
        }
}

// Looks upward from the projected foot in steps of 4 rows, up to 20, for a drawn pixel whose
// surface becomes the burst point. Otherwise it uses the footprint centre at base height. A
// largest frame area of 10000 gives scale 100 / 70 ≈ 1.43; no shape gives area 0 and therefore
// dust.
void WorldLighting::add_explosion_smoke(const DrawItem& entry) {
    const Item& item = *entry.item;
    std::int32_t ox = 0, oy = 0;
    sprite_offset(item.shape, ox, oy);
    const double x = item.x - ox, y = item.y - oy;
    const auto column = static_cast<std::int32_t>(std::floor((2 * x - 2 * y) / 4.0)) - view_.view_x;
    const auto foot_row = static_cast<std::int32_t>(std::floor((2 * x + 2 * y) / 8.0 - item.z)) - view_.view_y;
    Vec3 point{static_cast<float>((entry.x2 + entry.min_x2) / 2.0), static_cast<float>((entry.y2 + entry.min_y2) / 2.0),
               static_cast<float>(entry.z * lighting_k)};
    for (std::int32_t up = 0; up <= 20; up += 4) {
        const std::int32_t row = foot_row - up;
        if (column < 0 || row < 0 || column >= view_.width || row >= view_.height) continue;
        const std::int32_t shown = view_.pixel_item[static_cast<std::size_t>(row) * static_cast<std::size_t>(view_.width) +
                                                    static_cast<std::size_t>(column)];
        if (shown < 0) continue;
        point = surface_at(static_cast<std::size_t>(shown), column, row, false).point;
        break;
    }
    std::int64_t largest = 0;
    if (const Shape* shape = shapes_->get(item.shape))
        for (const ShapeFrame& frame : shape->frames)
            largest = std::max<std::int64_t>(largest, std::int64_t{frame.width} * frame.height);
    if (largest <= 3000) {
        add_puffs(point + Vec3{0, 0, 32.66f}, smoke_kind::dust, 1.5f, {});
    } else {
        const float scale = std::clamp(std::sqrt(static_cast<float>(largest)) / 70.0f, 0.8f, 2.0f);
        add_puffs(point + Vec3{0, 0, 52.256f}, smoke_kind::explosion, scale, {});
    }
}

}  // namespace halvrost
