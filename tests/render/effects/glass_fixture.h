/*
 * Builds the test world for glass debris: an in-memory shapes archive with images for the floor
 * tile and the pane, a typeflag table with footprints for the floor, wall, platform, pane and
 * frame, and a GlassTest fixture that wires them together. The fixture reads the pane's frame 0
 * through the shape cache and hands it to GlassDebris before any test body runs. Tests then place
 * items with put or lay_floor, fire with shoot, step the debris and count moving shards with
 * flying.
 */
#pragma once
// A World built in code for the glass debris: a floor of tiles, platforms, a solid wall, panes of
// shape 634 whose frame 0 is a 40 x 64 block of varied colours, and a window frame of shape 755.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/surface8.h"
#include "gamedata/type_flags.h"
#include "render/effects/glass_debris.h"
#include "render/shape_cache.h"
#include "sample-data/flex_image.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/type_flags_data.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost::testing {

namespace glass_test_shape {
inline constexpr std::uint16_t floor = 1;  // footprint (4, 4, 0)
inline constexpr std::uint16_t wall = 2;   // solid, footprint (1, 4, 4)
inline constexpr std::uint16_t platform = 3;  // footprint (4, 4, 2): 16 high
inline constexpr std::uint16_t frame = 755;
}  // namespace glass_test_shape

inline constexpr std::int32_t pane_width = 40, pane_height = 64;

inline sample::Picture pane_picture() {
    // Every pixel gets 20 + (x*3 + y*7) % 200, a value from 20 to 219, so neighbouring parts of
    // the pane differ; at x 1, y 2 that is 20 + 17 = 37.
    sample::Picture p(pane_width, pane_height, 8, 63);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.at(x, y) = 20 + (x * 3 + y * 7) % 200;
    return p;
}

inline Bytes glass_shapes_file() {
    const sample::FrameCoding coding{.compressed = true, .prefix = true};
    // Sized so the pane is the last index; every entry left unset stays empty, so only the floor
    // and the pane have images in this archive.
    std::vector<std::optional<Bytes>> entries(glass_shape::pane + 1);
    entries[glass_test_shape::floor] = sample::encode_shape({sample::Picture(64, 32, 32, 31, 50)}, coding);
    entries[glass_shape::pane] = sample::encode_shape({pane_picture()}, coding);
    return sample::flex_image(entries);
}

inline std::vector<ShapeInfo> glass_shape_table() {
    // Sized to reach the frame shape, the highest id set here; every other shape keeps a default
    // record.
    std::vector<sample::ShapeRecord> records(glass_test_shape::frame + 1);
    records[glass_test_shape::floor] = {.flags = shape_flag::floor_tile, .footprint_x = 4, .footprint_y = 4};
    records[glass_test_shape::wall] = {.flags = shape_flag::solid, .footprint_x = 1, .footprint_y = 4, .footprint_z = 4};
    records[glass_test_shape::platform] = {.footprint_x = 4, .footprint_y = 4, .footprint_z = 2};
    records[glass_shape::pane] = {.flags = shape_flag::translucent, .footprint_x = 1, .footprint_y = 2, .footprint_z = 5};
    records[glass_test_shape::frame] = {.flags = shape_flag::solid, .footprint_x = 1, .footprint_y = 4, .footprint_z = 6};
    return parse_typeflags(sample::typeflag_file(records));
}

class GlassTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the archive exists before the cache reads from
    // it, and the cache exists before the constructor body takes the pane frame from it.
    GlassTest() : archive(glass_shapes_file(), "shapes"), cache(archive, shape_header_form::world), world(glass_shape_table()) {
        world.map = 2;
        // The pane shape is prepared once here, so every test starts with it ready for on_hit.
        glass.prepare_window_shape(glass_shape::pane, pane_frame());
    }

    const ShapeFrame& pane_frame() { return cache.get(glass_shape::pane)->frames.at(0); }

    const Item& put(std::uint16_t id, std::uint16_t shape, WorldPosition at, std::uint16_t flags = 0) {
        return world.insert_item(Item{.id = id, .shape = shape, .x = at.x, .y = at.y, .z = at.z, .flags = flags});
    }

    // Tiles of the shape at height z over x and y 0 to 1024, ids from 1000.
    void lay_floor(std::uint16_t shape = glass_test_shape::floor, std::int32_t z = 0) {
        // 256 tiles with ids 1000 to 1255; the first sits at (64, 64) and the last at (1024,
        // 1024).
        std::uint16_t id = 1000;
        for (std::int32_t ty = 1; ty <= 16; ++ty)
            for (std::int32_t tx = 1; tx <= 16; ++tx) put(id++, shape, {64 * tx, 64 * ty, z});
    }

    // A plain shot (kind 1) at the pane from `from`, striking `at`.
    void shoot(std::uint16_t pane, WorldPosition from, WorldPosition at, std::uint32_t tick = 10) {
        glass.on_hit(world, ItemHit{.item = pane, .weapon = 1, .from_x = from.x, .from_y = from.y, .from_z = from.z,
                                    .hit_x = at.x, .hit_y = at.y, .hit_z = at.z},
                     tick);
    }

    std::size_t flying() const {
        std::size_t n = 0;
        // Counts only the shards still moving; settled ones add nothing.
        for (const GlassDebris::Shard& s : glass.shards()) n += s.at_rest ? 0 : 1;
        return n;
    }

    FlexArchive archive;
    ShapeCache cache;
    World world;
    GlassDebris glass;
};

}  // namespace halvrost::testing
