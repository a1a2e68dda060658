// Fire drawn as columns of recoloured pixels: burning puddle tiles slotted into the painter's
// order, burning NPCs and heating barrels. The flame buffer keeps the strongest flame per pixel
// and caches the flame noise once per pixel, frame and seed.
#include <algorithm>
#include <cmath>

#include "gamedata/surface8.h"
#include "render/depth_order.h"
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

// Maps world x, y, z to the screen as ((x − y) / 2, (x + y) / 4 − z), less the view offset.
// anchor_flames files each burn rectangle of a burning puddle under the draw-list item it must
// follow, or among the loose flames. draw_flame_tile turns floor heat into per-column profiles,
// which draw_flame_column carries upward, fading by 1/decay per row. NPC contacts and heating
// barrels get flames over their opaque pixels through draw_item_flames. Colours come from palette
// tables indexed by the pixel underneath.
constexpr std::int32_t tile_size = 32;                    // world units of a burn tile
constexpr std::int32_t flame_headroom = 66;               // rows above a tile its flames may rise
constexpr std::uint16_t fireproof_npc_shapes[] = {1398, 1423};  // burn without showing flames

// The flame table for a strength, from near-white to smoky brown.
std::size_t flame_table(double r) {
    // The first limit that r exceeds picks the table: r = 0.5 gives flame_core + 3, and r ≤ 0.2
    // gives smoke.
    constexpr double limits[] = {1, 0.8, 0.62, 0.46, 0.32, 0.2};
    for (std::size_t i = 0; i < std::size(limits); ++i)
        if (r > limits[i]) return leak::table::flame_core + i;
    return leak::table::smoke;
}

}  // namespace

void BarrelLeaks::anchor_flames(const std::vector<DrawItem>& list) {
    draw_.flame_anchors.clear();
    draw_.loose_flames.clear();
    const std::int32_t vx = draw_.vx, vy = draw_.vy;
    for (std::size_t i = 0; i < puddles_.size(); ++i) {
        const Puddle& p = puddles_[i];
        if (!p.burning) continue;
        for (std::size_t k = 0; k < p.burn.rects.size(); ++k) {
            const leak::BurnGrid::Rect& r = p.burn.rects[k];
            const auto doubled = [](double v) { return 2 * static_cast<std::int32_t>(v); };
            const DrawItem tile{
                .x2 = doubled(r.x_max), .y2 = doubled(r.y_max), .z = p.level,
                .min_x2 = doubled(r.x_min), .min_y2 = doubled(r.y_min), .top_z = p.level + 40,
                .left = floor_int((r.x_min - r.y_max) / 2) - vx - 2,
                .top = floor_int((r.x_min + r.y_min) / 4 - p.level) - vy - flame_headroom,
                .right = floor_int((r.x_max - r.y_min) / 2) - vx + 2,
                .bottom = floor_int((r.x_max + r.y_max) / 4 - p.level) - vy + 2,
            };
            if (tile.right < 0 || tile.bottom < 0 || tile.left > draw_.width || tile.top > draw_.height) continue;
            const leak::FlameTile ref{i, k};
            std::size_t n = list.size();
            // Walks back to the last draw item that both overlaps the tile on screen and lies
            // behind it. The tile is filed under that item's index; if there is none, it joins the
            // loose flames.
            while (n > 0 && !(screen_boxes_overlap(list[n - 1], tile) &&
                              compare_depth(list[n - 1], tile) == depth::a_behind))
                --n;
            if (n > 0)
                draw_.flame_anchors[n - 1].push_back(ref);
            else
                draw_.loose_flames.push_back(ref);
        }
    }
}

void BarrelLeaks::draw_loose_flames(Surface8& surface) {
    if (!draw_.tables_built || surface.width != draw_.width || surface.height != draw_.height) return;
    // The effect may have been cleared since the anchors were laid out.
    for (const leak::FlameTile& t : draw_.loose_flames)
        if (t.puddle < puddles_.size()) draw_flame_tile(surface, puddles_[t.puddle], t.tile);
}

