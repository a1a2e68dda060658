// The frame's own lights in their fixed order: the items' lights, the flashes of shots, the
// player's flashlight and the glow over liquids; and the flashes themselves.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <utility>

#include "gamedata/type_flags.h"
#include "lighting/light_filters.h"
#include "lighting/lighting_hash.h"
#include "lighting/world_lighting.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The angle of one of the 16 world directions (0 facing -y, clockwise in steps of 22.5 degrees).
double direction_angle(std::uint32_t direction) { return (direction & 15u) * (std::numbers::pi / 8.0); }

// The look of one flash kind: life in ticks, red strength, radius, and green and blue as fractions
// of the red.
struct FlashKind {
    std::uint32_t life;
    float strength;
    float radius;
    float green;
    float blue;
};

// Kinds 1 and 11 share a look, and so do 2 and 13. Any other kind gives no look, so add_flash
// drops it.
std::optional<FlashKind> flash_kind(std::int32_t kind) {
    switch (kind) {
        case 1:
        case 11: return FlashKind{4, 2.4f, 650.0f, 0.72f, 0.38f};
        case 2:
        case 13: return FlashKind{5, 2.8f, 750.0f, 0.72f, 0.38f};
        case 3: return FlashKind{5, 2.0f, 600.0f, 0.6f, 0.3f};
        default: return std::nullopt;
    }
}

// The flash point moved out of its shooter's box (widened by 4), along the flash's direction, so
// that the shooter's own box does not swallow the light.
std::array<float, 3> flash_point_outside(const World& world, const Flash& flash) {
    const std::array<float, 3> p{flash.x, flash.y, flash.z};
    const Item* item = world.find_item(flash.item);
    const ShapeInfo* info = item != nullptr ? world.shape_info(item->shape) : nullptr;
    if (info == nullptr) return p;
    // A flipped item has its x and y footprints swapped.
    const bool flipped = item->has(item_flag::flipped);
    const double foot_x = 32.0 * (flipped ? info->footprint_y : info->footprint_x);
    const double foot_y = 32.0 * (flipped ? info->footprint_x : info->footprint_y);
    // The shooter's box in lighting units. Position and footprints are doubled to match the flash
    // point, the footprint runs from the item's position toward lower x and y, and each height
    // unit spans 8.
    const double x_max = 2.0 * item->x + 4, x_min = 2.0 * item->x - foot_x - 4;
    const double y_max = 2.0 * item->y + 4, y_min = 2.0 * item->y - foot_y - 4;
    const double z_min = item->z * lighting_k, z_max = (item->z + info->footprint_z * 8) * lighting_k;
    // The box is strict in x and y but inclusive in z. A point outside it is kept as it is.
    const bool inside = p[0] > x_min && p[0] < x_max && p[1] > y_min && p[1] < y_max && p[2] >= z_min && p[2] <= z_max;
    if (!inside) return p;
    // step becomes the smallest distance along the direction to a box side, using only the axes
    // with a real direction component. Example: x 100 toward a side at 110 with dir_x 1 gives 10,
    // and y 50 toward a side at 40 with dir_y -0.5 gives 20. The result is step 10 and the point
    // (110, 45), with z unchanged.
    double step = -1;
    const auto exit_along = [&](double position, double direction, double low, double high) {
        if (std::abs(direction) <= 1e-4) return;
        const double t = ((direction > 0 ? high : low) - position) / direction;
        if (step < 0 || t < step) step = t;
    };
    exit_along(p[0], flash.dir_x, x_min, x_max);
    exit_along(p[1], flash.dir_y, y_min, y_max);
    // Both direction components are near zero, so there is no exit to move the point to.
    if (step < 0) return p;
    return {static_cast<float>(p[0] + step * flash.dir_x), static_cast<float>(p[1] + step * flash.dir_y), p[2]};
}

}  // namespace

