#include "world/combat/aim_point.h"
#include "world/world.h"

namespace halvrost {

namespace {

// How far below the top of the target the aim goes, by its height steps h and the height of the
// shooter above it.
std::int32_t aim_drop(std::int32_t h, std::int32_t shooter_above) {
    if (h == 0) return 0;
    if (h < 3) return -8;
    if (shooter_above < -47) return -8;
    if (shooter_above < 48) return -16;
    if (h >= 7) return -40;
    if (h == 6) return -32;
    return -16;
}

}  // namespace

WorldPosition target_aim_point(const World& world, std::uint16_t shooter, std::uint16_t target) {
    const Item* aimed = world.find_item(target);
    if (!aimed) return {};
    const WorldPosition at = world.world_position(*aimed);
    const ShapeInfo* info = world.shape_info(aimed->shape);
    const std::int32_t fx = info ? info->footprint_x : 0;
    const std::int32_t fy = info ? info->footprint_y : 0;
    const std::int32_t h = info ? info->footprint_z : 0;
    const Item* from = world.find_item(shooter);
    const std::int32_t shooter_z = from ? world.world_position(*from).z : 0;
    const std::int32_t z = at.z + 8 * h + aim_drop(h, shooter_z - at.z);
    return {static_cast<std::uint16_t>(at.x) - 8 * fx, static_cast<std::uint16_t>(at.y) - 8 * fy,
            static_cast<std::uint8_t>(z)};
}

}  // namespace halvrost
