#pragma once
// The lighting object: it captures the drawn 8-bit view with its display list each frame, keeps
// the lighting's tables and caches from frame to frame, makes the frame's lights, and owns the
// worker pool that every parallel step runs on. All calls come from the main thread.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "gamedata/palette.h"
#include "gamedata/surface8.h"
#include "lighting/frame_atlas.h"
#include "lighting/frame_mask.h"
#include "lighting/light_shapes.h"
#include "lighting/light_source.h"
#include "lighting/lighting_space.h"
#include "lighting/lighting_options.h"
#include "lighting/lighting_pool.h"
#include "lighting/liquids.h"
#include "lighting/lit_frame.h"
#include "lighting/palette_tables.h"
#include "lighting/shadow_box.h"
#include "lighting/smoke_puff.h"
#include "lighting/surface_point.h"
#include "lighting/tile_lists.h"
#include "render/draw_item.h"

namespace halvrost {

class LightingGpu;
class ShapeCache;
class World;

// Everything capture keeps of one drawn frame. Per-entry lists follow the draw list; per-pixel
// lists are width x height, row by row.
struct CapturedView {
    std::vector<DrawItem> draw_list;
    std::vector<DrawItem> off_view;  // items within 480 pixels outside the view
    std::int32_t view_x = 0, view_y = 0, width = 0, height = 0;
    std::uint32_t tick = 0;
    std::vector<std::uint8_t> screen;
    std::vector<std::int32_t> pixel_item;  // draw-list index of the item shown there, -1 for none
    std::vector<std::uint8_t> billboard, lying, liquid, table_lit;
    std::vector<std::uint8_t> self_lit;  // shown at full brightness without lighting
};

// Figures of the last frame for the performance overlay.
struct LightingStats {
    double capture_ms = 0;
    double gather_ms = 0;
    double packing_ms = 0;
    double processor_ms = 0;
    double send_ms = 0, shade_ms = 0, read_ms = 0;  // the graphics back end's last frame
    bool graphics_used = false;
    std::uint64_t light_count = 0, box_count = 0, puff_count = 0;
    std::uint64_t most_lights_in_tile = 0;
};

class WorldLighting {
public:
    using Pool = LightingPool;

    // The shape cache must outlive the object. Starting the pool's threads may throw
    // std::system_error.
    explicit WorldLighting(ShapeCache& shapes, std::size_t workers = Pool::default_worker_count());
    ~WorldLighting();
    WorldLighting(const WorldLighting&) = delete;
    WorldLighting& operator=(const WorldLighting&) = delete;

    // The graphics back end lent by the shell, or null for processor lighting only.
    void set_gpu(LightingGpu* gpu) { gpu_ = gpu; }
    LightingGpu* gpu() const { return gpu_; }

    // Takes what the lighting needs of the view just drawn: the display list that drew it (in
    // drawing order), the picture, the view's origin in screen units, the palette and the world
    // tick. Replaces the previous capture; returns the time it took in milliseconds.
    double capture(const World& world, const std::vector<DrawItem>& list, const Surface8& view, std::int32_t view_x,
                   std::int32_t view_y, const Palette& palette, const LightingOptions& options, std::uint32_t tick);

    // Marks self-lit each drop pixel whose captured value still is the colour the drop wrote.
    // Pixels past the picture are ignored.
    void mark_liquids(std::span<const LiquidPixel> pixels);

    // The shell forgets the captured size at the start of each frame, so that nothing is lit
    // from a stale capture.
    void reset_captured_size();

    // The cached pixel record of a frame, built on first use; it lives as long as the object.
    const FrameMask& frame_mask(const ShapeFrame& frame);

    // Records the flash of a shot: kinds 1 and 11, 2 and 13, and 3 are lit; others are ignored.
    // direction is the shooter's facing (low 4 bits), tick the world tick.
    void add_flash(std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t direction,
                   std::int32_t kind, std::uint32_t tick);

    // Appends the frame's own lights to `lights`: lamps, effects and glowing colours of the drawn
    // and nearby items, the flashes, the player's flashlight and the glow over liquids.
    void frame_lights(const World& world, const LightingOptions& options, std::vector<LightSource>& lights);

    // Drops, keeping the order, every light whose reach around its screen point misses the view.
    void keep_visible_lights(std::vector<LightSource>& lights) const;

