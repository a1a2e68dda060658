#pragma once
// A World and a world-shape cache over a few shapes made for the view tests, and hand-made display
// list entries for the ordering tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/type_flags.h"
#include "render/draw_item.h"
#include "render/shape_cache.h"
#include "sample-data/flex_image.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace halvrost::testing {

namespace view_shape {
inline constexpr std::uint16_t absent = 0;
// Footprint (2, 1, 3). Frame 0: 20 x 10, hot spot (5, 9), colour 32 + column, transparent at
// (10, 5) and at the top of its rightmost column (19, 0). Frame 1: the same size in colour 40.
inline constexpr std::uint16_t block = 1;
inline constexpr std::uint16_t tile = 2;   // footprint (4, 4, 0); 64 x 32 of colour 50
inline constexpr std::uint16_t glass = 3;  // translucent, footprint (1, 2, 3); 8 x 8 of colour 250
inline constexpr std::uint16_t ghost = 4;  // never drawn (flag 0x10000)
inline constexpr std::uint16_t bare = 5;   // past the ShapeInfo table; 6 x 4 of colour 60
}  // namespace view_shape

inline constexpr std::int32_t block_width = 20;
inline constexpr std::int32_t block_height = 10;
inline constexpr std::int32_t block_hot_x = 5;
inline constexpr std::int32_t block_hot_y = 9;
inline constexpr std::uint8_t glass_colour = 250;

inline sample::Picture block_picture() {
    sample::Picture p(block_width, block_height, block_hot_x, block_hot_y);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.at(x, y) = 32 + x;
    p.at(10, 5) = sample::transparent;
    p.at(block_width - 1, 0) = sample::transparent;
    return p;
}

inline Bytes view_shapes_file() {
    const sample::FrameCoding coding{.compressed = true, .prefix = true};
    return sample::flex_image({
        std::nullopt,
        sample::encode_shape({block_picture(), sample::Picture(block_width, block_height, block_hot_x, block_hot_y, 40)},
                             coding),
        sample::encode_shape({sample::Picture(64, 32, 32, 31, 50)}, coding),
        sample::encode_shape({sample::Picture(8, 8, 4, 7, glass_colour)}, coding),
        sample::encode_shape({sample::Picture(4, 4, 2, 3, 70)}, coding),
        sample::encode_shape({sample::Picture(6, 4, 3, 3, 60)}, coding),
    });
}

inline std::vector<ShapeInfo> view_shape_table() {
    std::vector<sample::ShapeRecord> records(view_shape::bare);
    records[view_shape::block] = {.footprint_x = 2, .footprint_y = 1, .footprint_z = 3};
    records[view_shape::tile] = {.footprint_x = 4, .footprint_y = 4, .footprint_z = 0};
    records[view_shape::glass] = {.flags = shape_flag::translucent, .footprint_x = 1, .footprint_y = 2, .footprint_z = 3};
    records[view_shape::ghost] = {.flags = shape_flag::not_drawn, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    return parse_typeflags(sample::typeflag_file(records));
}

class ViewTest : public ::testing::Test {
protected:
    ViewTest() : archive(view_shapes_file(), "shapes"), cache(archive, shape_header_form::world), world(view_shape_table()) {}

    // Inserts the item under its own id (which must not be 0) and returns it.
    const Item& put(Item item) { return world.insert_item(std::move(item)); }

    const ShapeFrame& frame_of(std::uint16_t shape, std::size_t frame = 0) { return cache.get(shape)->frames.at(frame); }

    FlexArchive archive;
    ShapeCache cache;
    World world;
};

// A hand-made entry with a depth box in quarter units (x0..x1, y0..y1, z0..z1) and a screen box.
struct HandEntry {
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    std::int32_t left = 0, top = 0, right = 10, bottom = 10;
    std::uint32_t shape_flags = 0;
};

inline DrawItem hand_entry(const Item& item, const HandEntry& h) {
    return {.item = &item, .x2 = 4 * h.x1, .y2 = 4 * h.y1, .z = h.z0, .min_x2 = 4 * h.x0, .min_y2 = 4 * h.y0,
            .top_z = h.z1, .left = h.left, .top = h.top, .right = h.right, .bottom = h.bottom,
            .shape_flags = h.shape_flags};
}

// Items that live as long as the test, for hand-made entries; ids as given.
class ItemPool {
public:
    const Item& make(std::uint16_t id) {
        items_.push_back(Item{.id = id});
        return items_.back();
    }

private:
    std::deque<Item> items_;
};

}  // namespace halvrost::testing
