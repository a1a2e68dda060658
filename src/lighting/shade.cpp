// Lighting the captured view on the processor: the frame's lights, boxes and puffs, the surface
// point of every pixel, and the picture lit tile by tile on the pool.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "lighting/pixel_shading.h"
#include "lighting/vec3_math.h"
#include "lighting/world_lighting.h"
#include "world/item.h"

namespace halvrost {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since start on the steady clock, as a fractional double, for the stats timings.
double elapsed_ms(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A screen circle: the absolute screen point of a lighting-space point and a radius.
std::array<float, 3> screen_circle(float x, float y, float z, float radius) {
    // Projects a lighting-space point to absolute screen units: x - y moves it right by a quarter,
    // x + y moves it down by an eighth, and z lifts it by z / lighting_k. For example (8, 0, 0)
    // lands at (2, 1); the radius passes through unchanged.
    return {(x - y) / 4.0f, (x + y) / 8.0f - z / static_cast<float>(lighting_k), radius};
}

// An axis-aligned rectangle in absolute screen units; as built by fill_tile_lists, right and
// bottom are the edges just past the last column and row.
struct ScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// True when the circle's centre lies nearer than its radius to the rectangle; clamping finds the
// rectangle's nearest point, so a centre inside counts as distance 0, and a zero radius never
// meets.
bool circle_meets(const std::array<float, 3>& c, const ScreenRect& r) {
    const float dx = c[0] - std::clamp(c[0], r.left, r.right);
    const float dy = c[1] - std::clamp(c[1], r.top, r.bottom);
    return std::sqrt(dx * dx + dy * dy) < c[2];
}

// Euclidean distance from p to the axis-aligned box of b, 0 inside it; for p = (5, 0, 0) and a box
// from (0, 0, 0) to (3, 1, 1) only x lies outside, giving 2.
float distance_to_bounds(const Vec3& p, const TileBounds& b) {
    float d2 = 0;
    for (std::size_t a = 0; a < 3; ++a) {
        const float d = p[a] - std::clamp(p[a], b.low[a], b.high[a]);
        d2 += d * d;
    }
    return std::sqrt(d2);
}

// The packed colour of a unit normal, for the normals view.
std::uint32_t normal_colour(const Vec3& n) {
    // Opaque alpha in the top byte; the normal's x, y and z go to the red, green and blue bytes,
    // each mapped from -1..1 to 0..255 and truncated, so (0, 0, 1) gives 127, 127, 255.
    std::uint32_t pixel = 0xFF000000u;
    for (std::size_t a = 0; a < 3; ++a) {
        const float raw = n[a] * 0.5f + 0.5f;
        const float v = !(raw > 0.0f) ? 0.0f : std::min(raw, 1.0f);  // NaN reads as 0
        pixel |= static_cast<std::uint32_t>(v * 255.0f) << (16 - 8 * a);
    }
    return pixel;
}

// Pixels are lit in blocks of this size within a tile, each with the tile's lists narrowed to it;
// a row of a block is lit at once, a pixel in each lane.
constexpr std::int32_t lighting_block_size = pixel_lanes;

// The tile's lights and boxes narrowed to a block of its pixels with these item-point bounds. The
// light and box tests only drop what cannot reach or shadow any point within the bounds, so the
// block's pixels come out as with the tile's lists, testing fewer boxes.
void narrow_to_block(const TileLists& tile, const std::vector<LightSource>& lights,
                     const std::vector<ShadowBox>& boxes, const TileBounds& bounds, TileLists& block) {
    // The block lists are reused between calls, so they are cleared first. For each kept light,
    // box_ends records the running end of block.boxes, so light j's boxes run from the previous
    // end to box_ends[j], laid out as in the tile lists.
    block.clear();
    for (std::size_t j = 0; j < tile.lights.size(); ++j) {
        const LightSource& light = lights[tile.lights[j]];
        // A light whose radius does not reach past the nearest point of the bounds lights no pixel
        // of the block; a distance exactly equal to the radius also drops it.
        if (!(distance_to_bounds({light.x, light.y, light.z}, bounds) < light.radius)) continue;
        block.lights.push_back(tile.lights[j]);
        for (const std::uint32_t b : tile.boxes_of(j))
            if (box_may_shadow_tile(boxes[b], light, bounds)) block.boxes.push_back(b);
        block.box_ends.push_back(static_cast<std::uint32_t>(block.boxes.size()));
    }
}

}  // namespace

// Returns false only when the view is empty or the frame's size differs from it; otherwise it
// lights the whole frame into out. The gathering runs in order: quality settings, palette tables,
// the extra lights moved into frame_lights_ and passed to frame_lights, default light areas,
// visibility filtering, shadow boxes and, with volumetric smoke on, puffs.
bool WorldLighting::shade(const World& world, const Surface8& frame, const Palette& palette,
                          const LightingOptions& options, std::vector<LightSource> extra_lights, std::uint32_t* out) {
    if (view_.width <= 0 || frame.width != view_.width || frame.height != view_.height) return false;
    const Clock::time_point gather_start = Clock::now();
    quality_ = lighting_quality_params(options.quality);
    palette_.rebuild(palette);
    frame_lights_ = std::move(extra_lights);
    frame_lights(world, options, frame_lights_);
    // Lights with no area of their own, both halves at 0 or below, get the quality's default area;
    // a light with either half positive keeps its own.
    if (quality_.default_area_half_size > 0) {
        for (LightSource& light : frame_lights_) {
            if (light.area_half_x > 0 || light.area_half_y > 0) continue;
            light.area_half_x = light.area_half_y = quality_.default_area_half_size;
        }
    }
    keep_visible_lights(frame_lights_);
    build_boxes(world);
    if (options.volumetric_smoke != 0)
        build_puffs();
    else
        puffs_.clear();
    stats_.gather_ms = elapsed_ms(gather_start);
    // Timings of the path not taken stay at 0, so each frame's stats show only the path that ran.
    stats_.packing_ms = stats_.processor_ms = stats_.send_ms = stats_.shade_ms = stats_.read_ms = 0;
    stats_.most_lights_in_tile = 0;
    // The graphics back end is tried only when there is one and the normals view is off; if
    // shade_gpu refuses or fails, the frame is lit on the processor instead.
    bool graphics = gpu_ != nullptr && options.normals_view == 0 && shade_gpu(frame, options, out);
    if (!graphics) {
        const Clock::time_point start = Clock::now();
        const auto pixels = static_cast<std::size_t>(view_.width) * static_cast<std::size_t>(view_.height);
        // One surface point and normal per view pixel, written by find_surfaces for each tile
        // before that tile reads them.
        pixel_points_.resize(pixels);
        pixel_normals_.resize(pixels);
        // The puff and halo screen circles must exist before the tiles run, since fill_tile_lists
        // tests them.
        build_screen_circles();
        // Ceiling division, so a partly covered tile at the right or bottom edge is still lit.
        tiles_across_ = (view_.width + lighting_tile_size - 1) / lighting_tile_size;
        const std::int32_t tiles_down = (view_.height + lighting_tile_size - 1) / lighting_tile_size;
        tiles_.resize(static_cast<std::size_t>(tiles_across_) * static_cast<std::size_t>(tiles_down));
        // Each task lights one tile and writes only that tile's pixels of out, its own entry of
        // tiles_ and its own pixel points and normals.
        pool_->run(tiles_.size(), [&](std::uint64_t tile) { shade_tile(tile, frame, options, out); });
        stats_.processor_ms = elapsed_ms(start);
    }
    stats_.graphics_used = graphics;
    stats_.light_count = frame_lights_.size();
    stats_.box_count = boxes_.size();
    stats_.puff_count = puffs_.size();
    return true;
}

// The query for view pixel (x, y) on entry i: sx and sy are the pixel centre in absolute screen
// units, row counts from the entry's top, and column counts from its left edge, or back from its
// right edge when flipped; with left 10 and right 20, x = 10 gives column 0, or 9 flipped.
SurfaceQuery WorldLighting::surface_query(std::size_t i, std::int32_t x, std::int32_t y, bool bump) const {
    const DrawItem& entry = view_.draw_list[i];
    return {.sx = view_.view_x + x + 0.5,
            .sy = view_.view_y + y + 0.5,
            .billboard = view_.billboard[i] != 0,
            .lying = view_.lying[i] != 0,
            .column = entry.flipped ? entry.right - 1 - x : x - entry.left,
            .row = y - entry.top,
            .bump = bump};
}

SurfacePoint WorldLighting::surface_at(std::size_t i, std::int32_t x, std::int32_t y, bool bump) const {
    // The masks of drawn entries were built by capture, so this reads no cache and may run on the pool.
    return surface_s(view_.draw_list[i], *entry_masks_[i], palette_.luminance.data(), surface_query(i, x, y, bump));
}

// Each row is walked in runs of neighbouring pixels showing the same draw-list entry, so
// surface_run fills a whole run's points and normals in one call; a run is at least one pixel
// long, and runs with no item (negative index) are skipped, leaving their points and normals
// untouched.
void WorldLighting::find_surfaces(const PixelRect& pixels, bool bump) {
    for (std::int32_t y = pixels.y0; y < pixels.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(view_.width);
        std::int32_t x = pixels.x0;
        while (x < pixels.x1) {
            const std::int32_t i = view_.pixel_item[row + static_cast<std::size_t>(x)];
            std::int32_t end = x + 1;
            while (end < pixels.x1 && view_.pixel_item[row + static_cast<std::size_t>(end)] == i) ++end;
            if (i >= 0) {
                const auto entry = static_cast<std::size_t>(i);
                const std::size_t at = row + static_cast<std::size_t>(x);
                surface_run(view_.draw_list[entry], *entry_masks_[entry], palette_.luminance.data(),
                            surface_query(entry, x, y, bump), end - x, &pixel_points_[at], &pixel_normals_[at]);
            }
            x = end;
        }
    }
}

// For each puff, builds its screen circle and the list of lights whose sphere overlaps its sphere;
// for each light, the screen circle of its halo.
void WorldLighting::build_screen_circles() {
    constexpr float screen_scale = 0.35355f;
    puff_circles_.resize(puffs_.size());
    puff_lights_.resize(puffs_.size());
    for (std::size_t p = 0; p < puffs_.size(); ++p) {
        const SmokePuff& puff = puffs_[p];
        puff_circles_[p] = screen_circle(puff.x, puff.y, puff.z, screen_scale * puff.radius);
        std::vector<std::uint32_t>& reach = puff_lights_[p];
        reach.clear();
        for (std::size_t l = 0; l < frame_lights_.size(); ++l) {
            const LightSource& light = frame_lights_[l];
            const Vec3 d = Vec3{light.x, light.y, light.z} - Vec3{puff.x, puff.y, puff.z};
            // A light is listed for a puff when the distance between their centres is below the
            // sum of their radii; exactly touching does not count.
            if (light.radius + puff.radius > std::sqrt(dot(d, d))) reach.push_back(static_cast<std::uint32_t>(l));
        }
    }
    halo_circles_.resize(frame_lights_.size());
    for (std::size_t l = 0; l < frame_lights_.size(); ++l) {
        const LightSource& light = frame_lights_[l];
        // A halo's circle spans three halo radii scaled to the screen; a light with no halo gets
        // radius 0, which circle_meets never matches.
        const float radius = light.halo_radius > 0 ? 3.0f * light.halo_radius * screen_scale : 0.0f;
        halo_circles_[l] = screen_circle(light.x, light.y, light.z, radius);
    }
}

// Fills bounds with the lowest and highest item points, lane by lane, among the rect's pixels that
// show an item, lane 3 unused; returns false and leaves bounds as it was when no pixel does.
bool WorldLighting::item_point_bounds(const PixelRect& pixels, TileBounds& bounds) const {
    constexpr float huge = std::numeric_limits<float>::max();
    Float4 low = splat(huge), high = splat(-huge);
    bool any = false;
    for (std::int32_t y = pixels.y0; y < pixels.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(view_.width);
        for (std::int32_t x = pixels.x0; x < pixels.x1; ++x) {
            const std::size_t pos = row + static_cast<std::size_t>(x);
            if (view_.pixel_item[pos] < 0) continue;
            const Vec3& p = pixel_points_[pos];
            const Float4 point{p[0], p[1], p[2], 0.0f};
            low = lower(point, low);
            high = higher(high, point);
            any = true;
        }
    }
    if (any) bounds = {{low[0], low[1], low[2]}, {high[0], high[1], high[2]}};
    return any;
}

// Tiles are numbered row by row, tiles_across_ to a row; the rect is clipped to the view, so edge
// tiles can be narrower or shorter.
WorldLighting::PixelRect WorldLighting::tile_rect(std::size_t tile) const {
    const auto across = static_cast<std::size_t>(tiles_across_);
    const std::int32_t x0 = static_cast<std::int32_t>(tile % across) * lighting_tile_size;
    const std::int32_t y0 = static_cast<std::int32_t>(tile / across) * lighting_tile_size;
    return {x0, y0, std::min(x0 + lighting_tile_size, view_.width), std::min(y0 + lighting_tile_size, view_.height)};
}

// Fills lists from scratch for one tile. With reach nowhere no light is kept; with everywhere
// every light and, with shadows on, all its boxes are kept untested; otherwise a light must reach
// the bounds and each box must pass box_may_shadow_tile. Every kept light gets a box_ends entry
// even with shadows off, giving empty ranges.
void WorldLighting::fill_tile_lists(TileLists& lists, const TileReach& reach, const PixelRect& pixels,
                                    const LightingOptions& options) const {
    lists.clear();
    if (reach.kind != TileReach::nowhere) {
        const bool everywhere = reach.kind == TileReach::everywhere;
        for (std::size_t l = 0; l < frame_lights_.size(); ++l) {
            const LightSource& light = frame_lights_[l];
            if (!everywhere && !(distance_to_bounds({light.x, light.y, light.z}, reach.bounds) < light.radius))
                continue;
            lists.lights.push_back(static_cast<std::uint32_t>(l));
            if (options.shadows != 0)
                for (const std::uint32_t b : light_boxes_[l])
                    if (everywhere || box_may_shadow_tile(boxes_[b], light, reach.bounds)) lists.boxes.push_back(b);
            lists.box_ends.push_back(static_cast<std::uint32_t>(lists.boxes.size()));
        }
    }
    // Halos and puffs are picked by screen overlap, not by item bounds, so they are listed even
    // for tiles that show no item, where they still colour the air.
    const ScreenRect rect{static_cast<float>(view_.view_x + pixels.x0), static_cast<float>(view_.view_y + pixels.y0),
                          static_cast<float>(view_.view_x + pixels.x1), static_cast<float>(view_.view_y + pixels.y1)};
    for (std::size_t l = 0; l < frame_lights_.size(); ++l)
        if (frame_lights_[l].halo_radius > 0 && circle_meets(halo_circles_[l], rect))
            lists.halos.push_back(static_cast<std::uint32_t>(l));
    for (std::size_t p = 0; p < puffs_.size(); ++p)
        if (circle_meets(puff_circles_[p], rect)) lists.puffs.push_back(static_cast<std::uint32_t>(p));
}

// Lights one tile: surfaces first, since the bounds are read from pixel_points_; then each block's
// item bounds and their union, the tile lists, and each block's rows with its own narrowed lists.
void WorldLighting::shade_tile(std::size_t tile, const Surface8& frame, const LightingOptions& options,
                               std::uint32_t* out) {
    const PixelRect rect = tile_rect(tile);
    find_surfaces(rect, options.bump != 0);
    // The item points' bounds of each block of the tile, and of the whole tile.
    constexpr std::int32_t blocks_across = lighting_tile_size / lighting_block_size;
    std::array<PixelRect, blocks_across * blocks_across> blocks;
    std::array<TileBounds, blocks_across * blocks_across> block_bounds;
    std::array<bool, blocks_across * blocks_across> block_shows{};
    std::size_t block_count = 0;
    TileReach reach;
    bool any = false;
    for (std::int32_t by = rect.y0; by < rect.y1; by += lighting_block_size)
        for (std::int32_t bx = rect.x0; bx < rect.x1; bx += lighting_block_size) {
            const std::size_t b = block_count++;
            // Blocks at the tile's right and bottom edges are clipped to the tile.
            blocks[b] = {bx, by, std::min(bx + lighting_block_size, rect.x1), std::min(by + lighting_block_size, rect.y1)};
            block_shows[b] = item_point_bounds(blocks[b], block_bounds[b]);
            if (!block_shows[b]) continue;
            take_in(reach.bounds, any, block_bounds[b].low);
            take_in(reach.bounds, any, block_bounds[b].high);
        }
    // This path only ever gives bounded or nowhere, never everywhere.
    reach.kind = any ? TileReach::bounded : TileReach::nowhere;
    fill_tile_lists(tiles_[tile], reach, rect, options);
    const TileLists& lists = tiles_[tile];
    // The tick runs 60 to a second, so tick 90 gives the liquid glow 1.5 seconds.
    const ShadeFrame shading{.lights = &frame_lights_,
                             .boxes = &boxes_,
                             .palette = &palette_,
                             .ambient = options.ambient,
                             .shadows = options.shadows != 0,
                             .sprite_cut = options.sprite_cut != 0,
                             .area_samples = quality_.area_samples,
                             .area_first = quality_.area_first,
                             .seconds = static_cast<float>(view_.tick) / 60.0f};
    const SmokeMarch march{.puffs = &puffs_,
                           .puff_lights = &puff_lights_,
                           .lights = &frame_lights_,
                           .ambient = options.ambient,
                           .steps = quality_.smoke_steps,
                           .octaves = quality_.smoke_octaves,
                           .steam_per_step = quality_.steam_per_step};
    // Each worker's narrowed lists, kept from block to block and frame to frame.
    thread_local TileLists block;
    // A block showing no item gets empty lists, so nothing left in the worker's block from an
    // earlier block or tile is used.
    for (std::size_t b = 0; b < block_count; ++b) {
        if (block_shows[b])
            narrow_to_block(lists, frame_lights_, boxes_, block_bounds[b], block);
        else
            block.clear();
        // Only soft shadows turn their samples per pixel.
        const bool needs_jitter = options.shadows != 0 && !block.boxes.empty();
        const PixelRect& pixels = blocks[b];
        const PixelLists pixel_lists{.tile = lists, .block = block, .jitter = needs_jitter};
        for (std::int32_t y = pixels.y0; y < pixels.y1; ++y)
            shade_lanes(y, pixels.x0, pixels.x1, pixel_lists, shading, march, options, frame, out);
    }
}

// Lights one row of a block, pixels x0 to x1 - 1, the k-th pixel in lane k.
void WorldLighting::shade_lanes(std::int32_t y, std::int32_t x0, std::int32_t x1, const PixelLists& lists,
                                const ShadeFrame& shading, const SmokeMarch& march, const LightingOptions& options,
                                const Surface8& frame, std::uint32_t* out) const {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(view_.width);
    const std::int32_t count = x1 - x0;
    RgbLanes colour;
    SurfaceLanes lit;
    unsigned written = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::size_t pos = row + static_cast<std::size_t>(x0 + k);
        const std::uint8_t c = frame.pixels[pos];
        if (c != view_.screen[pos]) {  // drawn over the world after the capture
            out[pos] = palette_.packed[c];
            // Bits of written mark pixels whose final colour is already in out; they skip the
            // lighting, the air and the gamma step.
            written |= 1u << k;
            continue;
        }
        const std::int32_t item = view_.pixel_item[pos];
        const bool self_lit = view_.self_lit[pos] != 0;
        // The normals view shows the raw normal of every non-self-lit item pixel, with no light,
        // air or gamma.
        if (options.normals_view != 0 && item >= 0 && !self_lit) {
            out[pos] = normal_colour(pixel_normals_[pos]);
            written |= 1u << k;
            continue;
        }
        // Non-self-lit item pixels are gathered into lanes and lit together after the loop.
        if (item >= 0 && !self_lit) {
            const auto entry = static_cast<std::size_t>(item);
            lit.set(k, {.colour = c,
                        .point = pixel_points_[pos],
                        .normal = pixel_normals_[pos],
                        .own_item = view_.draw_list[entry].item->id,
                        .liquid = view_.liquid[entry] != 0});
            continue;
        }
        // Self-lit pixels show at full brightness as they are; the rest get the ambient light.
        const float* base = &palette_.linear[c * 3u];
        const float scale = self_lit ? 1.0f : options.ambient;
        colour.r[k] = base[0] * scale;
        colour.g[k] = base[1] * scale;
        colour.b[k] = base[2] * scale;
    }
    // Lit lanes take the lights' colour through the lane mask; the others keep the colour set in
    // the loop. Jitter is filled only when the block has shadow boxes and stays 0 otherwise.
    if (lit.lanes != 0) {
        if (lists.jitter) lit.jitter = pixel_jitters(view_.view_x, view_.view_y, x0, y);
        const RgbLanes lights = light_pixels(shading, lit, lists.block);
        const Int4 mask = lanes_of(lit.lanes);
        colour = {select4(mask, lights.r, colour.r), select4(mask, lights.g, colour.g), select4(mask, lights.b, colour.b)};
    }
    // Halos and smoke are applied pixel by pixel after the surface light, only when the tile lists
    // any; pixels already written skip them.
    if (!lists.tile.halos.empty() || !lists.tile.puffs.empty())
        for (std::int32_t k = 0; k < count; ++k) {
            if ((written & (1u << k)) != 0) continue;
            const Rgb seen = through_the_air(x0 + k, y, {colour.r[k], colour.g[k], colour.b[k]}, lists.tile, march);
            colour.r[k] = seen[0];
            colour.g[k] = seen[1];
            colour.b[k] = seen[2];
        }
    // Each component becomes a position in the gamma_ table, whose byte goes into the packed
    // opaque pixel as red, green and blue.
    const Int4 red = gamma_positions(colour.r), green = gamma_positions(colour.g), blue = gamma_positions(colour.b);
    for (std::int32_t k = 0; k < count; ++k)
        if ((written & (1u << k)) == 0)
            out[row + static_cast<std::size_t>(x0 + k)] =
                0xFF000000u + (std::uint32_t{gamma_[static_cast<std::size_t>(red[k])]} << 16) +
                (std::uint32_t{gamma_[static_cast<std::size_t>(green[k])]} << 8) + gamma_[static_cast<std::size_t>(blue[k])];
}

