// The frame's smoke puffs: steam over steaming liquids, smoke cycling over weapons and machines
// of the smoke table, and the living particles, sorted far to near.

#include <algorithm>
#include <cmath>

#include "gamedata/shape.h"
#include "lighting/lighting_hash.h"
#include "lighting/smoke_noise.h"
#include "lighting/smoke_table.h"
#include "lighting/vec3_math.h"
#include "lighting/world_lighting.h"
#include "render/shape_cache.h"
#include "world/item.h"

namespace halvrost {

namespace {

// Multiplies an item id, and then the base hash, to seed that item's weapon puff pattern.
constexpr std::uint32_t golden = 0x9E3779B1u;
// Added to a puff's hash once for each completed cycle, so each restart of a cycle draws new
// offsets, size and seed instead of repeating the last cycle.
constexpr std::uint32_t cycle_step = 241002007u;

float u(std::uint32_t h) { return smoke_fraction(h); }
// Each call site passes its own constant salt (40503, 81006, 121509 and so on), so one puff hash h
// yields several independent fractions, one per property.
float umix(std::uint32_t a, std::uint32_t h) { return smoke_fraction(smoke_mix(a, h)); }

// t squared x (3 - 2t) of t clamped to 0..1.
float step01(float a) { return smoothstep(0.0f, 1.0f, a); }
// Rises smoothly as a goes from 0 to 1, peaks at b and falls as e goes from 0 to 1; for example
// fade(0.075 / 0.15, 0.02, 0) = 0.5 × 0.02 × 1 = 0.01.
float fade(float a, float b, float e) { return step01(a) * b * (1.0f - step01(e)); }

// A float coordinate as the integer the steam hash takes, pinned so the conversion stays defined.
std::uint32_t as_hash_int(float v) {
    // NaN becomes 0 and the clamp keeps the value inside the int32 range; casting through int32
    // then wraps negative coordinates into uint32.
    const float pinned = std::isnan(v) ? 0.0f : std::clamp(v, -2.0e9f, 2.0e9f);
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(pinned));
}

// The number of cycles a phase has run (its whole part), for the hash of each new cycle.
std::uint32_t whole_cycles(float phase) { return static_cast<std::uint32_t>(std::max(std::floor(phase), 0.0f)); }

// The cycle length in seconds before a puff restarts, and how many puffs one item keeps in flight
// at once.
struct WeaponKind {
    float period;
    std::uint32_t puffs;
};

// Row kinds 0 to 3 have their own values; any other kind, including kind 4 from the table, gets
// 1.4 s and 6 puffs.
WeaponKind weapon_kind(std::uint8_t kind) {
    switch (kind) {
        case 0: return {2.6f, 6};
        case 1: return {3.4f, 8};
        case 2: return {2.2f, 8};
        case 3: return {6.0f, 5};
        default: return {1.4f, 6};
    }
}

// A point counts as near when it lies inside any box grown by 128 in x and y and by 104.512 in z;
// an empty list gives false.
bool near_smoke_free_box(const std::vector<SmokeFreeBox>& boxes, const Vec3& p) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const SmokeFreeBox& b) {
        return p[0] >= b[0] - 128 && p[0] <= b[3] + 128 && p[1] >= b[1] - 128 && p[1] <= b[4] + 128 &&
               p[2] >= b[2] - 104.512f && p[2] <= b[5] + 104.512f;
    });
}

}  // namespace

// Rebuilt from scratch every frame. The stable sort orders puffs by ascending 0.6124x + 0.6124y +
// 0.5z, and equal keys keep the order in which they were added: steam, then weapon smoke, then
// particles.
void WorldLighting::build_puffs() {
    puffs_.clear();
    add_liquid_steam();
    add_weapon_smoke();
    add_particle_puffs();
    std::stable_sort(puffs_.begin(), puffs_.end(), [](const SmokePuff& a, const SmokePuff& b) {
        return 0.6124f * a.x + 0.6124f * a.y + 0.5f * a.z < 0.6124f * b.x + 0.6124f * b.y + 0.5f * b.z;
    });
}

