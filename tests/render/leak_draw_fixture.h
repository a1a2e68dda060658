#pragma once
// Small synthetic frames for the barrel leaks' drawing: a 320 x 240 view of a floor around a test
// point, items drawn as opaque frames covering their whole screen box, and a palette of distinct
// colours.

#include <cstdint>
#include <memory>
#include <vector>

#include "gamedata/surface8.h"
#include "leak_fixture.h"
#include "render/draw_item.h"
#include "sample-data/decoded_frame.h"

namespace halvrost::testing {

namespace leak_view {
inline constexpr std::int32_t width = 320, height = 240;
inline constexpr double cx = 1256, cy = 1256;  // shows at the view's centre at height 0
inline constexpr std::int32_t vx = -160, vy = 628 - 120;
inline constexpr std::uint8_t ground = 100;  // the colour every test frame is filled with
inline constexpr std::int32_t hole_x = 160, hole_y = 121;  // a transparent pixel of the floor frame
}  // namespace leak_view

class LeakDrawTest : public LeakTest {
protected:
    LeakDrawTest() : surface(leak_view::width, leak_view::height, leak_view::ground) {}

    // A frame of the whole view, opaque but for the hole pixel.
    const ShapeFrame& floor_frame() {
        if (!floor_) {
            sample::Picture pic(leak_view::width, leak_view::height, 0, 0, leak_view::ground);
            pic.at(leak_view::hole_x, leak_view::hole_y) = sample::transparent;
            floor_ = std::make_unique<sample::DecodedFrame>(pic);
        }
        return floor_->frame();
    }

    // The entry of a flat item with box x0..x1, y0..y1 and top `top_z`, drawn over the whole view.
    DrawItem floor_entry(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t top_z = 0,
                         const Item* item = nullptr) {
        return {.item = item, .frame = &floor_frame(), .x2 = 2 * x1, .y2 = 2 * y1, .z = top_z,
                .min_x2 = 2 * x0, .min_y2 = 2 * y0, .top_z = top_z, .left = 0, .top = 0,
                .right = leak_view::width, .bottom = leak_view::height};
    }

    void prepare(const std::vector<DrawItem>& list = {}, const Palette& palette = sample::distinct_palette()) {
        leaks.prepare_frame(world, palette, list, leak_view::vx, leak_view::vy, leak_view::width, leak_view::height);
    }

    // A fresh view of the ground colour.
    void wipe() { surface = Surface8(leak_view::width, leak_view::height, leak_view::ground); }

    std::uint8_t pixel(std::int32_t c, std::int32_t r) const {
        return surface.pixels[static_cast<std::size_t>(r * surface.width + c)];
    }
    std::size_t changed() const {
        std::size_t n = 0;
        for (std::uint8_t v : surface.pixels) n += v != leak_view::ground ? 1 : 0;
        return n;
    }
    // What table t makes of the ground colour.
    std::uint8_t through(std::size_t t) const { return leaks.draw_tables()[t][leak_view::ground]; }

    Surface8 surface;
    std::unique_ptr<sample::DecodedFrame> floor_;
};

}  // namespace halvrost::testing
