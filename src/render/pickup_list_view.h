#pragma once
// The list of recent pickups at the top left of the 640 x 480 layer: for each of the World's
// notices a row of background tiles, its icon, its count and its name. The notices belong to
// the World; this only draws them.

#include <cstdint>
#include <span>

#include "gamedata/font.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"
#include "world/world_records.h"

namespace halvrost {

class ShapeCache;

class PickupListView {
public:
    static constexpr std::int32_t row_height = 32;
    static constexpr std::int32_t tile_width = 28;

    // Everything is borrowed and must outlive the view.
    PickupListView(ShapeCache& screen_shapes, const FontSet& fonts, const BlendData& blend);

    // Draws every notice that has a name; row i always starts at y = 32i, free records included.
    void draw(Surface8& surface, std::span<const PickupNotice> notices);

private:
    ShapeCache* shapes_;
    const FontSet* fonts_;
    const BlendData* blend_;
};

}  // namespace halvrost