// The frame time in seconds is tick / 60. The cap of max_steam_puffs is shared by all patches and
// counts only puffs that were kept.
void WorldLighting::add_liquid_steam() {
    const float seconds = static_cast<float>(view_.tick) / 60.0f;
    std::size_t made = 0;
    for (const LiquidPatch& patch : liquid_patches_) {
        if (patch.steams == 0) continue;
        const float x_extent = patch.x_max - patch.x_min, y_extent = patch.y_max - patch.y_min;
        // The number of puffs scales with patch area and is at least one; a 512 × 512 patch gives
        // llround(3 × 262144 / 262144) = 3.
        const auto count = std::max<std::int64_t>(std::llround(3.0 * x_extent * y_extent / 262144.0), 1);
        for (std::int64_t j = 0; j < count && made < max_steam_puffs; ++j) {
            // The hash depends only on the patch's min corner and the index j, so each steam puff
            // repeats the same cycle from frame to frame.
            std::uint32_t h = smoke_hash((as_hash_int(patch.x_min) * 73856093u) ^ (as_hash_int(patch.y_min) * 19349663u) ^
                                         (static_cast<std::uint32_t>(j) * 83492791u)) *
                              0x61C8864Fu;
            // The period (7 to 11 s) and the phase offset are drawn before h advances, so both
            // stay fixed across cycles.
            const float period = 7.0f + 4.0f * umix(40503, h);
            const float cycle = umix(81006, h) + seconds / period;
            // From here on h changes once per cycle, so position, drift, radius and seed stay
            // constant within a cycle and are redrawn at each restart.
            h += whole_cycles(cycle) * cycle_step;
            const float p = fract(cycle);
            const float age = p * period;
            // A puff starts at a random point on the patch, drifts up to 10 units/s on each
            // horizontal axis and rises 5 units/s. Its radius grows from 60–90 by 90 over the
            // cycle. Density reaches full value at p = 0.25 and fades out from p = 0.55; at p =
            // 0.1 it is 0.352 × 0.006 ≈ 0.0021.
            SmokePuff puff{.x = patch.x_min + umix(121509, h) * x_extent + 10 * (2 * umix(202515, h) - 1) * age,
                           .y = patch.y_min + umix(162012, h) * y_extent + 10 * (2 * umix(243018, h) - 1) * age,
                           .z = patch.top_z + 13.064f + 5 * age,
                           .radius = 30 * umix(283521, h) + 90 * p + 60,
                           .density = (1 - step01((p - 0.55f) / 0.45f)) * step01(4 * p) * 0.006f,
                           .heat = 0,
                           .albedo = 0.7f,
                           .seed = 100 * umix(324024, h),
                           .age = age,
                           .feature = 40,
                           .steam = 0.08f};
            const LightingScreenPoint at = project_lighting_point(puff.x, puff.y, puff.z);
            // Puffs whose projected centre falls outside the view grown by this margin are skipped
            // (radius 100 gives about 53), and they do not count toward the cap.
            const double margin = 1.5 * 0.35355 * puff.radius;
            if (at.x < view_.view_x - margin || at.x > view_.view_x + view_.width + margin ||
                at.y < view_.view_y - margin || at.y > view_.view_y + view_.height + margin)
                continue;
            // At p = 0 the density is exactly 0, so a puff just restarting is dropped here.
            if (puff.density <= min_puff_density) continue;
            puffs_.push_back(puff);
            ++made;
        }
    }
}