void BarrelLeaks::draw_flame_tile(Surface8& surface, const Puddle& p, std::size_t tile) {
    const std::uint32_t tick = last_tick_;
    // Unlit puddles give zero intensity and draw nothing, which also covers anchors laid out
    // before the puddle burnt out.
    const float a = p.burning ? leak::burn_intensity(static_cast<double>(tick) - p.burn_start, p.burn_length) : 0.0f;
    if (a <= 0 || tile >= p.burn.tiles.size()) return;
    // The tile's world position comes from its grid column and row at 4 units per cell. The tile
    // spans 32 units on each axis.
    const double cx = p.burn.frame.x + 4.0 * p.burn.tiles[tile].col, cy = p.burn.frame.y + 4.0 * p.burn.tiles[tile].row;
    // top is the screen row of the far corner; base is the row of the near corner, 64 units of x +
    // y further on.
    const std::int32_t top = floor_int((cx + cy) / 4 - p.level) - draw_.vy;
    const std::int32_t base = floor_int((cx + cy + 2 * tile_size) / 4 - p.level) - draw_.vy;
    const std::int32_t c0 = std::max(0, floor_int((cx - cy - tile_size) / 2) - draw_.vx);
    const std::int32_t c1 = std::min(draw_.width - 1, floor_int((cx + tile_size - cy) / 2) - draw_.vx);
    // profile[j] holds the floor heat j rows above base.
    std::vector<double> profile(static_cast<std::size_t>(std::max(base - top + 1, 0)));
    for (std::int32_t i = c0; i <= c1; ++i) {
        bool any = false;
        for (std::size_t j = 0; j < profile.size(); ++j) {
            const leak::PlanePoint w =
                leak::plane_point(i, base - static_cast<std::int32_t>(j), draw_.vx, draw_.vy, p.level);
            // Only floor points inside this tile count, so the overlapping pass of a neighbouring
            // tile does not add the same heat again.
            const bool inside = w.x >= cx && w.x < cx + tile_size && w.y >= cy && w.y < cy + tile_size;
            profile[j] = inside ? leak::heat_at(p, w.x, w.y, tick) : 0;
            any = any || profile[j] > 0;
        }
        if (!any) continue;
        const float t = static_cast<float>(tick);
        const float n = leak_noise(static_cast<float>(i + draw_.vx) / 9.0f + 0.012f * t, 0.006f * t, p.seed);
        // Fuel 1, intensity 1 and noise 0.5 give a decay of 64 × 0.9 = 57.6, so full heat fades
        // over about 58 rows.
        draw_flame_column(surface, i, base, profile, p.fuel_factor * 64.0 * a * (0.9 * n + 0.45), p.seed);
    }
}

void BarrelLeaks::draw_flame_column(Surface8& surface, std::int32_t col, std::int32_t base,
                                    const std::vector<double>& profile, double decay, std::uint32_t seed) {
    // Decays under 2 would fade a strength-1 flame within two rows, so those columns are skipped.
    if (col < 0 || col >= draw_.width || decay < 2) return;
    const float f = static_cast<float>(last_tick_);
    double s = 0;
    for (std::size_t i = 0;; ++i) {
        const bool in_profile = i < profile.size();
        // The flame climbs, losing 1/decay per row, and hotter floor lifts it again. Past the
        // profile it runs on until it dies out.
        s = std::max(s - 1 / decay, in_profile ? profile[i] : 0.0);
        if (s <= 0) {
            if (!in_profile) return;
            continue;
        }
        const std::int32_t row = base - static_cast<std::int32_t>(i);
        // Rows fall as the column climbs, so passing row 0 ends it; rows below the surface are
        // skipped.
        if (row < 0) return;
        if (row >= draw_.height) continue;
        const std::size_t at = pixel_index(col, row);
        leak::FlamePixel& e = draw_.flames[at];
        // A pixel counts as drawn this frame only while the surface still holds the value written,
        // so anything painted over it resets the buffer.
        const bool drawn = e.flame_stamp == draw_.frame && surface.pixels[at] == e.value;
        // The noise below is scaled by 1.45 and raised by 0.02. A stored flame already at 1.47 × s
        // is skipped before any noise work.
        if (drawn && e.strength >= 1.47 * s) continue;
        if (e.noise_stamp != draw_.frame || e.noise_seed != seed) {
            const float x = static_cast<float>(col + draw_.vx), y = static_cast<float>(row + draw_.vy);
            const float u = leak_noise((1.3f * std::sin(0.19f * y + 0.08f * f + 0.05f * x) + x) / 3.2f,
                                       (1.9f * f + y) / 11.0f, seed);
            const float w = leak_noise(x / 1.7f, (3.1f * f + y) / 5.0f, seed + 101);
            e.noise = (0.6f * u + 0.4f * w) * 1.45f + 0.02f;
            e.noise_stamp = draw_.frame;
            e.noise_seed = seed;
            ++draw_.noise_computed;
        } else {
            ++draw_.noise_reused;
        }
        // Held as stored, so that an equal flame drawn again never counts as stronger.
        const float r = static_cast<float>(s * e.noise);
        // Results under 0.1 are dropped, and a drawn pixel is replaced only by a stronger flame.
        if (r < 0.1 || (drawn && r <= e.strength)) continue;
        flame_pixel(surface, col, row, flame_table(r), r > 0.32);
        e.flame_stamp = draw_.frame;
        e.strength = r;
        e.value = surface.pixels[at];
    }
}

