#pragma once
// A World built in code for the marks and casings: floor tiles, crates, walls, a victim NPC and
// items that may not carry marks, with frames to draw them and a palette of distinct colours.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/palette.h"
#include "gamedata/shape.h"
#include "gamedata/type_flags.h"
#include "render/draw_item.h"
#include "render/effects/impact_marks.h"
#include "render/shape_cache.h"
#include "sample-data/decoded_frame.h"
#include "sample-data/flex_image.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/type_flags_data.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost::testing {

namespace mark_shape {
inline constexpr std::uint16_t floor = 1;   // footprint (4, 4, 0); 64 x 32 of colour 50, hole at (10, 5)
inline constexpr std::uint16_t crate = 2;   // footprint (2, 2, 2); 40 x 40 of colour 60
inline constexpr std::uint16_t wall = 3;    // footprint (1, 4, 4)
inline constexpr std::uint16_t npc = 4;     // footprint (2, 2, 5)
inline constexpr std::uint16_t npc_lit = 5;  // flag 0x200000
inline constexpr std::uint16_t hidden = 6;   // flag 0x10000
inline constexpr std::uint16_t glassy = 7;   // flag 0x800
inline constexpr std::uint16_t bare = 600;   // past the ShapeInfo table
inline constexpr std::uint16_t unmarkable = 473;
}  // namespace mark_shape

inline constexpr std::uint8_t floor_colour = 50;
inline constexpr std::int32_t floor_hole_x = 10, floor_hole_y = 5;

// Kinds of shot the marks are made by.
inline constexpr std::int32_t plain_shot = 1;   // impact class 0
inline constexpr std::int32_t energy_shot = 5;  // impact class 1
inline constexpr std::int32_t blast_shot = 3;   // blast size 10: R 30, reach 60

inline Bytes mark_shapes_file() {
    const sample::FrameCoding coding{.compressed = true, .prefix = true};
    sample::Picture floor(64, 32, 32, 31, floor_colour);
    floor.at(floor_hole_x, floor_hole_y) = sample::transparent;
    return sample::flex_image({std::nullopt, sample::encode_shape({floor}, coding),
                               sample::encode_shape({sample::Picture(40, 40, 20, 39, 60)}, coding)});
}

inline std::vector<ShapeInfo> mark_shape_table() {
    std::vector<sample::ShapeRecord> records(mark_shape::unmarkable + 1);
    records[mark_shape::floor] = {.flags = shape_flag::floor_tile, .footprint_x = 4, .footprint_y = 4};
    records[mark_shape::crate] = {.flags = shape_flag::solid, .footprint_x = 2, .footprint_y = 2, .footprint_z = 2};
    records[mark_shape::wall] = {.flags = shape_flag::solid, .footprint_x = 1, .footprint_y = 4, .footprint_z = 4};
    records[mark_shape::npc] = {.flags = shape_flag::solid, .footprint_x = 2, .footprint_y = 2, .footprint_z = 5};
    records[mark_shape::npc_lit] = {.flags = shape_flag::lit_like_npc, .footprint_x = 2, .footprint_y = 2};
    records[mark_shape::hidden] = {.flags = shape_flag::not_drawn, .footprint_x = 2, .footprint_y = 2};
    records[mark_shape::glassy] = {.flags = shape_flag::translucent, .footprint_x = 2, .footprint_y = 2};
    records[mark_shape::unmarkable] = {.footprint_x = 2, .footprint_y = 2};
    return parse_typeflags(sample::typeflag_file(records));
}

// Distinct colours everywhere; 1-14 are the cycling ones.
inline Palette distinct_palette() { return sample::distinct_palette(); }

inline std::size_t count_type(const ImpactMarks& marks, std::uint8_t type) {
    std::size_t n = 0;
    for (const Mark& m : marks.marks()) n += m.type == type ? 1 : 0;
    return n;
}

class MarksTest : public ::testing::Test {
protected:
    MarksTest() : archive(mark_shapes_file(), "shapes"), cache(archive, shape_header_form::world), world(mark_shape_table()) {
        world.map = 3;
    }

    const Item& put(std::uint16_t id, std::uint16_t shape, WorldPosition at, std::uint16_t flags = 0) {
        return world.insert_item(Item{.id = id, .shape = shape, .x = at.x, .y = at.y, .z = at.z, .flags = flags});
    }

    // A 16 x 16 floor of tiles with their corners at multiples of 64, z = 0, ids from 1000.
    void lay_floor(std::uint16_t first_id = 1000) {
        std::uint16_t id = first_id;
        for (std::int32_t ty = 1; ty <= 16; ++ty)
            for (std::int32_t tx = 1; tx <= 16; ++tx) put(id++, mark_shape::floor, {64 * tx, 64 * ty, 0});
    }

    // Lets the marks take the world's map, as the first frame does, so that marks added directly stay.
    void start_frame() { marks.prepare_frame(world, distinct_palette(), {}); }

    // The entry of an item drawn with its frame's hot spot at (sx, sy), not mirrored.
    DrawItem entry_of(const Item& item, std::int32_t sx, std::int32_t sy) {
        const ShapeFrame& f = cache.get(item.shape)->frames.at(item.frame);
        return {.item = &item, .frame = &f, .screen_x = sx, .screen_y = sy, .left = sx - f.x_offset,
                .top = sy - f.y_offset, .right = sx - f.x_offset + f.width, .bottom = sy - f.y_offset + f.height};
    }

    FlexArchive archive;
    ShapeCache cache;
    World world;
    ImpactMarks marks;
};

}  // namespace halvrost::testing