// Smoke comes only from non-effect items whose shape and frame match a smoke row. By default it
// rises from the centre of the footprint, at the item's top height scaled by lighting_k.
void WorldLighting::add_weapon_smoke() {
    const float seconds = static_cast<float>(view_.tick) / 60.0f;
    std::size_t made = 0;
    for (const DrawItem& entry : view_.draw_list) {
        const Item& item = *entry.item;
        if (item.effect != 0) continue;
        const SmokeRow* row = find_smoke_row(item.shape, item.frame);
        if (row == nullptr) continue;
        const float x2 = static_cast<float>(entry.x2), y2 = static_cast<float>(entry.y2);
        float cu = (x2 + static_cast<float>(entry.min_x2)) / 2, cv = (y2 + static_cast<float>(entry.min_y2)) / 2;
        float a = static_cast<float>(entry.top_z * lighting_k);
        // Kind 1 starts at mid-height, 10 units past the max edge of the footprint's shorter
        // horizontal axis.
        if (row->kind == 1) {
            a = static_cast<float>((entry.z + entry.top_z) / 2.0 * lighting_k);
            if (entry.x2 - entry.min_x2 < entry.y2 - entry.min_y2)
                cu = x2 + 10;
            else
                cv = y2 + 10;
        }
        // An extra drift added equally to both horizontal axes; only the default case reads it,
        // and it is non-zero only when a muzzle point was found.
        float g = 0;
        const std::uint8_t w = row->muzzle_offset;
        // The muzzle is located by comparing the current frame with the frame muzzle_offset
        // earlier, so frames below that offset keep the default origin.
        if (w > 0 && item.frame >= w) {
            if (const auto m = muzzle_point(item.shape, item.frame, item.frame - w)) {
                // The muzzle's screen x within the sprite, mirrored across the frame's width when
                // the item is drawn flipped.
                const float sxm = entry.flipped ? static_cast<float>(entry.left + entry.frame->width - 1) - (*m)[0]
                                                : static_cast<float>(entry.left) + (*m)[0];
                const float half = static_cast<float>(entry.min_x2 + entry.min_y2 - entry.x2 - entry.y2) / 2;
                a = (static_cast<float>(entry.z) - (static_cast<float>(entry.top) + (*m)[1] -
                                                     static_cast<float>(entry.screen_y)) + half / 8) *
                    static_cast<float>(lighting_k);
                const float across = 2 * (sxm - static_cast<float>(entry.screen_x));
                cu = x2 + across + half / 2;
                cv = y2 - across + half / 2;
                // This continue leaves the draw-list loop, so an item whose muzzle lies near a
                // smoke-free box gives no smoke at all. The test uses the point before the small
                // shifts below.
                if (near_smoke_free_box(smoke_free_, {cu, cv, a})) continue;
                a += 4;
                cu += 4.8992f;
                cv += 4.8992f;
                g = 18.372f;
            }
        }
        const WeaponKind look = weapon_kind(row->kind);
        // Seeding from the item id keeps each item's period, phase and puff pattern stable across
        // frames and different between items.
        const std::uint32_t base = smoke_hash(std::uint32_t{item.id} * golden);
        const float period = look.period + 0.8f * u(lighting_hash(40503u + base * golden));
        const float start = u(lighting_hash(81006u + base * golden));
        for (std::uint32_t j = 0; j < look.puffs && made < max_weapon_puffs; ++j) {
            std::uint32_t h = smoke_hash(base ^ (83492791u * j)) * 0x61C8864Fu;
            // Puff j sits j / puffs of a cycle ahead, plus up to 0.4 / puffs of jitter, so the
            // puffs spread evenly over the cycle; with 6 puffs, puff 2 starts between 2/6 and
            // 2.4/6 ahead.
            float p = start + seconds / period +
                      (0.4f * umix(81006, h) + static_cast<float>(j)) / static_cast<float>(look.puffs);
            h += whole_cycles(p) * cycle_step;
            p = fract(p);
            const float age = p * period;
            // Horizontal drift speeds of −6 to 6 units/s per axis.
            const float m = 6 * (2 * umix(202515, h) - 1), o = 6 * (2 * umix(243018, h) - 1);
            // A fade-out running over p = 0.4 to 1; only cases 0 and 1 use it.
            const float s = std::clamp((p - 0.4f) / 0.6f, 0.0f, 1.0f);
            // The seed is set first because the positional initialisers below reuse puff.seed.
            // Those lists follow the field order x, y, z, radius, density, heat, albedo, seed,
            // age, feature, steam.
            SmokePuff puff{.seed = 100 * umix(324024, h), .age = age, .steam = 0};
            switch (row->kind) {
                case 0:
                    puff = {cu + m * age, cv + o * age, a + 30 * age + 4, 20 * p + 5, fade(p / 0.15f, 0.02f, s), 0,
                            0.5f, puff.seed, age, 9, 0};
                    break;
                case 1:
                    puff = {cu + m * age, cv + o * age, a + 48 * age + 2, 48 * p + 12, fade(p / 0.1f, 0.04f, s), 0,
                            0.2f, puff.seed, age, 9, 0};
                    break;
                case 2:
                    puff = {cu + 1.5f * m * age, cv + 1.5f * o * age, a + 70 * age, 56 * p + 14,
                            (1 - step01((p - 0.35f) / 0.65f)) * step01(p / 0.1f) * 0.035f,
                            0.35f * (1 - step01(4 * p)), 0.15f, puff.seed, age, 14, 0};
                    break;
                case 3: {
                    const float min_x = static_cast<float>(entry.min_x2), min_y = static_cast<float>(entry.min_y2);
                    // Kind 3 starts at a random point across the whole footprint. Its density is
                    // full by p = 0.25 and fades over the second half of the cycle.
                    puff = {min_x + umix(121509, h) * (x2 - min_x) + m * age,
                            min_y + umix(162012, h) * (y2 - min_y) + o * age, a + 22 * age + 4, 80 * p + 30,
                            fade(4 * p, 0.007f, 2 * (p - 0.5f)), 0, 0.6f, puff.seed, age, 30, 0};
                    break;
                }
                default:
                    puff = {cu + (2 * m + g) * age, cv + (2 * o + g) * age, a + 40 * age + 2, 36 * p + 6,
                            fade(p / 0.08f, 0.06f, (p - 0.3f) / 0.7f), 0, 0.85f, puff.seed, age, 7, 0};
                    break;
            }
            if (puff.density <= min_puff_density) continue;
            puffs_.push_back(puff);
            ++made;
        }
    }
}

