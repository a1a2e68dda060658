// What the oil leaves on items: the holes of a barrel with their wet streaks, drips and jets, and
// the stains of drops on walls, anchored to the entry that shows the hit point.
#include <algorithm>
#include <cmath>

#include "gamedata/surface8.h"
#include "render/draw_item.h"
#include "render/effects/barrel_leaks.h"
#include "render/effects/barrel_shapes.h"
#include "render/effects/leak_fire.h"
#include "render/effects/leak_hash.h"
#include "render/effects/leak_plane.h"
#include "world/item.h"

namespace halvrost {
namespace {

using leak::floor_int;

// Used as slack on all six faces of an entry's box in holds, so a splash up to 24 units outside
// the box still counts as lying on that entry.
constexpr double splash_reach = 24;  // how far outside an entry's box a splash may still lie on it

// The view pixel of a world point drawn with an entry, placed relative to the entry's hot spot.
leak::ViewPixel on_entry(const DrawItem& e, double px, double py, double pz) {
    // The point's projection minus the projection of the hot spot (x2/2, y2/2, z) is added to the
    // entry's screen position. For a hot spot (10,10,0) and a point (14,10,0) this gives
    // floor(4/2)=2 across and floor(24/4)−floor(20/4)=1 down. The terms are floored separately, so
    // the result can be one pixel off from projecting the difference.
    const double ix = e.x2 / 2.0, iy = e.y2 / 2.0, iz = e.z;
    return {e.screen_x + floor_int((px - py) / 2) - floor_int((ix - iy) / 2),
            e.screen_y + floor_int((px + py) / 4 - pz) - floor_int((ix + iy) / 4 - iz)};
}

// The box runs from min_x2/2 to x2/2, min_y2/2 to y2/2 and z to top_z, each end widened by
// splash_reach.
bool holds(const DrawItem& e, double x, double y, double z) {
    return x >= e.min_x2 / 2.0 - splash_reach && x <= e.x2 / 2.0 + splash_reach && y >= e.min_y2 / 2.0 - splash_reach &&
           y <= e.y2 / 2.0 + splash_reach && z >= e.z - splash_reach && z <= e.top_z + splash_reach;
}

}  // namespace

// Rebuilds the anchors on every call. For each splash on screen, the list is walked from its last
// entry back to its first. The first entry whose rectangle holds the pixel and whose mask is
// opaque there decides; if that entry is not a plain item that holds the point, the splash gets no
// anchor. Anchors are keyed by index into list.
void BarrelLeaks::anchor_splashes(const std::vector<DrawItem>& list) {
    draw_.splash_anchors.clear();
    for (std::size_t i = 0; i < splashes_.size(); ++i) {
        const WallSplash& s = splashes_[i];
        const leak::ViewPixel at = leak::project(s.x, s.y, s.z, draw_.vx, draw_.vy);
        // Splashes that project outside the view stay unanchored.
        if (at.x < 0 || at.y < 0 || at.x >= draw_.width || at.y >= draw_.height) continue;
        for (std::size_t n = list.size(); n-- > 0;) {
            const DrawItem& e = list[n];
            if (at.x < e.left || at.x >= e.right || at.y < e.top || at.y >= e.bottom || !mask_of(e).opaque(at.x, at.y))
                continue;
            // The first entry showing the point decides: the splash lies on it or is hidden by it.
            const bool on_wall = e.item && !e.item->effect && !is_npc_id(e.item->id) && holds(e, s.x, s.y, s.z);
            // Several splashes can gather under one entry index.
            if (on_wall) draw_.splash_anchors[n].push_back(i);
            break;
        }
    }
}

// While the barrel moves, only the cylinder shape is drawn. The first pass draws each flowing
// front hole's streak and then either a drip or a jet. The second pass puts the hole pixels on top
// of those.
void BarrelLeaks::draw_barrel(Surface8& surface, const DrawItem& entry, const Barrel& b) {
    if (b.moving && b.shape != leak::cylinder_barrel) return;
    const std::uint32_t tick = last_tick_;
    const leak::EntryMask mask = mask_of(entry);
    // Streaks and holes go through the entry's mask and stay on the barrel's pixels, while drips,
    // jets and landing spray may fall outside its outline.
    const auto through_mask = [&](std::int32_t x, std::int32_t y, std::size_t table) {
        if (mask.opaque(x, y)) recolour(surface, x, y, table);
    };
    for (const Hole& h : b.holes) {
        if (!h.front || !h.flowing) continue;
        const double bx = b.x + h.offset_x, by = b.y + h.offset_y, hz = b.z + h.height;
        const leak::ViewPixel at = on_entry(entry, bx, by, hz);
        // One streak pixel per unit of hole height; e.g. height 5 recolours rows at.y+1 to at.y+5.
        if (h.height < b.height)
            for (std::int32_t r = 1; r <= static_cast<std::int32_t>(h.height); ++r)
                through_mask(at.x, at.y + r, leak::table::streak);
        const double head = b.oil - h.height;
        if (head <= 0) continue;
        // Head 4 gives a speed of 1.3; a head below about 0.59 gives a speed under 0.5, which only
        // drips.
        const double v = 0.65 * std::sqrt(head);
        if (v < 0.5) {
            // The drip falls f = 0.05·phase² rows and shows only while f is below the hole height,
            // then stays away until the period restarts. A speed of 0.3 gives a period of 16+24=40
            // ticks, and the seed staggers the holes.
            const std::uint32_t period = static_cast<std::uint32_t>((0.5 - v) * 80) + 24;
            const double phase = (tick + h.seed) % period;
            const double f = phase * phase * 0.05;
            if (h.height > f) {
                recolour(surface, at.x, at.y + static_cast<std::int32_t>(f) + 1, leak::table::jet_light);
                recolour(surface, at.x, at.y + static_cast<std::int32_t>(f), leak::table::jet);
            }
            continue;
        }
        const double fall = b.z + h.height - b.floor_level;
        if (fall < 0) continue;
        // The arc drops 0.125·s² below the hole, so it meets the floor at s = √(8·fall); a fall of
        // 8 gives a reach of 8 and a horizontal throw of v·8.
        const double reach = std::sqrt(8 * fall);
        leak::ViewPixel last{INT32_MIN, INT32_MIN};
        for (std::int32_t step = 0; step * 0.2 <= reach; ++step) {
            const double s = step * 0.2;
            const double z = hz - 0.125 * s * s;
            if (z < b.floor_level) break;
            const leak::ViewPixel p = on_entry(entry, bx + v * s * h.dir_x, by + v * s * h.dir_y, z);
            // Skips consecutive repeats so a pixel is not passed through the table twice in a row.
            if (p.x == last.x && p.y == last.y) continue;
            last = p;
            // One band in four is light, and the bands slide outward by 0.4 of s per tick.
            const bool light = (floor_int(1.5 * s - 0.6 * tick) & 3) == 0;
            recolour(surface, p.x, p.y, light ? leak::table::jet_light : leak::table::jet);
            if (v > 1.6 && s < 0.4 * reach) recolour(surface, p.x + 1, p.y, leak::table::jet);
        }
        // Three hashed pixels splash within two pixels either side and up to one row above the
        // landing point. They are re-hashed every third tick.
        const leak::ViewPixel end = on_entry(entry, bx + v * reach * h.dir_x, by + v * reach * h.dir_y, b.floor_level);
        for (std::uint32_t k = 0; k < 3; ++k) {
            const std::uint32_t n = leak_hash(tick / 3, k, h.seed);
            recolour(surface, end.x + static_cast<std::int32_t>(n % 5) - 2, end.y - static_cast<std::int32_t>((n >> 4) & 1),
                     leak::table::jet_light);
        }
    }
    for (const Hole& h : b.holes) {
        if (!h.front) continue;
        const leak::ViewPixel at = on_entry(entry, b.x + h.offset_x, b.y + h.offset_y, b.z + h.height);
        through_mask(at.x, at.y, leak::table::hole);
        through_mask(at.x + 1, at.y, leak::table::hole);
    }
}

// A size that is not above zero, NaN included, draws nothing. Columns around the projected centre
// are scanned from row e.y+n+2 up to e.y−n−2; n=4 gives columns e.x−5 to e.x+5 and 13 rows, which
// matches the 2n+5 profile slots. While u is positive, each column's stained pixels also feed a
// flame column based on the bottom scanned row.
void BarrelLeaks::draw_wall_splash(Surface8& surface, const DrawItem& entry, const WallSplash& s) {
    if (!(s.size > 0)) return;
    const float u = leak::burn_intensity(static_cast<double>(last_tick_) - s.tick, s.life);
    const leak::ViewPixel e = leak::project(s.x, s.y, s.z, draw_.vx, draw_.vy);
    const std::int32_t n = static_cast<std::int32_t>(s.size), m = n + 2;
    std::vector<double> profile(static_cast<std::size_t>(2 * n + 5));
    const leak::EntryMask mask = mask_of(entry);
    for (std::int32_t i = e.x - m / 2 - 2; i <= e.x + m / 2 + 2; ++i) {
        // Slots for masked, off-view or unstained pixels must stay zero.
        std::fill(profile.begin(), profile.end(), 0.0);
        bool any = false;
        for (std::int32_t j = 0; j <= 2 * n + 4; ++j) {
            const std::int32_t r = e.y + m - j;
            if (i < 0 || i >= draw_.width || r < 0 || r >= draw_.height || !mask.opaque(i, r)) continue;
            const float dx = static_cast<float>(i - e.x), rise = static_cast<float>(m - j);
            // c and v are skewed by half a row per column and mirrored unless axis is 1, so the
            // ellipse leans one way or the other; v also subtracts the rise.
            const float c = s.axis == 1 ? 2 * dx : -2 * dx;
            const float v = (s.axis == 1 ? dx / 2 : -dx / 2) - rise;
            const float noise = leak_noise(c / 4 + 7.3f, v / 4, s.hash);
            // v's radius is 0.8 of c's. The noise moves the limit d, which makes the rim ragged.
            const float q = (v / (0.8f * s.size)) * (v / (0.8f * s.size)) + (c / s.size) * (c / s.size);
            const float d = (0.55f * noise + 0.6f) * (0.55f * noise + 0.6f);
            if (q > d) continue;
            const float ratio = q / d;
            recolour(surface, i, r, ratio < 0.35f ? leak::table::splash_centre : ratio < 0.75f ? leak::table::burnt_dark
                                                                                              : leak::table::burnt);
            if (u > 0) {
                // Strength goes from 0.9·u at the centre to 0.5·u at the rim.
                profile[static_cast<std::size_t>(j)] = (0.9 - 0.4 * ratio) * u;
                any = true;
            }
        }
        if (any) draw_flame_column(surface, i, e.y + m, profile, 28.0 * u, s.hash);
    }
}

}  // namespace halvrost