void BarrelLeaks::flame_pixel(Surface8& surface, std::int32_t x, std::int32_t y, std::size_t table, bool bright) {
    if (x < 0 || y < 0 || x >= draw_.width || y >= draw_.height) return;
    const std::size_t at = pixel_index(x, y);
    std::uint8_t& pixel = surface.pixels[at];
    // Recolours through the table, indexed by the 8-bit pixel already there; bright pixels are
    // also recorded with their index and new value.
    pixel = draw_.tables[table][pixel];
    if (bright) draw_.glow.push_back({static_cast<std::uint32_t>(at), pixel});
}

void BarrelLeaks::draw_item_flames(Surface8& surface, const DrawItem& entry, double strength, double decay,
                                   double coverage, std::uint32_t seed) {
    const std::int32_t rows = entry.bottom - entry.top;
    if (rows <= 0) return;
    const float t = static_cast<float>(last_tick_);
    std::vector<double> profile(static_cast<std::size_t>(rows));
    const leak::EntryMask mask = mask_of(entry);
    for (std::int32_t i = std::max(entry.left, 0); i < std::min(draw_.width, entry.right); ++i) {
        std::fill(profile.begin(), profile.end(), 0.0);
        bool any = false;
        // Only the bottom coverage share of the rows gets heat, and only on opaque pixels where
        // the noise reaches 0.45, which makes the flames patchy.
        for (std::int32_t j = 0; j <= rows * coverage && j < rows; ++j) {
            const std::int32_t row = entry.bottom - 1 - j;
            if (!mask.opaque(i, row)) continue;
            const float n = leak_noise(static_cast<float>(i + draw_.vx) / 3.0f,
                                       (static_cast<float>(draw_.vy + row) + 1.2f * t) / 4.0f, seed);
            if (n < 0.45f) continue;
            // The lower 60% of the rows burn at 0.85 of the strength, and the rest at 0.6.
            profile[static_cast<std::size_t>(j)] = (j < 0.6 * rows ? 0.85 : 0.6) * strength;
            any = true;
        }
        if (any) draw_flame_column(surface, i, entry.bottom - 1, profile, decay, seed);
    }
}

void BarrelLeaks::draw_item_fire(Surface8& surface, const DrawItem& entry) {
    const Item& item = *entry.item;
    if (leak::is_barrel(item.shape)) {
        for (const HeatingBarrel& h : heating_) {
            if (h.id != item.id || h.shape != item.shape || h.threshold <= 0) continue;
            // The same fade-in as the glow light: no flames below a third of the threshold.
            const double f = std::clamp((h.heat / h.threshold - 0.33) / 0.67, 0.0, 1.0);
            if (f <= 0) continue;
            // f = 1 gives strength 1, decay 24 and full coverage; f = 0.5 gives 0.65, decay 15 and
            // the bottom 65% of the rows.
            const double strength = 0.7 * f + 0.3;
            draw_item_flames(surface, entry, strength, 18 * f + 6, strength,
                             fmix32((item.id ^ 0xAEDEA579u) + 0x9E3779B9u));
        }
        return;
    }
    // These NPC shapes still get contacts from the fire code but draw no flames.
    if (std::find(std::begin(fireproof_npc_shapes), std::end(fireproof_npc_shapes), item.shape) !=
        std::end(fireproof_npc_shapes))
        return;
    for (const Contact& c : contacts_) {
        if (c.id != item.id) continue;
        // Flames stay full until 40 ticks remain and then shrink: 20 ticks left gives 0.5, so k =
        // 0.675 and the decay is 10.8.
        const double left = c.end_tick > last_tick_ ? std::min(1.5 * (c.end_tick - last_tick_) / 60, 1.0) : 0.0;
        const double k = left * 0.65 + 0.35;
        draw_item_flames(surface, entry, k, 16 * k, 1, fmix32(item.id + 0x9E3779B9u));
    }
}

}  // namespace halvrost