// Each living particle gives one puff. Its age d is measured in seconds of ticks since birth, and
// o is the fraction of its life used, clamped to 0..1.
void WorldLighting::add_particle_puffs() {
    for (const SmokeParticle& particle : particles_) {
        const float d = static_cast<float>(view_.tick - particle.birth_tick) / 60.0f;
        const float o = std::clamp(d / particle.life, 0.0f, 1.0f);
        // With drag the velocity decays exponentially, so the distance travelled is (1 −
        // e^(−drag·d)) / drag; for drag 5 and d = 0.2 that is about 0.126 instead of 0.2.
        const float drift = particle.drag > 0 ? (1 - std::exp(-particle.drag * d)) / particle.drag : d;
        const Vec3 centre = particle.position + particle.velocity * drift + Vec3{0, 0, particle.rise * d};
        // The radius grows quickly at first and then eases off; at o = 0.5 three quarters of the
        // growth is done.
        const float grown = 1 - (1 - o) * (1 - o);
        // Density ramps in over 0.02 s for trails and 0.1 s for other kinds, and falls as (1 −
        // o)^1.5, reaching 0 at the end of life.
        const float ramp = std::min(d / (particle.kind == smoke_kind::trail ? 0.02f : 0.1f), 1.0f);
        SmokePuff puff{.x = centre[0],
                       .y = centre[1],
                       .z = centre[2],
                       .radius = particle.start_radius + (particle.end_radius - particle.start_radius) * grown,
                       .density = std::pow(1 - o, 1.5f) * ramp * particle.density,
                       .heat = 0,
                       .albedo = 0.75f,
                       .seed = particle.seed,
                       .age = d,
                       .feature = particle.feature,
                       .steam = 0};
        // Heat fades over 0.9 s for explosions. For steam it starts at 0.7 and is gone after 0.28
        // s.
        if (particle.kind == smoke_kind::explosion) {
            puff.heat = std::max(1 - d / 0.9f, 0.0f);
            puff.albedo = 0.3f;
        } else if (particle.kind == smoke_kind::steam) {
            puff.heat = std::max(0.7f - d / 0.4f, 0.0f);
            puff.albedo = 0.3f;
        } else if (particle.kind == smoke_kind::dust) {
            puff.albedo = 0.55f;
        }
        if (puff.density > min_puff_density) puffs_.push_back(puff);
    }
}

// The key packs the shape into the high 16 bits and the low 8 bits of each frame. Lookups that
// find nothing are cached as empty too.
std::optional<std::array<float, 2>> WorldLighting::muzzle_point(std::uint16_t shape, std::uint32_t a,
                                                                std::uint32_t b) {
    const std::uint32_t key = (std::uint32_t{shape} << 16) | ((a & 0xFFu) << 8) | (b & 0xFFu);
    if (const auto cached = muzzle_points_.find(key); cached != muzzle_points_.end()) return cached->second;
    std::optional<std::array<float, 2>> result;
    const Shape* frames = shapes_->get(shape);
    if (frames != nullptr && a < frames->frames.size() && b < frames->frames.size() &&
        frames->frames[a].height > 0) {
        const ShapeFrame& fa = frames->frames[a];
        const ShapeFrame& fb = frames->frames[b];
        const FrameMask& ma = frame_mask(fa);
        const FrameMask& mb = frame_mask(fb);
        // Averages the positions, in frame a's own pixels, of the opaque pixels of a that in frame
        // b (aligned by the two frames' offsets) fall outside, are transparent or have another
        // colour. Two such pixels at (10, 4) and (12, 6) give (11, 5).
        double columns = 0, rows = 0, n = 0;
        for (std::int32_t i = 0; i < ma.height; ++i)
            for (std::int32_t c = 0; c < ma.width; ++c) {
                const std::int32_t colour = ma.at(c, i);
                if (colour < 0) continue;
                const std::int32_t bc = c + fb.x_offset - fa.x_offset, bi = i + fb.y_offset - fa.y_offset;
                const bool outside = bc < 0 || bi < 0 || bc >= mb.width || bi >= mb.height;
                if (!outside && mb.at(bc, bi) == colour) continue;
                columns += c;
                rows += i;
                n += 1;
            }
        // With no differing pixel the result stays empty.
        if (n > 0) result = std::array<float, 2>{static_cast<float>(columns / n), static_cast<float>(rows / n)};
    }
    muzzle_points_.emplace(key, result);
    return result;
}

}  // namespace halvrost