    // Lights the captured view into width x height pixels 0xFFRRGGBB at `out`: the extra lights
    // (taken over, lit first) and the frame's own lights, with shadows and smoke as the options
    // ask. A pixel whose value in `frame` differs from the captured one was drawn over after the
    // capture and comes out in its plain palette colour. Returns false, writing nothing, when
    // nothing was captured or the frame's size differs from the captured one.
    bool shade(const World& world, const Surface8& frame, const Palette& palette, const LightingOptions& options,
               std::vector<LightSource> extra_lights, std::uint32_t* out);

    // Builds the box list from the solid items near the frame lights, and per frame light the
    // boxes within its reach.
    void build_boxes(const World& world);

    // Spawns the smoke particles of one burst of a smoke kind at a lighting-space point; scale
    // sizes the burst, direction (made unit length, or zero) is where a trail heads. At most 160
    // particles live; each new one past that pushes out the oldest.
    void add_puffs(const Vec3& point, std::uint8_t kind, float scale, const Vec3& direction);

    // The centre (column, row) of the pixels of frame a of the shape that frame b does not have,
    // from where a weapon's smoke comes; none when either frame is missing or no pixel differs.
    std::optional<std::array<float, 2>> muzzle_point(std::uint16_t shape, std::uint32_t a, std::uint32_t b);

    const CapturedView& captured() const { return view_; }
    const PaletteTables& palette_tables() const { return palette_; }
    const GammaTable& gamma_table() const { return gamma_; }
    const std::vector<Flash>& flashes() const { return flashes_; }
    const std::vector<LiquidPatch>& liquid_patches() const { return liquid_patches_; }
    const LightingQualityParams& quality() const { return quality_; }
    const LightingStats& stats() const { return stats_; }
    const std::vector<LightSource>& lights() const { return frame_lights_; }
    const std::vector<ShadowBox>& boxes() const { return boxes_; }
    const std::vector<std::vector<std::uint32_t>>& light_boxes() const { return light_boxes_; }
    const std::vector<SmokeParticle>& smoke_particles() const { return particles_; }
    const std::vector<SmokePuff>& puffs() const { return puffs_; }
    const std::vector<SmokeFreeBox>& smoke_free_boxes() const { return smoke_free_; }
    const std::vector<TileLists>& tile_lists() const { return tiles_; }
    // The last frame packed for the graphics back end, its 32-pixel tile lists and its atlas.
    const LitFrame& lit_frame() const { return lit_; }
    const std::vector<TileLists>& gpu_tile_lists() const { return gpu_tiles_; }
    const FrameAtlas& atlas() const { return atlas_; }
    const std::vector<Vec3>& pixel_points() const { return pixel_points_; }
    const std::vector<Vec3>& pixel_normals() const { return pixel_normals_; }
    Pool& pool() { return *pool_; }

private:
    struct FramePointerHash {
        std::size_t operator()(const ShapeFrame* frame) const;
    };
    struct ItemIdHash {
        std::size_t operator()(std::uint16_t id) const;
    };

