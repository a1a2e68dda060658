#include "world/physics/nearby_items.h"

#include <algorithm>

#include "world/cell_walk.h"
#include "world/world.h"

namespace halvrost {

namespace {

SweptItem swept_record(const Item& item, const ShapeInfo* info, const ShapeBox& box, std::int32_t spot_x,
                       std::int32_t spot_y) {
    return {.x = item.x,
            .y = item.y,
            .z = item.z,
            .spot_x = spot_x,
            .spot_y = spot_y,
            .box = box,
            .id = item.id,
            .classes = static_cast<std::uint8_t>(shape_support_flags(info)),
            .solid = info && (info->flags & shape_flag::solid),
            .reported = info && (info->flags & shape_flag::collision_class_20)};
}

// Room for a crowd's worth of records from the start: a list grown one record at a time copies
// most of them several times over.
constexpr std::size_t usual_crowd = 256;

// A sweep scans corners from one unit below its box to sweep_scan_reach past it.
std::vector<SweptItem> gathered(const World& world, const SweepZone& zone) {
    std::vector<SweptItem> items;
    items.reserve(usual_crowd);
    for_items_in_rect(world, zone.x0 - 1, zone.y0 - 1, zone.x1 + sweep_scan_reach, zone.y1 + sweep_scan_reach,
                      [&](const Item& item, const CellSpot& spot) {
                          if (item.effect) return true;
                          // Most corners the scan range takes in lie past the zone: the box alone
                          // tells, before the rest of the record is made.
                          const ShapeInfo* info = world.shape_info(item.shape);
                          const ShapeBox box = swept_box(info, item.has(item_flag::flipped));
                          if (reaches(SweptItem{.x = item.x, .y = item.y, .box = box}, zone))
                              items.push_back(swept_record(item, info, box, spot.x, spot.y));
                          return true;
                      });
    return items;
}

// The fast area is convex in cells, so the cells of the zone's corners tell for all of it.
bool zone_in_fast_area(const World& world, const SweepZone& zone) {
    if (zone.x0 < 0 || zone.y0 < 0 || zone.x1 > max_world_xy || zone.y1 > max_world_xy) return false;
    const auto cell = [](std::int64_t at) { return static_cast<std::int32_t>(at >> cell_shift); };
    for (const std::int64_t x : {zone.x0, zone.x1})
        for (const std::int64_t y : {zone.y0, zone.y1})
            if (!world.fast_area.contains(cell(x), cell(y))) return false;
    return true;
}

}  // namespace

SweptItem swept_item(const World& world, const Item& item, std::int32_t spot_x, std::int32_t spot_y) {
    const ShapeInfo* info = world.shape_info(item.shape);
    return swept_record(item, info, swept_box(info, item.has(item_flag::flipped)), spot_x, spot_y);
}

SweepZone zone_around(WorldPosition at, MoveReach reach, const ShapeBox& box) {
    const std::int64_t size = std::max(box.x, box.y);
    return {.x0 = std::int64_t{at.x} - reach.x - size + 1,
            .y0 = std::int64_t{at.y} - reach.y - size + 1,
            .x1 = std::int64_t{at.x} + reach.x,
            .y1 = std::int64_t{at.y} + reach.y};
}

// Each item goes into the tiles its footprint reaches, one unit wider as `reaches` takes it.
NearbyItems::NearbyItems(const World& world, SweepZone zone)
    : world_(world),
      zone_(zone),
      in_fast_area_(zone_in_fast_area(world, zone)),
      items_(gathered(world, zone)),
      tiles_(zone, crowded() ? items_.size() : 0) {
    for (std::size_t index = 0; crowded() && index < items_.size(); ++index) {
        const SweptItem& item = items_[index];
        tiles_.add(index, {.x0 = std::int64_t{item.x} - item.box.x,
                           .y0 = std::int64_t{item.y} - item.box.y,
                           .x1 = std::int64_t{item.x} + 1,
                           .y1 = std::int64_t{item.y} + 1});
    }
}

}  // namespace halvrost
