#pragma once
// The leaking-barrels effect: barrels shot with plain shots get holes and leak oil into puddles
// that spread over the floor within walls; burning puddles hurt NPCs and heat barrels until they
// burst into burning drops. It never changes the World: the game tick takes the ids due damage,
// and the damage-scale hook asks barrel_damage_scale. Nothing of it is saved; it clears itself
// whenever the World's map number changes or the clock goes back.
//
// Caps: 32 barrels (8 holes each), 160 puddles, 160 drops, 96 wall splashes, 32 heating barrels.
// Only the main thread uses it.

#include <cstdint>
#include <vector>

#include "render/effects/leak_draw_state.h"
#include "render/effects/leak_records.h"

namespace halvrost {

class World;
struct DrawItem;
struct ShapeFrame;
struct Surface8;

class BarrelLeaks {
public:
    using Solid = leak::Solid;
    using PuddleNode = leak::PuddleNode;
    using Puddle = leak::Puddle;
    using PoolGrowth = leak::PoolGrowth;
    using Hole = leak::Hole;
    using Barrel = leak::Barrel;
    using Drop = leak::Drop;
    using WallSplash = leak::WallSplash;
    using Contact = leak::Contact;
    using HeatingBarrel = leak::HeatingBarrel;

    static constexpr std::size_t max_barrels = 32;
    static constexpr std::size_t max_holes = 8;
    static constexpr std::size_t max_puddles = 160;
    static constexpr std::size_t max_drops = 160;
    static constexpr std::size_t max_wall_splashes = 96;
    static constexpr std::size_t max_heating = 32;
    static constexpr std::uint32_t max_catch_up = 600;  // ticks simulated at most per advance

    // --- Lifecycle ---
    // Simulates the kernel ticks after the last one up to `now` (the last 600 at most). The first
    // call after construction or a clear only notes the tick; a tick below the last one clears.
    void advance(const World& world, std::uint32_t now);
    // One kernel tick: barrels, pool growth, drops, fire, heating, wall splashes, contacts.
    void tick(const World& world, std::uint32_t t);
    // Forgets every barrel, puddle, drop, splash, contact and pending id, and what the last frame
    // laid out from them (anchors, puddle rectangles, glow pixels, frame masks); keeps the map
    // number, the puddle ids, the random state, the tables and the per-pixel layers.
    void clear();

    // --- Events from the World ---
    // A shot of `weapon_type` struck `item` at the point: a plain shot opens a hole in a barrel,
    // the others may set oil alight.
    void hit(const World& world, std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z,
             std::int32_t weapon_type, std::uint32_t tick);
    // `item` started to explode: a barrel bursts.
    void note_barrel(const World& world, std::uint16_t item, std::uint32_t tick);

    // --- Outputs ---
    // NPC ids due a fire hit, and barrel ids whose heat reached their threshold; each call takes
    // the list and leaves it empty.
    std::vector<std::uint16_t> take_contact_hits();
    std::vector<std::uint16_t> take_burst_hits();
    // The flickering lights of the fire at the last tick, in lighting space.
    std::vector<leak::GlowLight> glow_lights(const World& world) const;
    // Where smoke rose in the ticks after `previous` (the last 60 at most), in lighting space.
    std::vector<leak::SmokePoint> smoke_points(std::uint32_t previous) const;

    // --- Drawing (barrel_leaks_drawing.cpp) ---
    // Before the display list is painted: notes the view origin and size, starts a new frame,
    // rebuilds the tables when the palette changed outside 1..14, rasterises new puddles and
    // puddles changed at least 8 ticks ago, and lays out the puddle rectangles.
    void prepare_frame(const World& world, const Palette& palette, const std::vector<DrawItem>& list,
                       std::int32_t vx, std::int32_t vy, std::int32_t width, std::int32_t height);
    // After display-list entry `index` is drawn: the oil lying on it. Nothing before the tables exist.
    void draw_item(Surface8& surface, const DrawItem& entry, std::size_t index);
    // After every entry: the burning drops in flight with their trails, then the reflections.
    void draw_drops(Surface8& surface);
    // Before any entry is drawn: the burning tiles with no entry behind them.
    void draw_loose_flames(Surface8& surface);
    // The pixels drawn as burning oil this frame, for the lighting.
    const std::vector<leak::GlowPixel>& glow_pixels() const { return draw_.glow; }
    const std::vector<leak::PuddleRect>& puddle_rects() const { return draw_.rects; }
    const leak::DrawTables& draw_tables() const { return draw_.tables; }
    // How often the flame noise was computed, and taken from the cache, since construction.
    std::uint64_t flame_noise_computed() const { return draw_.noise_computed; }
    std::uint64_t flame_noise_reused() const { return draw_.noise_reused; }
    std::uint32_t table_builds() const { return draw_.table_builds; }

    // --- Puddles ---
    // Appends an empty puddle on `level`; with 160 puddles, first evicts the first burnt-out one,
    // else the first not burning, else the oldest.
    Puddle& new_puddle(std::int32_t level);
    // Step 2 of the tick: pool roots of burst barrels grow to their radius over 12 ticks.
    void grow_pools(const World& world, std::uint32_t tick);
    // Sets the puddle alight at the point (nothing when burnt out or its largest node is below 2)
    // and rebuilds its burn grid.
    static void ignite(const World& world, Puddle& p, double x, double y, std::uint32_t tick);

