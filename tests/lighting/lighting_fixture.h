#pragma once
// A WorldLighting over a shape cache of frames made per test, a World whose type-flag table gives
// the lighting's shapes chosen footprints and flags, a palette with the glowing colours 1-14, and
// hand-made display-list entries.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "gamedata/type_flags.h"
#include "lighting/lighting_space.h"
#include "lighting/world_lighting.h"
#include "render/shape_cache.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace halvrost::testing {

// The lighting's height scale, as the float the shading works in.
inline constexpr auto k = static_cast<float>(lighting_k);

// Palette indices of the test palette.
namespace colour {
inline constexpr int glow = 5;     // one of the glowing colours 1-14: (255, 200, 60)
inline constexpr int dark = 20;    // (60, 60, 60): luminance below 0.62
inline constexpr int middle = 100; // (200, 200, 200): luminance between 0.62 and 0.85
inline constexpr int white = 200;  // luminance 1
}  // namespace colour

namespace shape {
inline constexpr std::uint16_t wall = 600;       // footprint (1, 4, 5)
inline constexpr std::uint16_t crate = 601;      // footprint (2, 2, 1)
inline constexpr std::uint16_t statue = 602;     // footprint (1, 1, 4), drawn as a billboard (0x200000)
inline constexpr std::uint16_t player = 700;     // footprint (2, 2, 5)
inline constexpr std::uint16_t floodlight = 148; // footprint (1, 1, 2)
inline constexpr std::uint16_t beacon = 450;     // footprint (1, 1, 2)
inline constexpr std::uint16_t acid = 336;       // liquid, footprint (4, 2, 0)
inline constexpr std::uint16_t fire = 473;
inline constexpr std::uint16_t blast = 796;
inline constexpr std::uint16_t spark = 900;      // an ordinary effect sprite
inline constexpr std::uint16_t gun = 46;         // smoke-table row: frame 1, muzzle one frame back
inline constexpr std::uint16_t smoke_free = 937; // footprint (2, 2, 4): no gun smoke near it
inline constexpr std::uint16_t floor = 610;      // footprint (4, 4, 0)
inline constexpr std::uint16_t pillar = 611;     // solid, footprint (1, 1, 3)
inline constexpr std::uint16_t fence = 612;      // solid, footprint (1, 4, 2)
inline constexpr std::uint16_t lamp = 672;       // a light-shape row; solid, footprint (1, 1, 3)
}  // namespace shape

