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

// A sweep scans corners from one unit below its box to sweep_scan_reach past it.
NearbyItems::NearbyItems(const World& world, SweepZone zone) : world_(world), zone_(zone) {
    for_items_in_rect(world, zone.x0 - 1, zone.y0 - 1, zone.x1 + sweep_scan_reach, zone.y1 + sweep_scan_reach,
                      [&](const Item& item, const CellSpot& spot) {
                          if (item.effect) return true;
                          // Most corners the scan range takes in lie past the zone: the box alone
                          // tells, before the rest of the record is made.
                          const ShapeInfo* info = world.shape_info(item.shape);
                          const ShapeBox box = swept_box(info, item.has(item_flag::flipped));
                          if (reaches(SweptItem{.x = item.x, .y = item.y, .box = box}, zone))
                              items_.push_back(swept_record(item, info, box, spot.x, spot.y));
                          return true;
                      });
}

NearbyItems NearbyItems::narrowed(SweepZone zone) const {
    const SweepZone part{.x0 = std::max(zone.x0, zone_.x0),
                         .y0 = std::max(zone.y0, zone_.y0),
                         .x1 = std::min(zone.x1, zone_.x1),
                         .y1 = std::min(zone.y1, zone_.y1)};
    std::vector<SweptItem> kept;
    kept.reserve(items_.size());
    for (const SweptItem& item : items_)
        if (reaches(item, part)) kept.push_back(item);
    return {world_, part, std::move(kept)};
}

}  // namespace halvrost
