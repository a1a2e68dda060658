#pragma once
// A small synthetic map for the geometry, movement and container intrinsics: boxes of known
// footprints around one spot of the fast area, and shape 794 with the rules it gives fit tests.

#include <cstdint>
#include <vector>

#include "intrinsic_world.h"

namespace halvrost::testing {

// Shapes of the geometry world.
namespace geometry_shape {
inline constexpr std::uint16_t crate = 1;      // solid, 32 x 32 x 16
inline constexpr std::uint16_t box = 2;        // solid, 32 x 32 x 8
inline constexpr std::uint16_t board = 3;      // solid, 64 x 32 x 8
inline constexpr std::uint16_t flat = 4;       // solid, 32 x 32, no height
inline constexpr std::uint16_t column = 5;     // solid, 64 x 32 x 32
inline constexpr std::uint16_t wall = 6;       // solid and fixed, 16 x 256 x 64
inline constexpr std::uint16_t ghost = 7;      // collision class 0x20 only, 32 x 32 x 16
inline constexpr std::uint16_t chest = 8;      // a family-6 container, 32 x 32 x 16
inline constexpr std::uint16_t body = 9;       // a family-7 holder of items, 32 x 32 x 16
inline constexpr std::uint16_t keycard = 273;
inline constexpr std::uint16_t fit_rule = 794;
}  // namespace geometry_shape

// The rules that shape 794 gives the fit test of intrinsic 188.
enum class FitRule { solid, solid_flat, ghost_only, absent };

inline ShapeInfo box_shape(std::uint32_t flags, std::uint8_t fx, std::uint8_t fy, std::uint8_t fz, std::uint8_t weight = 10) {
    ShapeInfo i;
    i.flags = flags;
    i.footprint_x = fx;
    i.footprint_y = fy;
    i.footprint_z = fz;
    i.weight = weight;
    return i;
}

inline std::vector<ShapeInfo> geometry_shapes(FitRule rule = FitRule::solid) {
    std::vector<ShapeInfo> shapes(rule == FitRule::absent ? 700 : 795);
    shapes[geometry_shape::crate] = box_shape(0x2, 2, 2, 2);
    shapes[geometry_shape::box] = box_shape(0x2, 2, 2, 1);
    shapes[geometry_shape::board] = box_shape(0x2, 4, 2, 1);
    shapes[geometry_shape::flat] = box_shape(0x2, 2, 2, 0);
    shapes[geometry_shape::column] = box_shape(0x2, 4, 2, 4);
    shapes[geometry_shape::wall] = box_shape(0x2 | 0x1, 1, 16, 8);
    shapes[geometry_shape::ghost] = box_shape(0x40, 2, 2, 2);
    shapes[geometry_shape::chest] = box_shape(0x2, 2, 2, 2);
    shapes[geometry_shape::chest].family = family::container;
    shapes[geometry_shape::body] = box_shape(0x2, 2, 2, 2);
    shapes[geometry_shape::body].family = family::monster_egg;
    shapes[geometry_shape::keycard] = box_shape(0, 1, 1, 1, 1);
    if (rule == FitRule::solid) shapes[geometry_shape::fit_rule] = box_shape(0x2, 1, 1, 1);
    if (rule == FitRule::solid_flat) shapes[geometry_shape::fit_rule] = box_shape(0x2 | 0x1, 1, 1, 1);
    if (rule == FitRule::ghost_only) shapes[geometry_shape::fit_rule] = box_shape(0x40, 1, 1, 1);
    return shapes;
}

struct GeometryWorld : IntrinsicWorld {
    explicit GeometryWorld(FitRule rule = FitRule::solid,
                           const std::vector<sample::UsecodeClassEntry>& entries = {{"TEST", std::nullopt},
                                                                                    {"CAMERACO", std::nullopt}})
        : IntrinsicWorld(geometry_shapes(rule), entries) {
        world.update_fast_area(base, base);
    }
    WorldPosition at(std::uint16_t id) const {
        const Item& item = *world.find_item(id);
        return {item.x, item.y, item.z};
    }
};

}  // namespace halvrost::testing
