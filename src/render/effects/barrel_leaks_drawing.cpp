// The barrel leaks' oil drawn into the 8-bit view while the display list is painted: puddles on
// the items they lie on, the floor stamps the reflections read, and the glow pixels of burning oil.
#include <algorithm>
#include <cmath>

#include "gamedata/shape.h"
#include "gamedata/surface8.h"
#include "render/draw_item.h"
#include "render/effects/barrel_leaks.h"
#include "render/effects/barrel_shapes.h"
#include "render/effects/leak_fire.h"
#include "render/effects/leak_hash.h"
#include "render/effects/leak_plane.h"
#include "render/effects/leak_puddle.h"
#include "world/item.h"

namespace halvrost {
namespace {

constexpr std::uint32_t raster_delay = 8;  // ticks a changed puddle waits before it is rasterised again
constexpr std::int32_t rect_headroom = 120;  // rows above the oil kept for jets and reflections
constexpr double level_reach = 2;  // how far an item's top may lie from a puddle's level, and its footprint from the oil

using leak::floor_int;
using leak::plane_point;
using leak::PlanePoint;

// Before a puddle's first rasterisation its field is empty, so the bounds come from its nodes.
leak::Bounds draw_bounds(const leak::Puddle& p) { return p.field.empty() ? leak::node_bounds(p) : p.bounds; }

// Entries with this flag never get oil drawn on them or floor stamps.
constexpr std::uint32_t translucent = 0x800;  // shape flag

bool is_effect_or_npc(const Item* item) { return item && (item->effect || is_npc_id(item->id)); }

}  // namespace

// Masks are cached by the frame's address and built once, marking 1 wherever pixel_at is
// non-negative.
const std::vector<std::uint8_t>& BarrelLeaks::frame_mask(const ShapeFrame& frame) {
    auto [it, fresh] = draw_.masks.try_emplace(&frame);
    if (fresh) {
        it->second.resize(static_cast<std::size_t>(std::max(frame.width, 0)) *
                          static_cast<std::size_t>(std::max(frame.height, 0)));
        for (std::int32_t y = 0; y < frame.height; ++y)
            for (std::int32_t x = 0; x < frame.width; ++x)
                it->second[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                           static_cast<std::size_t>(x)] = frame.pixel_at(x, y) >= 0 ? 1 : 0;
    }
    return it->second;
}

// An entry without a frame yields an empty mask. The mask's pointer refers into the masks cache.
leak::EntryMask BarrelLeaks::mask_of(const DrawItem& entry) {
    if (!entry.frame) return {};
    const ShapeFrame& f = *entry.frame;
    return {.mask = frame_mask(f).data(), .width = f.width, .height = f.height, .left = entry.left, .top = entry.top,
            .right = entry.right, .flipped = entry.flipped};
}

// Must run each frame before draw_item. Bumping draw_.frame makes every older stamp stale without
// clearing the buffers, which are reallocated only when the view size changes. The draw tables are
// rebuilt only when the palette differs outside its cycling entries.
void BarrelLeaks::prepare_frame(const World& world, const Palette& palette, const std::vector<DrawItem>& list,
                                std::int32_t vx, std::int32_t vy, std::int32_t width, std::int32_t height) {
    check_map(world);
    draw_.vx = vx;
    draw_.vy = vy;
    draw_.width = std::max(width, 0);
    draw_.height = std::max(height, 0);
    draw_.glow.clear();
    ++draw_.frame;

    const std::size_t n = static_cast<std::size_t>(draw_.width) * static_cast<std::size_t>(draw_.height);
    if (n != draw_.floor_stamp.size()) {
        draw_.floor_stamp.assign(n, 0);
        draw_.liquid_stamp.assign(n, 0);
        draw_.floor_value.assign(n, 0);
        draw_.liquid_value.assign(n, 0);
        draw_.flames.assign(n, {});
    }
    if (!draw_.tables_built || !same_outside_cycling(palette, draw_.table_palette)) {
        draw_.tables = leak::build_draw_tables(palette);
        draw_.table_palette = palette;
        draw_.tables_built = true;
        ++draw_.table_builds;
    }
    for (Puddle& p : puddles_) {
        // Puddles without a field are rasterised at once, while changed ones wait at least 8 ticks
        // since their last rasterisation.
        if (p.field.empty() || (p.dirty && last_tick_ - p.raster_tick >= raster_delay))
            leak::rasterise(world, p, last_tick_);
    }
    anchor_splashes(list);
    lay_out_puddle_rects();
    anchor_flames(list);
}

// Rects use the view projection: column (x−y)/2, row (x+y)/4 − level. For x 100..140, y 60..80,
// level 8 and origin 0, columns run 10..41 and rows run from −88, clamped to 0, to 48. stamp_floor
// only stamps inside these rects.
void BarrelLeaks::lay_out_puddle_rects() {
    draw_.rects.clear();
    for (const Puddle& p : puddles_) {
        const leak::Bounds b = draw_bounds(p);
        if (p.burnt_out || b.empty()) continue;
        const leak::PuddleRect r{
            .left = std::max(0, floor_int((b.x_min - b.y_max) / 2) - draw_.vx),
            .top = std::max(0, floor_int((b.x_min + b.y_min) / 4 - p.level) - draw_.vy - rect_headroom),
            .right = std::min(draw_.width, floor_int((b.x_max - b.y_min) / 2) - draw_.vx + 1),
            .bottom = std::min(draw_.height, floor_int((b.x_max + b.y_max) / 4 - p.level) - draw_.vy + 1),
        };
        if (r.left < r.right && r.top < r.bottom) draw_.rects.push_back(r);
    }
}

void BarrelLeaks::draw_item(Surface8& surface, const DrawItem& entry, std::size_t index) {
    // A surface of another size than the prepared view would misplace every layer entry.
    if (!draw_.tables_built || surface.width != draw_.width || surface.height != draw_.height) return;
    const Item* item = entry.item;
    // Barrels get their own leak drawing plus fire, and NPCs get fire only. Other opaque,
    // non-translucent items get each puddle whose level lies within 2 of their top.
    if (item && (leak::is_barrel(item->shape) || is_npc_id(item->id))) {
        if (leak::is_barrel(item->shape))
            for (const Barrel& b : barrels_)
                if (b.id == item->id && b.shape == item->shape) draw_barrel(surface, entry, b);
        draw_item_fire(surface, entry);
    } else if (!is_effect_or_npc(item) && (entry.shape_flags & translucent) == 0) {
        bool any = false;
        for (const Puddle& p : puddles_) {
            if (std::abs(p.level - entry.top_z) > level_reach) continue;
            draw_puddle(surface, entry, p);
            any = true;
        }
        // Stamping after the puddles records the pixels as recoloured by the oil.
        if (any) stamp_floor(surface, entry);
    }
    // Splashes and flame tiles anchored to this display-list index are drawn over the item.
    if (const auto it = draw_.splash_anchors.find(index); it != draw_.splash_anchors.end())
        for (const std::size_t s : it->second)
            if (s < splashes_.size()) draw_wall_splash(surface, entry, splashes_[s]);
    if (const auto it = draw_.flame_anchors.find(index); it != draw_.flame_anchors.end())
        for (const leak::FlameTile& t : it->second)
            if (t.puddle < puddles_.size()) draw_flame_tile(surface, puddles_[t.puddle], t.tile);
}

// The entry's world footprint is stored doubled, hence the halving. The overlap with the puddle
// bounds becomes a screen box with 1 to 2 pixels of margin, and each pixel is projected back onto
// the puddle's plane.
void BarrelLeaks::draw_puddle(Surface8& surface, const DrawItem& entry, const Puddle& p) {
    const leak::Bounds b = draw_bounds(p);
    const double x0 = entry.min_x2 / 2.0, x1 = entry.x2 / 2.0, y0 = entry.min_y2 / 2.0, y1 = entry.y2 / 2.0;
    if (b.empty() || b.x_max < x0 || b.x_min > x1 || b.y_max < y0 || b.y_min > y1) return;
    const std::int32_t vx = draw_.vx, vy = draw_.vy, level = p.level;
    const double lx = std::max(b.x_min, x0), hx = std::min(b.x_max, x1);
    const double ly = std::max(b.y_min, y0), hy = std::min(b.y_max, y1);
    const std::int32_t c0 = std::max({entry.left, floor_int((lx - hy) / 2) - vx - 1, 0});
    const std::int32_t c1 = std::min({entry.right, floor_int((hx - ly) / 2) - vx + 2, draw_.width});
    const std::int32_t r0 = std::max({entry.top, floor_int((lx + ly) / 4 - level) - vy - 1, 0});
    const std::int32_t r1 = std::min({entry.bottom, floor_int((hx + hy) / 4 - level) - vy + 2, draw_.height});
    const std::uint32_t tick = last_tick_;
    const leak::EntryMask mask = mask_of(entry);
    for (std::int32_t r = r0; r < r1; ++r)
        for (std::int32_t c = c0; c < c1; ++c) {
            const PlanePoint w = plane_point(c, r, vx, vy, level);
            // Pixels whose plane point leaves the footprint by more than 2 units belong to another
            // surface.
            if (w.x < x0 - level_reach || w.x > x1 + level_reach || w.y < y0 - level_reach || w.y > y1 + level_reach)
                continue;
            if (!mask.opaque(c, r)) continue;
            const double j = leak::sample(p, w.x, w.y);
            // Field values below 1 are dry. Values from 1 to 3 map to a depth from 0 to 1.
            if (j < 1) continue;
            const double depth = std::clamp((j - 1) / 2, 0.0, 1.0);
            const std::size_t at = pixel_index(c, r);
            std::uint8_t& pixel = surface.pixels[at];
            const auto burnt_table = [&](double add, double above) {
                const float noise = leak_noise(static_cast<float>(w.x / 4), static_cast<float>(w.y / 4), p.seed ^ 7u);
                return leak::table::burnt + (noise + add > above ? 1 : 0);
            };
            // Burnt-out oil takes one of two burnt tables, chosen by fixed noise that deeper oil
            // tips over more easily.
            if (p.burnt_out) {
                pixel = draw_.tables[burnt_table(0.4 * depth, 0.75)][pixel];
                continue;
            }
            const double front = p.burning ? leak::fire_front(p, w.x, w.y, tick) : 0;
            if (front <= 0) {
                const float t = static_cast<float>(tick);
                // Glints move with the tick along x and show only where the depth is above 0.2.
                const bool glint =
                    depth > 0.2 && leak_noise(0.004f * t + static_cast<float>(w.x) / 16.0f,
                                              static_cast<float>(w.y) / 9.0f, p.seed ^ 1u) > 0.84f;
                const std::size_t table = glint            ? leak::table::glint
                                          : depth < 0.08   ? leak::table::shallow_oil
                                          : depth > 0.6    ? leak::table::deep_oil
                                                           : leak::table::oil;
                pixel = draw_.tables[table][pixel];
                // Only visible, non-glinting oil is stamped as liquid for this frame.
                if (depth >= 0.08 && !glint) {
                    draw_.liquid_stamp[at] = draw_.frame;
                    draw_.liquid_value[at] = pixel;
                }
            } else if (leak::flame_strength(p, w.x, w.y, tick, front) > 0) {
                pixel = draw_.tables[leak::table::burning][pixel];
                draw_.glow.push_back({static_cast<std::uint32_t>(at), pixel});
            } else {
                pixel = draw_.tables[burnt_table(0, 0.6)][pixel];
            }
        }
}

// Out-of-view coordinates are ignored.
void BarrelLeaks::recolour(Surface8& surface, std::int32_t x, std::int32_t y, std::size_t table) {
    if (x < 0 || y < 0 || x >= draw_.width || y >= draw_.height) return;
    std::uint8_t& pixel = surface.pixels[pixel_index(x, y)];
    pixel = draw_.tables[table][pixel];
}

// Marks each opaque pixel of the entry that lies inside any puddle rect with this frame's number
// and its current value. Rects can overlap, so a pixel may be written more than once.
void BarrelLeaks::stamp_floor(const Surface8& surface, const DrawItem& entry) {
    const leak::EntryMask mask = mask_of(entry);
    for (const leak::PuddleRect& rect : draw_.rects) {
        const std::int32_t c0 = std::max(rect.left, entry.left), c1 = std::min(rect.right, entry.right);
        const std::int32_t r0 = std::max(rect.top, entry.top), r1 = std::min(rect.bottom, entry.bottom);
        for (std::int32_t r = r0; r < r1; ++r)
            for (std::int32_t c = c0; c < c1; ++c) {
                if (!mask.opaque(c, r)) continue;
                const std::size_t at = pixel_index(c, r);
                draw_.floor_stamp[at] = draw_.frame;
                draw_.floor_value[at] = surface.pixels[at];
            }
    }
}

}  // namespace halvrost
