#pragma once
// A floor of tiles drawn through the engine's own display list, captured and lit on the processor,
// for tests of where light falls: the lit picture is read at the screen point of a place on the
// floor. Every light maker is off and the ambient light is 0 until a test turns one on, so a floor
// pixel that no light reaches is black.

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "shade_scene.h"
#include "world/world_position.h"

namespace halvrost::testing {

inline constexpr std::uint32_t black = 0xFF000000u;
inline constexpr std::int32_t floor_tile = 64;

// A channel of a lit pixel (16 red, 8 green, 0 blue) made linear again.
inline double linear_channel(std::uint32_t pixel, int shift) {
    return std::pow(static_cast<double>((pixel >> shift) & 0xFFu) / 255.0, 2.2);
}

class LitFloorTest : public LightingTest {
protected:
    LitFloorTest() {
        options.glow_lights = options.light_shapes = options.effect_lights = options.flashlight = options.liquids = 0;
        options.volumetric_smoke = options.shadows = 0;
        options.ambient = 0.0f;
    }

    // Tiles of one colour at height 0 covering x and y from 0 to `extent`.
    void lay_floor(std::int32_t extent, int colour) {
        floor_colour_ = colour;
        add_shape(shape::floor, {diamond(floor_tile, floor_tile / 2, colour, colour)});
        for (std::int32_t y = floor_tile; y <= extent; y += floor_tile)
            for (std::int32_t x = floor_tile; x <= extent; x += floor_tile)
                world.add_item({.shape = shape::floor, .x = x, .y = y});
    }

    // Draws a `width` x `height` view centred on the place, captures it at `tick` and lights it.
    void light_view(WorldPosition centre, std::int32_t width, std::int32_t height, std::uint32_t tick = 0) {
        origin_ = {centre.x / 2 - centre.y / 2 - width / 2, centre.x / 4 + centre.y / 4 - centre.z - height / 2};
        const std::vector<DrawItem> list = build_draw_list(world, cache, origin_, width, height, nullptr, nullptr);
        view_ = Surface8(width, height, 0);
        draw_items(view_, list, nullptr, {});
        lighting.capture(world, list, view_, origin_.x, origin_.y, palette, options, tick);
        lit_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        ASSERT_TRUE(lighting.shade(world, view_, palette, options, {}, lit_.data()));
    }

    // The lit pixel where a place on the floor shows. Places lie inside a tile, away from its edges,
    // where the view ray meets the tile's top rather than one of its sides.
    std::uint32_t lit_at(WorldPosition p) const {
        const std::int32_t in_x = p.x % floor_tile, in_y = p.y % floor_tile;
        EXPECT_TRUE(in_x >= 8 && in_x <= floor_tile - 8 && in_y >= 8 && in_y <= floor_tile - 8)
            << "(" << p.x << ", " << p.y << ") lies on a tile's edge";
        const std::array<std::int32_t, 2> at = pixel_of(p);
        const bool inside = at[0] >= 0 && at[1] >= 0 && at[0] < view_.width && at[1] < view_.height;
        const std::size_t index = inside ? static_cast<std::size_t>(at[1] * view_.width + at[0]) : 0;
        EXPECT_TRUE(inside && view_.pixels[index] == floor_colour_)
            << "(" << p.x << ", " << p.y << ") does not show the floor";
        return lit_[index];
    }

    // Where the view ray through the centre of the place's pixel meets the floor (z = 0), in doubled
    // world units.
    std::array<double, 2> floor_point(WorldPosition p) const {
        const std::array<std::int32_t, 2> at = pixel_of(p);
        const double sx = at[0] + origin_.x + 0.5, sy = at[1] + origin_.y + 0.5;
        return {2 * sx + 4 * sy, 4 * sy - 2 * sx};
    }

    // The last lit picture, row by row.
    const std::vector<std::uint32_t>& lit() const { return lit_; }

private:
    std::array<std::int32_t, 2> pixel_of(WorldPosition p) const {
        return {static_cast<std::int32_t>(std::floor(p.x / 2.0 - p.y / 2.0)) - origin_.x,
                static_cast<std::int32_t>(std::floor(p.x / 4.0 + p.y / 4.0 - p.z)) - origin_.y};
    }

    int floor_colour_ = colour::middle;
    ViewOrigin origin_;
    Surface8 view_;
    std::vector<std::uint32_t> lit_;
};

}  // namespace halvrost::testing