// The strength varies with a hash of item and tick, so the same item and tick always give the same
// flash. Direction 0 has sin 0 and cos 1, which places the flash 10 units toward -y of the doubled
// position with direction (0, -1).
void WorldLighting::add_flash(std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z,
                              std::uint32_t direction, std::int32_t kind, std::uint32_t tick) {
    const std::optional<FlashKind> look = flash_kind(kind);
    if (!look) return;
    const double a = direction_angle(direction);
    const auto sin_a = static_cast<float>(std::sin(a)), cos_a = static_cast<float>(std::cos(a));
    const std::uint32_t h = lighting_hash(item + tick * 0x9E3779B1u);
    const float s = (0.85f + 0.3f * hash_fraction(h)) * look->strength;
    Flash flash;
    flash.x = 2.0f * static_cast<float>(x) + 10.0f * sin_a;
    flash.y = 2.0f * static_cast<float>(y) - 10.0f * cos_a;
    flash.z = static_cast<float>(z * lighting_k);
    flash.dir_x = sin_a;
    flash.dir_y = -cos_a;
    flash.r = s;
    flash.g = look->green * s;
    flash.b = look->blue * s;
    flash.radius = look->radius;
    flash.birth = tick;
    flash.life = look->life;
    flash.item = item;
    flashes_.push_back(flash);
}

// Entries in the draw list come before the ones just off view. Each optional group is added only
// when its option is nonzero.
void WorldLighting::frame_lights(const World& world, const LightingOptions& options, std::vector<LightSource>& lights) {
    for (const DrawItem& entry : view_.draw_list) add_entry_light(entry, options, lights);
    for (const DrawItem& entry : view_.off_view) add_entry_light(entry, options, lights);
    if (options.effect_lights != 0) add_flash_lights(world, lights);
    if (options.flashlight != 0) add_flashlight(world, lights);
    if (options.liquids != 0) add_liquid_glow(lights);
}

void WorldLighting::add_flash_lights(const World& world, std::vector<LightSource>& lights) const {
    for (const Flash& flash : flashes_) {
        // Age is unsigned, so a flash born after view_.tick wraps to a huge age and is skipped.
        // Expired flashes stay in flashes_; they are only passed over here.
        const std::uint32_t age = view_.tick - flash.birth;
        if (age >= flash.life) continue;
        // The fade is quadratic. Example: life 4 at age 1 gives d 0.25 and fade 0.5625. With kind
        // 1 that makes the radius (0.6 + 0.225) * 650 = 536.25.
        const float d = static_cast<float>(age) / static_cast<float>(flash.life);
        const float fade = (1.0f - d) * (1.0f - d);
        const std::array<float, 3> at = flash_point_outside(world, flash);
        LightSource light;
        light.x = at[0];
        light.y = at[1];
        light.z = at[2];
        light.r = flash.r * fade;
        light.g = flash.g * fade;
        light.b = flash.b * fade;
        light.radius = (0.6f + 0.4f * fade) * flash.radius;
        lights.push_back(light);
    }
}

void WorldLighting::add_flashlight(const World& world, std::vector<LightSource>& lights) const {
    const Item* player = world.find_item(item_id::player);
    // There is no flashlight for a player who is missing, parked, inside a parent or contained.
    if (player == nullptr || player->parked != 0 || player->parent != 0 || player->has(item_flag::contained)) return;
    // These are the height and half width used when the shape has no info.
    double h = 40, half = 32;
    if (const ShapeInfo* info = world.shape_info(player->shape)) {
        h = info->footprint_z * 8.0;
        half = info->footprint_x * 32.0 / 2.0;
    }
    const double a = direction_angle(world.npc_direction(item_id::player));
    const double sin_a = std::sin(a), cos_a = std::cos(a);
    LightSource light;
    // The light starts at the footprint's centre, moves half + 8 units along the facing, and sits
    // at 0.9 of the height.
    light.x = static_cast<float>(2.0 * player->x - half + (half + 8) * sin_a);
    light.y = static_cast<float>(2.0 * player->y - half - (half + 8) * cos_a);
    light.z = static_cast<float>((player->z + 0.9 * h) * lighting_k);
    light.r = 4.5f;
    light.g = 4.275f;
    light.b = 3.825f;
    light.radius = 1600.0f;
    light.owner = item_id::player;
    // The beam is the facing tilted down by 0.55 and normalised. Its length is sqrt(1 + 0.3025),
    // about 1.141, so spot_z is about -0.482.
    const double length = std::sqrt(sin_a * sin_a + cos_a * cos_a + 0.55 * 0.55);
    light.spot_x = static_cast<float>(sin_a / length);
    light.spot_y = static_cast<float>(-cos_a / length);
    light.spot_z = static_cast<float>(-0.55 / length);
    light.spot_full = 0.92f;
    light.spot_edge = 0.77f;
    lights.push_back(light);
}

