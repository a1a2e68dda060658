#include "gen/piece.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::uint8_t floor_side = 16;  // cells
constexpr std::uint8_t wall_height = 12;  // steps of 8 units

// Size index of a wall length in cells, or -1 for a length no wall piece has.
int size_index(std::uint8_t length) {
    for (int i = 0; i < wall_sizes; ++i)
        if (length == (1 << i)) return i;
    return -1;
}

}  // namespace

bool is_floor_piece(const ShapeInfo& info) {
    constexpr std::uint32_t floor_flags = shape_flag::solid | shape_flag::floor_tile;
    return info.footprint_x == floor_side && info.footprint_y == floor_side && info.footprint_z == 0 &&
           info.family == family::scenery && (info.flags & floor_flags) == floor_flags;
}

std::optional<WallKind> wall_kind(const ShapeInfo& info) {
    if (is_floor_piece(info) || info.footprint_z != wall_height || info.family != family::scenery ||
        (info.flags & shape_flag::solid) == 0)
        return std::nullopt;
    if (info.footprint_x == 1 && size_index(info.footprint_y) >= 0) return WallKind{1, size_index(info.footprint_y)};
    if (info.footprint_y == 1 && size_index(info.footprint_x) >= 0) return WallKind{0, size_index(info.footprint_x)};
    return std::nullopt;
}

}  // namespace halvrost::editor::gen