// Colours what a pixel's ray crosses between the viewer and what it shows. For a lit item pixel
// the ray ends at s = x + y of its surface point, the parameter the view ray advances by; self-lit
// and empty pixels pass s = 0 and no clip.
Rgb WorldLighting::through_the_air(std::int32_t x, std::int32_t y, Rgb colour, const TileLists& tile,
                                   const SmokeMarch& march) const {
    const std::size_t pos = static_cast<std::size_t>(y) * static_cast<std::size_t>(view_.width) +
                            static_cast<std::size_t>(x);
    const std::int32_t item = view_.pixel_item[pos];
    const bool lit = item >= 0 && view_.self_lit[pos] == 0;
    const float s = lit ? pixel_points_[pos][0] + pixel_points_[pos][1] : 0.0f;
    const Vec3 ray = view_ray_origin(view_.view_x + x + 0.5, view_.view_y + y + 0.5);
    if (!tile.halos.empty()) {
        const bool shows_item = item >= 0;
        const RayEnd end{.clip = lit,
                         .s = s,
                         .own_item = shows_item ? view_.draw_list[static_cast<std::size_t>(item)].item->id
                                                : std::uint16_t{0},
                         .billboard = shows_item && view_.billboard[static_cast<std::size_t>(item)] != 0};
        // Halos are added first and smoke is then applied over the result.
        colour = halo_over(colour, ray, end, frame_lights_, tile.halos);
    }
    if (!tile.puffs.empty()) colour = smoke_over(colour, ray, lit, s, march, tile.puffs);
    return colour;
}

}  // namespace halvrost