// Patches are grouped into 1024-unit cells by their centres. Each cell gives one light at the
// area-weighted centre, 160 * lighting_k above the weighted top, spread over the union of the
// patches' bounds.
void WorldLighting::add_liquid_glow(std::vector<LightSource>& lights) const {
    struct Cell {
        double area = 0, x = 0, y = 0, top = 0;
        double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    };
    // Ordered by (cell x, cell y), the order the lights are made in.
    std::map<std::pair<std::int64_t, std::int64_t>, Cell> cells;
    for (const LiquidPatch& patch : liquid_patches_) {
        const double cx = (patch.x_min + patch.x_max) / 2.0, cy = (patch.y_min + patch.y_max) / 2.0;
        const std::pair key{static_cast<std::int64_t>(std::floor(cx / 1024.0)),
                            static_cast<std::int64_t>(std::floor(cy / 1024.0))};
        const double area = (static_cast<double>(patch.x_max) - patch.x_min) * (patch.y_max - patch.y_min);
        auto [it, added] = cells.try_emplace(key);
        Cell& cell = it->second;
        // A new cell's bounds start from its first patch. Otherwise the zeroed defaults would drag
        // the min and max toward the origin.
        if (added) {
            cell.x_min = patch.x_min;
            cell.y_min = patch.y_min;
            cell.x_max = patch.x_max;
            cell.y_max = patch.y_max;
        }
        cell.area += area;
        cell.x += area * cx;
        cell.y += area * cy;
        cell.top += area * patch.top_z;
        cell.x_min = std::min<double>(cell.x_min, patch.x_min);
        cell.y_min = std::min<double>(cell.y_min, patch.y_min);
        cell.x_max = std::max<double>(cell.x_max, patch.x_max);
        cell.y_max = std::max<double>(cell.y_max, patch.y_max);
    }
    for (const auto& [key, cell] : cells) {
        // Coverage is capped at 1, and cells below 0.05 give no light. Example: one 256 by 256
        // patch has area 65536, so c is 0.125 and v is 0.375 times a pulse between 0.85 and 1.15
        // that follows the tick.
        const double c = std::min(cell.area / 524288.0, 1.0);
        if (c < 0.05) continue;
        const double v = 3 * c * (0.85 + 0.15 * std::sin(1.1 * view_.tick / 60.0));
        LightSource light;
        light.x = static_cast<float>(cell.x / cell.area);
        light.y = static_cast<float>(cell.y / cell.area);
        light.z = static_cast<float>(cell.top / cell.area + 160 * lighting_k);
        light.r = static_cast<float>(0.35 * v);
        light.g = static_cast<float>(v);
        light.b = static_cast<float>(0.15 * v);
        light.radius = 1600.0f;
        light.skip_liquids = 1;
        light.dim = static_cast<float>(c);
        light.area_half_x = static_cast<float>((cell.x_max - cell.x_min) / 2);
        light.area_half_y = static_cast<float>((cell.y_max - cell.y_min) / 2);
        light.halo_strength = 1.0f;
        lights.push_back(light);
    }
}

// Passes the current view's rectangle so that lights which cannot reach it are dropped.
void WorldLighting::keep_visible_lights(std::vector<LightSource>& lights) const {
    keep_lights_reaching_view(lights, view_.view_x, view_.view_y, view_.width, view_.height);
}

}  // namespace halvrost
