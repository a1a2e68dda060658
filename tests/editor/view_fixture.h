#pragma once
// An EditorApp whose view draws a handful of flat-coloured test shapes: each shape n of 1-7 is an
// 8 x 20 block of colour 10 n with its hot spot at (4, 19), so expected pictures can be computed.
// The view is 1000 x 600 at the window's top-left, centred so that the picture starts at screen (0, 0).

#include <array>
#include <memory>
#include <vector>

#include "editor_harness.h"
#include "gamedata/type_flags.h"
#include "map_item_maker.h"
#include "render/shape_cache.h"
#include "sample-data/shape_encoder.h"

namespace halvrost::editor::test {

namespace view_shape {
inline constexpr std::uint16_t block = 1;     // scenery, footprint 2 x 2 x 1
inline constexpr std::uint16_t flat = 2;      // footprint 0 x 0 x 0
inline constexpr std::uint16_t long_box = 3;  // footprint 4 x 1 x 2
inline constexpr std::uint16_t glob_egg = 4;  // family 3, an editor marker, footprint 0 x 0
inline constexpr std::uint16_t trigger = 5;   // family 4, an editor marker
inline constexpr std::uint16_t piece = 6;     // what the test glob holds
inline constexpr std::uint16_t teleport = 7;  // family 8: frame 0 departure, frame 1 arrival
inline constexpr std::uint16_t wide = 8;      // one frame of 4096 x 1
inline constexpr std::uint16_t count = 9;
}  // namespace view_shape

inline std::uint8_t view_colour(std::uint16_t shape) { return static_cast<std::uint8_t>(10 * shape); }

// A top-level item of the open map.
inline gen::MapItem placed(std::int32_t id, std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z = 0,
                           std::uint16_t quality = 0) {
    gen::MapItem item = make_item(id, shape, 0, quality, 0, 0, x, y);
    item.z = z;
    return item;
}

class ViewFixture {
public:
    ViewFixture() : app_(harness_.open()) {
        for (std::uint16_t n = 1; n < view_shape::wide; ++n)
            entries_[n] = sample::encode_shape({sample::Picture(8, 20, 4, 19, view_colour(n))}, {.prefix = true});
        entries_[view_shape::wide] = sample::encode_shape({sample::Picture(4096, 1, 0, 0, 1)}, {.prefix = true});
        app_.shape_cache = std::make_unique<ShapeCache>(
            [this](std::uint64_t n) { return n < entries_.size() ? ByteSpan(entries_[n]) : ByteSpan(); },
            shape_header_form::world);
        std::vector<ShapeInfo> flags(view_shape::count);
        const auto set = [&](std::uint16_t n, std::uint8_t family, std::uint8_t x, std::uint8_t y, std::uint8_t z,
                             std::uint32_t bits) {
            flags[n] = ShapeInfo{.flags = bits, .family = family, .footprint_x = x, .footprint_y = y, .footprint_z = z};
        };
        set(view_shape::block, 0, 2, 2, 1, 0);
        set(view_shape::flat, 0, 0, 0, 0, 0);
        set(view_shape::long_box, 0, 4, 1, 2, 0);
        set(view_shape::glob_egg, 3, 0, 0, 0, shape_flag::not_drawn);
        set(view_shape::trigger, 4, 1, 1, 0, shape_flag::not_drawn);
        set(view_shape::piece, 0, 1, 1, 0, 0);
        set(view_shape::teleport, 8, 1, 1, 0, shape_flag::not_drawn);
        app_.type_flags = flags;
        app_.xform_palette.reset();
        app_.items.clear();
        app_.view_w = 1000;
        app_.view_h = 600;
        app_.zoom = 1;
        app_.view_center_x = 500;
        app_.view_center_y = 300;
        app_.world_outdated = true;
    }

    EditorApp& app() { return app_; }
    EditorHarness& harness() { return harness_; }

private:
    EditorHarness harness_;
    EditorApp& app_;
    std::array<Bytes, view_shape::count> entries_{};
};

}  // namespace halvrost::editor::test
