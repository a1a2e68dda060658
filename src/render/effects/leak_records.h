#pragma once
// The records of the barrel leaks: solids, puddles and their nodes, barrels and their holes, drops,
// wall splashes, fire contacts and heating barrels, and the lights and smoke points the effect
// gives. Positions are world units (z the height) unless a field says otherwise; ticks are kernel
// ticks.

#include <cstdint>
#include <memory>
#include <vector>

namespace halvrost::leak {

// The box of one world item, as the oil and the drops meet it.
struct Solid {
    std::uint16_t id = 0;
    std::int32_t x_min = 0, x_max = 0, y_min = 0, y_max = 0, z_min = 0, z_max = 0;
};
using Solids = std::vector<Solid>;

// An axis-aligned box of the plane; empty when a minimum lies above its maximum.
struct Bounds {
    double x_min = 0, y_min = 0, x_max = -1, y_max = -1;
    bool empty() const { return x_min > x_max || y_min > y_max; }
};

// One blob of a puddle's shape. A child (parent >= 0) takes its centre and radius from its
// parent through the factors.
struct PuddleNode {
    double x = 0, y = 0;
    double radius = 0;  // 0: the node does not count
    std::int32_t parent = -1;
    double offset_x = 0, offset_y = 0;  // child centre = parent centre + parent radius * these
    double radius_factor = 0;
    std::uint8_t trail = 0;  // laid by a moving barrel
};

// A grid of 4-unit cells over the plane.
struct GridFrame {
    double x = 0, y = 0;  // origin, multiples of 4
    std::int32_t width = 0, height = 0;
};

// The fire's view of a puddle, built at ignition.
struct BurnGrid {
    GridFrame frame{};
    std::vector<float> depths{};     // per cell, 0..1; -1 for a dry cell
    std::vector<float> distances{};  // per cell corner: noisy distance from the ignition point
    struct Tile {
        std::int32_t col = 0, row = 0;  // first cell of an 8 x 8-cell tile with a wet cell
    };
    struct Rect {
        double x_min = 0, y_min = 0, x_max = 0, y_max = 0;  // the tile's wet part, trimmed by walls
    };
    std::vector<Tile> tiles{};
    std::vector<Rect> rects{};  // one per tile
};

// A patch of oil on one floor level. Nodes are only appended; a child follows its parent.
struct Puddle {
    std::uint32_t id = 0;
    std::int32_t level = 0;
    std::vector<PuddleNode> nodes{};
    std::uint32_t seed = 0;
    bool burning = false;
    bool burnt_out = false;
    float fuel_factor = 1.0f;
    std::uint32_t burn_start = 0;
    std::uint32_t burn_length = 0;
    double ignition_x = 0, ignition_y = 0;
    BurnGrid burn{};
    GridFrame field_frame{};
    std::vector<float> field{};  // row-major over field_frame; empty: no grid
    std::uint32_t raster_tick = 0;
    bool dirty = true;
    Bounds bounds{};  // the wet area of the field grid widened by one cell
};

// A pool node of a burst barrel growing to its radius over 12 ticks.
struct PoolGrowth {
    std::int32_t puddle_id = 0;
    std::int64_t node = 0;
    double target_radius = 0;
    std::uint32_t start_tick = 0;
};

struct Hole {
    double dir_x = 0, dir_y = 0;        // unit vector from the barrel's centre
    double offset_x = 0, offset_y = 0;  // hole position minus the item's x, y
    double height = 0;                  // above the barrel's z
    std::uint32_t open_tick = 0;
    std::uint8_t front = 0;  // faces the viewer
    std::uint8_t flowing = 0;
    double pooled = 0;  // volume fed into the pool since it started
    std::uint32_t seed = 0;
    std::int32_t pool_node = -1, spread_node = -1;
    double flow = 0;  // oil lost this tick while the barrel moves
};

struct Barrel {
    std::uint16_t id = 0, shape = 0, frame = 0;
    std::int32_t x = 0, y = 0, z = 0;  // the maximum corner of the footprint
    std::int32_t floor_level = 0;
    double size_x = 0, size_y = 0, height = 0;
    double radius = 0;
    double oil = 0;  // height of the oil left
    std::vector<Hole> holes{};
    std::int32_t pool_id = 0;  // 0: none yet
    bool moving = false;
    std::uint32_t last_move_tick = 0;
    double trail_start_x = 0, trail_start_y = 0;
    double trail_length = 0;
    std::vector<std::int32_t> fed_puddles{};  // earlier pools left behind

    double centre_x() const { return x - size_x / 2; }
    double centre_y() const { return y - size_y / 2; }
};

// A burning drop in flight.
struct Drop {
    double x = 0, y = 0, z = 0;
    double vx = 0, vy = 0, vz = 0;  // units per tick
    std::uint32_t birth = 0;
    std::uint32_t hash = 0;
    float size = 0;  // 0.5 to 1.4
    double volume = 0;
    std::shared_ptr<const Solids> solids{};  // shared by the drops of one burst
};

// A stain left by a drop on a wall face.
struct WallSplash {
    std::uint16_t id = 0, shape = 0, frame = 0;  // the wall's item as it was hit
    std::int32_t item_x = 0, item_y = 0, item_z = 0;
    std::int32_t axis = 0;  // 0: a face at the solid's x maximum; 1: at its y maximum
    double x = 0, y = 0, z = 0;
    float size = 0;
    std::uint32_t tick = 0;
    std::uint32_t life = 0;
    std::uint32_t hash = 0;
};

// An NPC on fire.
struct Contact {
    std::uint16_t id = 0;
    std::uint32_t end_tick = 0;
    std::uint32_t next_hit = 0;
};

// A barrel standing in fire.
struct HeatingBarrel {
    std::uint16_t id = 0, shape = 0;
    float heat = 0;
    float threshold = 0;  // 60 to 120
    std::uint32_t last_tick = 0;
};

// A light of the fire in lighting space (x and y doubled, z scaled by 3.266). No spot, no halo.
struct GlowLight {
    float x = 0, y = 0, z = 0;
    float r = 0, g = 0, b = 0;
    float radius = 0;
    std::uint16_t owner = 0;  // item whose own box casts no shadow of it
};

// A point where smoke rises, in lighting space.
struct SmokePoint {
    float x = 0, y = 0, z = 0;
};

}  // namespace halvrost::leak
