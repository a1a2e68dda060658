#pragma once
// The items that many sweeps near one spot may meet, gathered once with what a sweep reads of
// each (position, box, collision classes): the trial walks of one path-finding choice make dozens
// of short sweeps in one small zone while the world stays as it is. A sweep whose mover leaves
// the zone walks the cells instead, so the gathered items only ever save work. A grid of tiles over
// the zone lets each sweep look only at the items near its own way.

#include <cstdint>
#include <vector>

#include "world/forward.h"
#include "world/physics/shape_box.h"
#include "world/physics/sweep_memo.h"
#include "world/physics/sweep_zone.h"
#include "world/physics/zone_tiles.h"
#include "world/world_position.h"

namespace halvrost {

// How far past the moving box a sweep looks for item corners (an item's footprint lies below and
// behind its corner).
inline constexpr std::int64_t sweep_scan_reach = 256;

// What a sweep reads of one item.
struct SweptItem {
    std::int32_t x = 0, y = 0, z = 0;
    std::int32_t spot_x = 0, spot_y = 0;  // where the cell grid has it
    ShapeBox box;                         // as sweeps see it: a flipped item trades x and y
    std::uint16_t id = 0;
    std::uint8_t classes = 0;  // low byte of the collision flags word
    bool solid = false;        // may support a box that seeks support
    bool reported = false;     // the shape's second collision class: every touch is reported
};

SweptItem swept_item(const World& world, const Item& item, std::int32_t spot_x, std::int32_t spot_y);

// How far moves may take a box from where they start, in x and in y.
struct MoveReach {
    std::int32_t x = 0, y = 0;
};

// The zone a box of `box` may cover on moves that stay within `reach` of `at`.
SweepZone zone_around(WorldPosition at, MoveReach reach, const ShapeBox& box);

// False when the item can neither support nor block a box that stays in the zone: its footprint
// lies more than a unit outside it (the unit covers boxes of no size, whose empty ranges the face
// test treats loosely).
inline bool reaches(const SweptItem& item, const SweepZone& zone) {
    return item.x - item.box.x <= zone.x1 && item.y - item.box.y <= zone.y1 && item.x + 1 >= zone.x0 &&
           item.y + 1 >= zone.y0;
}

class NearbyItems {
public:
    // Every item, in the order a sweep meets them, that a sweep whose moving box stays in `zone`
    // may meet: its corner lies in such a sweep's scan range and its footprint reaches the zone.
    NearbyItems(const World& world, SweepZone zone);

    const World& world() const { return world_; }
    // Whether a sweep whose box covers `swept` on its way stays in the zone.
    bool holds(const SweepZone& swept) const {
        return swept.x0 >= zone_.x0 && swept.y0 >= zone_.y0 && swept.x1 <= zone_.x1 && swept.y1 <= zone_.y1;
    }
    // Calls visit(const SweptItem&), in the order a sweep meets them, for every gathered item that
    // reaches `part`, a part of the zone.
    template <typename Visit>
    void for_items_reaching(const SweepZone& part, Visit visit) const {
        if (!crowded()) {
            for (const SweptItem& item : items_)
                if (reaches(item, part)) visit(item);
            return;
        }
        tiles_.visit(part, [&](std::size_t index) {
            if (reaches(items_[index], part)) visit(items_[index]);
        });
    }

    // Whether every box within the zone lies in the world's fast area.
    bool in_fast_area() const { return in_fast_area_; }
    // Whether many items were gathered: only then do sweeps pay for the tiles, and for keeping
    // their results; a few items are looked through faster.
    bool crowded() const { return items_.size() >= fewest_crowded; }
    // The sweeps made through these items so far: they stay valid exactly as long as the items do.
    SweepMemo& memo() const { return memo_; }

private:
    static constexpr std::size_t fewest_crowded = 32;

    const World& world_;
    SweepZone zone_;
    bool in_fast_area_ = false;
    std::vector<SweptItem> items_;
    ZoneTiles tiles_;
    mutable SweepMemo memo_;
};

}  // namespace halvrost
