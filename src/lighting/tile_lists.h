#pragma once
// What one 16 x 16 tile of the picture is lit by: the lights that reach its item points, per light
// the boxes that can shadow it, the halos over it on screen and the smoke puffs over it.

#include <cstdint>
#include <span>
#include <vector>

namespace halvrost {

inline constexpr std::int32_t lighting_tile_size = 16;

struct TileLists {
    std::vector<std::uint32_t> lights;    // frame-light indices, ascending
    std::vector<std::uint32_t> box_ends;  // per entry of lights: the size of boxes after its boxes
    std::vector<std::uint32_t> boxes;     // per light in turn, the box indices that can shadow the tile
    std::vector<std::uint32_t> halos;     // frame lights whose halo meets the tile, ascending
    std::vector<std::uint32_t> puffs;     // puffs over the tile, far to near

    void clear() {
        lights.clear();
        box_ends.clear();
        boxes.clear();
        halos.clear();
        puffs.clear();
    }

    // The boxes listed for entry `light` of lights.
    std::span<const std::uint32_t> boxes_of(std::size_t light) const {
        const std::uint32_t from = light == 0 ? 0u : box_ends[light - 1];
        return std::span<const std::uint32_t>(boxes).subspan(from, box_ends[light] - from);
    }
};

}  // namespace halvrost