    void classify_entries(const World& world, const LightingOptions& options);
    void collect_off_view_items(const World& world);
    void collect_liquid_patches(const World& world);
    void find_pixel_items();
    // Paints the pixel items and self-lit flags of rows row_begin to row_end (exclusive); runs on
    // the pool, reading only what classify_entries built.
    void paint_band(std::int32_t row_begin, std::int32_t row_end);
    void add_entry_light(const DrawItem& entry, const LightingOptions& options, std::vector<LightSource>& lights);
    Vec3 explosion_point(const DrawItem& entry, const LightingOptions& options);
    LightSource light_shape_light(const DrawItem& entry, const FrameMask& mask, const LightShape& row,
                                  const LightingOptions& options) const;
    void add_flash_lights(const World& world, std::vector<LightSource>& lights) const;
    void add_flashlight(const World& world, std::vector<LightSource>& lights) const;
    void add_liquid_glow(std::vector<LightSource>& lights) const;
    // The surface point that pixel (x, y) of the view shows of draw-list entry i.
    SurfacePoint surface_at(std::size_t i, std::int32_t x, std::int32_t y, bool bump) const;
    SurfaceQuery surface_query(std::size_t i, std::int32_t x, std::int32_t y, bool bump) const;
    void build_screen_circles();
    // Where a tile's lights must reach: nowhere (no item shown), within bounds, or everywhere.
    struct TileReach {
        enum Kind { nowhere, bounded, everywhere } kind = nowhere;
        TileBounds bounds;
    };
    // Pixels x0..x1 by y0..y1 (exclusive) of the view.
    struct PixelRect {
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    PixelRect tile_rect(std::size_t tile) const;
    // The surface points and normals of the pixels that show an item; runs on the pool, each job
    // on its own pixels.
    void find_surfaces(const PixelRect& pixels, bool bump);
    // The lights (with their boxes when shadows are on) that reach the tile, and the halos and
    // puffs over its pixels on screen.
    void fill_tile_lists(TileLists& lists, const TileReach& reach, const PixelRect& pixels,
                         const LightingOptions& options) const;
    void shade_tile(std::size_t tile, const Surface8& frame, const LightingOptions& options, std::uint32_t* out);
    // The bounds of the item points of the pixels; false for none.
    bool item_point_bounds(const PixelRect& pixels, TileBounds& bounds) const;
    struct PixelLists {
        const TileLists& tile;   // halos and puffs
        const TileLists& block;  // lights and boxes, narrowed to the pixel's block
        bool jitter;             // soft shadows need the pixel's jitter
    };
    // Lights pixels x0..x1 (exclusive, at most pixel_lanes) of row y together.
    void shade_lanes(std::int32_t y, std::int32_t x0, std::int32_t x1, const PixelLists& lists, const ShadeFrame& shading,
                     const SmokeMarch& march, const LightingOptions& options, const Surface8& frame,
                     std::uint32_t* out) const;
    // A pixel's colour with the halos and smoke in front of it.
    Rgb through_the_air(std::int32_t x, std::int32_t y, Rgb colour, const TileLists& tile, const SmokeMarch& march) const;
    // The graphics back end's path; false when it cannot light this frame.
    bool shade_gpu(const Surface8& frame, const LightingOptions& options, std::uint32_t* out);
    // One pack of the items' and boxes' records with their atlas places; false when the atlas
    // filled up during it.
    bool pack_records();
    void pack_codes(const Surface8& frame);
    void pack_lights();
    // The reach of the lights of a 32-pixel tile from the items shown in its pixels.
    TileReach item_reach(const PixelRect& pixels) const;
    void flatten_tiles();
    void collect_smoke_free_boxes(const World& world);
    void update_effect_smoke();
    void add_effect_item_smoke(const DrawItem& entry, bool is_new);
    void add_explosion_smoke(const DrawItem& entry);
    void build_puffs();
    void add_liquid_steam();
    void add_weapon_smoke();
    void add_particle_puffs();

    ShapeCache* shapes_;
    LightingGpu* gpu_ = nullptr;
    LightingStats stats_;
    LightingQualityParams quality_;
    std::unique_ptr<Pool> pool_;
    std::unordered_map<const ShapeFrame*, std::unique_ptr<FrameMask>, FramePointerHash> frame_masks_;
    CapturedView view_;
    std::vector<const FrameMask*> entry_masks_;  // per draw-list entry, for the pool's bands
    PaletteTables palette_;
    GammaTable gamma_;
    std::vector<LiquidPatch> liquid_patches_;
    std::vector<Flash> flashes_;
    std::vector<LightSource> frame_lights_;
    std::vector<ShadowBox> boxes_;
    std::vector<std::vector<std::uint32_t>> light_boxes_;
    std::vector<Vec3> pixel_points_, pixel_normals_;
    std::int32_t tiles_across_ = 0;
    std::vector<TileLists> tiles_;
    LitFrame lit_;  // the graphics back end's frame, reused
    FrameAtlas atlas_;
    std::vector<TileLists> gpu_tiles_;
    std::vector<std::array<float, 3>> puff_circles_, halo_circles_;  // screen x, y and radius
    std::vector<std::vector<std::uint32_t>> puff_lights_;
    std::vector<SmokeFreeBox> smoke_free_;
    std::vector<SmokeParticle> particles_;
    std::vector<SmokePuff> puffs_;
    std::unordered_map<std::uint16_t, std::uint16_t, ItemIdHash> effects_seen_;  // item id to shape
    std::unordered_map<std::uint32_t, std::optional<std::array<float, 2>>> muzzle_points_;
    std::unordered_map<std::uint16_t, Vec3, ItemIdHash> fire_positions_;
    std::int32_t puff_counter_ = 0;
};

}  // namespace halvrost