    // --- Reading the state ---
    const std::vector<Barrel>& barrels() const { return barrels_; }
    const std::vector<Puddle>& puddles() const { return puddles_; }
    std::vector<Puddle>& puddles() { return puddles_; }
    const std::vector<Drop>& drops() const { return drops_; }
    const std::vector<WallSplash>& wall_splashes() const { return splashes_; }
    const std::vector<Contact>& contacts() const { return contacts_; }
    const std::vector<HeatingBarrel>& heating_barrels() const { return heating_; }
    const std::vector<PoolGrowth>& pool_growth() const { return growth_; }
    std::int32_t map_number() const { return map_; }
    std::uint32_t last_tick() const { return last_tick_; }
    bool started() const { return started_; }

private:
    void check_map(const World& world);
    Puddle* find_puddle(std::int32_t id);

    // Barrels (barrel_leaks_barrels.cpp).
    void open_hole(const World& world, std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z,
                   std::uint32_t tick);
    void step_barrels(const World& world, std::uint32_t t);
    void step_barrel(const World& world, Barrel& b, std::uint32_t t);
    void feed_pool(Barrel& b);
    void start_pool(Barrel& b, Hole& hole);
    Puddle& pool_for(Barrel& b, bool trail);
    void lay_trail(Barrel& b);
    void burst(const World& world, Barrel b, std::uint32_t tick);
    void throw_drops(const World& world, const Barrel& b, std::uint32_t e, std::uint32_t tick);

    // Drops and wall splashes (barrel_leaks_drops.cpp).
    void step_drops(const World& world, std::uint32_t tick);
    bool drop_hits_npc(const World& world, const Drop& d, std::uint32_t tick);
    bool drop_hits_solid(const World& world, const Drop& d, double old_x, double old_y, double old_z,
                         std::uint32_t tick);
    void land_drop(const World& world, const Drop& d, double x, double y, std::int32_t level, std::uint32_t tick);
    void splash_wall(const World& world, const Drop& d, const Solid& s, std::int32_t axis, double x, double y, double z,
                     std::uint32_t tick);
    void keep_wall_splashes(const World& world);

    // Fire (barrel_leaks_fire.cpp).
    struct ShotHit {
        std::int32_t x = 0, y = 0, z = 0;
        std::int32_t weapon_type = 0;
        std::uint32_t tick = 0;
    };
    void ignite_by_shot(const World& world, const ShotHit& shot, std::int32_t impact_class);
    void burn_puddles(const World& world, std::uint32_t t);
    void spread_fire(const World& world, const Puddle& q, std::uint32_t t);
    void check_contacts(const World& world, const Puddle& q, std::uint32_t t);
    void touch_contact(std::uint16_t id, std::uint32_t end, std::uint32_t first_hit);
    void heat_barrel(std::uint16_t id, std::uint16_t shape, std::uint32_t t);
    void step_heating(const World& world, std::uint32_t t);
    void step_contacts(const World& world, std::uint32_t t);

    // Drawing (barrel_leaks_drawing.cpp).
    const std::vector<std::uint8_t>& frame_mask(const ShapeFrame& frame);
    leak::EntryMask mask_of(const DrawItem& entry);
    // The layer index of a view pixel known to lie inside the view.
    std::size_t pixel_index(std::int32_t c, std::int32_t r) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(draw_.width) + static_cast<std::size_t>(c);
    }
    void lay_out_puddle_rects();
    void draw_puddle(Surface8& surface, const DrawItem& entry, const Puddle& p);
    void stamp_floor(const Surface8& surface, const DrawItem& entry);
    void draw_reflections(Surface8& surface);
    // Recolours a view pixel through a table; pixels outside the view are left alone.
    void recolour(Surface8& surface, std::int32_t x, std::int32_t y, std::size_t table);

    // Barrels and wall splashes (barrel_leaks_stains.cpp).
    void anchor_splashes(const std::vector<DrawItem>& list);
    void draw_barrel(Surface8& surface, const DrawItem& entry, const Barrel& b);
    void draw_wall_splash(Surface8& surface, const DrawItem& entry, const WallSplash& s);

    // Flames (barrel_leaks_flames.cpp).
    void anchor_flames(const std::vector<DrawItem>& list);
    void draw_item_fire(Surface8& surface, const DrawItem& entry);
    void draw_flame_tile(Surface8& surface, const Puddle& p, std::size_t tile);
    void draw_flame_column(Surface8& surface, std::int32_t col, std::int32_t base, const std::vector<double>& profile,
                           double decay, std::uint32_t seed);
    void flame_pixel(Surface8& surface, std::int32_t x, std::int32_t y, std::size_t table, bool bright);
    void draw_item_flames(Surface8& surface, const DrawItem& entry, double strength, double decay, double coverage,
                          std::uint32_t seed);

    std::vector<Barrel> barrels_;
    std::vector<Puddle> puddles_;
    std::vector<Drop> drops_;
    std::vector<WallSplash> splashes_;
    std::vector<Contact> contacts_;
    std::vector<HeatingBarrel> heating_;
    std::vector<std::uint16_t> burst_ids_;
    std::vector<PoolGrowth> growth_;
    std::vector<std::uint16_t> contact_hit_ids_;
    std::int32_t map_ = -1;
    std::uint32_t last_tick_ = 0;
    bool started_ = false;
    std::uint32_t next_puddle_id_ = 1;
    std::uint32_t random_ = 0x6A09E667u;
    leak::DrawState draw_{};
};

// The damage a barrel of `shape` takes: plain shots do 3/5 (at least 1) to the plain barrels;
// everything else is unchanged.
std::int32_t barrel_damage_scale(std::uint16_t shape, std::int32_t damage, std::int32_t weapon_type);

}  // namespace halvrost