inline std::vector<ShapeInfo> lighting_shape_table() {
    std::vector<sample::ShapeRecord> records(1000);
    records[shape::wall] = {.flags = shape_flag::solid, .footprint_x = 1, .footprint_y = 4, .footprint_z = 5};
    records[shape::crate] = {.flags = shape_flag::solid, .footprint_x = 2, .footprint_y = 2, .footprint_z = 1};
    records[shape::statue] = {.flags = 0x200000, .footprint_x = 1, .footprint_y = 1, .footprint_z = 4};
    records[shape::player] = {.footprint_x = 2, .footprint_y = 2, .footprint_z = 5};
    records[shape::floodlight] = {.footprint_x = 1, .footprint_y = 1, .footprint_z = 2};
    records[shape::beacon] = {.footprint_x = 1, .footprint_y = 1, .footprint_z = 2};
    records[shape::acid] = {.flags = shape_flag::floor_tile, .footprint_x = 4, .footprint_y = 2, .footprint_z = 0};
    records[shape::floor] = {.footprint_x = 4, .footprint_y = 4, .footprint_z = 0};
    records[shape::pillar] = {.flags = shape_flag::solid, .footprint_x = 1, .footprint_y = 1, .footprint_z = 3};
    records[shape::fence] = {.flags = shape_flag::solid, .footprint_x = 1, .footprint_y = 4, .footprint_z = 2};
    records[shape::lamp] = {.flags = shape_flag::solid, .footprint_x = 1, .footprint_y = 1, .footprint_z = 3};
    records[shape::gun] = {.footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    records[shape::smoke_free] = {.flags = shape_flag::solid, .footprint_x = 2, .footprint_y = 2, .footprint_z = 4};
    return parse_typeflags(sample::typeflag_file(records));
}

inline Palette lighting_test_palette() {
    Palette p{};
    const auto set = [&](int i, int r, int g, int b) {
        p[static_cast<std::size_t>(i) * 3] = static_cast<std::uint8_t>(r);
        p[static_cast<std::size_t>(i) * 3 + 1] = static_cast<std::uint8_t>(g);
        p[static_cast<std::size_t>(i) * 3 + 2] = static_cast<std::uint8_t>(b);
    };
    for (int i = 1; i <= 14; ++i) set(i, 255, 200, 60 + 10 * i);
    set(colour::dark, 60, 60, 60);
    set(colour::middle, 200, 200, 200);
    set(colour::white, 255, 255, 255);
    return p;
}

// A picture of one colour with its hot spot at the bottom-left corner.
inline sample::Picture solid_picture(int width, int height, int fill) {
    return sample::Picture(width, height, 0, height - 1, fill);
}

class LightingTest : public ::testing::Test {
protected:
    LightingTest()
        : cache(
              [this](std::uint64_t n) {
                  const auto it = shape_bytes.find(n);
                  return it == shape_bytes.end() ? ByteSpan{} : ByteSpan(it->second);
              },
              shape_header_form::world),
          world(lighting_shape_table()),
          lighting(cache, 2),
          palette(lighting_test_palette()) {
        options.flashlight = 0;  // most tests look at other lights
    }

    // Adds a shape made of these frames; must come before the shape is first used.
    const Shape& add_shape(std::uint16_t number, const std::vector<sample::Picture>& frames) {
        shape_bytes[number] = sample::encode_shape(frames, {.compressed = true, .prefix = true});
        return *cache.get(number);
    }

    // An item that lives as long as the test and is not in the World.
    const Item& item(Item record) { return items.emplace_back(std::move(record)); }

    // An entry drawing the frame with its top-left at (left, top); the box fields as given.
    DrawItem entry(const Item& it, const ShapeFrame& frame, std::int32_t left, std::int32_t top,
                   bool flipped = false) const {
        DrawItem e;
        e.item = &it;
        e.frame = &frame;
        e.left = left;
        e.top = top;
        e.right = left + frame.width;
        e.bottom = top + frame.height;
        e.screen_x = left + frame.x_offset;
        e.screen_y = top + frame.y_offset;
        e.flipped = flipped;
        e.x2 = 2 * it.x;
        e.y2 = 2 * it.y;
        e.z = it.z;
        e.min_x2 = e.x2 - 32;
        e.min_y2 = e.y2 - 32;
        e.top_z = it.z + 8;
        return e;
    }

    double capture(const std::vector<DrawItem>& list, Surface8 view, std::uint32_t tick = 0) {
        return lighting.capture(world, list, view, 0, 0, palette, options, tick);
    }

    std::vector<LightSource> lights_of_frame() {
        std::vector<LightSource> lights;
        lighting.frame_lights(world, options, lights);
        return lights;
    }

    std::int32_t pixel_item(std::int32_t x, std::int32_t y) const {
        const CapturedView& v = lighting.captured();
        return v.pixel_item[static_cast<std::size_t>(y * v.width + x)];
    }
    int self_lit(std::int32_t x, std::int32_t y) const {
        const CapturedView& v = lighting.captured();
        return v.self_lit[static_cast<std::size_t>(y * v.width + x)];
    }

    std::map<std::uint64_t, Bytes> shape_bytes;
    ShapeCache cache;
    World world;
    WorldLighting lighting;
    Palette palette;
    LightingOptions options;
    std::deque<Item> items;
};

}  // namespace halvrost::testing
