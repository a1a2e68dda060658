// Marks from shots: holes and scorches where a shot strikes, blackening around a blast.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gamedata/weapon_tables.h"
#include "render/effects/effect_random.h"
#include "render/effects/impact_marks.h"
#include "render/effects/mark_items.h"
#include "render/effects/shot_impact_class.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {
namespace {

// Widens the area query past the blast reach. The exact reach test is the box distance below, so
// the margin only decides which items get tested at all.
inline constexpr std::int32_t search_margin = 256;
inline constexpr std::size_t max_blast_marks = 24;
inline constexpr std::int32_t min_blast_mark_size = 4;

// One item within a blast's reach; candidates sort by distance, then by id.
struct BlastCandidate {
    double distance = 0;
    std::uint16_t id = 0;
};

// Clamps the point into the box and measures to that nearest point, so a point inside gives 0.
// Example: p = (13, 4, 0) clamping to (10, 0, 0) gives 5.
double distance_to_box(const MarkBox& box, const WorldPosition& p) {
    const WorldPosition q = box.clamp(p);
    const double dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Collects the markable items whose box lies within reach and whose face toward the blast point
// counts as visible. It sorts them nearest first and keeps at most 24.
std::vector<BlastCandidate> blast_candidates(const World& world, const WorldPosition& b, double reach) {
    const std::int32_t e = static_cast<std::int32_t>(reach) + search_margin;
    std::vector<BlastCandidate> found;
    for (const std::uint16_t id : world.items_in_area(b.x - e, b.y - e, b.x + e, b.y + e)) {
        const Item* item = world.find_item(id);
        if (!item || !can_hold_marks(world, *item)) continue;
        const MarkBox box = mark_box(world, *item);
        if (!box.near_visible_face(b)) continue;
        const double distance = distance_to_box(box, b);
        if (distance <= reach) found.push_back({distance, id});
    }
    // Breaking ties by id makes the order, and so which items survive the cap, independent of the
    // order items_in_area returns.
    std::sort(found.begin(), found.end(), [](const BlastCandidate& a, const BlastCandidate& c) {
        return a.distance != c.distance ? a.distance < c.distance : a.id < c.id;
    });
    if (found.size() > max_blast_marks) found.resize(max_blast_marks);
    return found;
}

// Where a blast's mark lies on an item: on the face the blast point is furthest out from, and how
// far out (t).
struct BlastFace {
    WorldPosition point;
    bool flat = false;
    std::int32_t t = 0;
};

// Compares how far the blast point lies above the box top and past the item's x and y. The largest
// positive excess picks the face, with the top preferred on ties and then x. Example: excesses (5,
// 2, 8) give the top face at box.top with t = 8. When no excess is positive, the mark sits at the
// blast point with t = 0.
BlastFace blast_face(const Item& item, const MarkBox& box, const WorldPosition& b) {
    const std::int32_t ex = b.x - item.x, ey = b.y - item.y, ez = b.z - box.top;
    if (ez > 0 && ez >= ex && ez >= ey) return {{b.x, b.y, box.top}, true, ez};
    if (ex > 0 && ex >= ey) return {{item.x, b.y, b.z}, false, ex};
    if (ey > 0) return {{b.x, item.y, b.z}, false, ey};
    return {b, false, 0};
}

}  // namespace

// check_map runs first so a map change clears old marks before new ones are added. An unknown shot
// kind gives blast size 0, which mark_blast still raises to radius 10.
void ImpactMarks::on_hit(const World& world, std::uint16_t item, WorldPosition point, std::int32_t shot_kind) {
    check_map(world);
    const std::int32_t impact_class = shot_impact_class(shot_kind);
    if (impact_class == 2) {
        const ShotKind* kind = find_shot_kind(static_cast<std::uint16_t>(shot_kind));
        mark_blast(world, point, kind ? kind->blast_radius : 0);
        return;
    }
    // Class 0 makes a bullet hole of size 1; any other non-blast class makes a scorch of size 3.
    const std::uint8_t type = impact_class == 0 ? mark_type::bullet_hole : mark_type::scorch;
    mark_item(world, item, point, type, impact_class == 0 ? 1 : 3);
}

void ImpactMarks::mark_item(const World& world, std::uint16_t id, WorldPosition point, std::uint8_t type,
                            std::int32_t size) {
    // With no item named, the mark goes flat on the floor under the point, or nowhere if there is
    // no floor.
    if (id == 0) {
        const std::optional<MarkFloor> floor = find_mark_floor(world, point);
        if (floor) add_mark(*world.find_item(floor->item), {point.x, point.y, floor->top}, type, size, true, 0);
        return;
    }
    const Item* item = world.find_item(id);
    if (!item || !can_hold_marks(world, *item)) return;
    const MarkBox box = mark_box(world, *item);
    if (!box.near_visible_face(point)) return;
    const WorldPosition at = box.clamp(point);
    // A mark is flat only when the clamped point is on the box top, the strike came from at or
    // above it, and footprint_z is at most 1.
    const bool flat = at.z == box.top && point.z >= box.top && box.footprint_z <= 1;
    add_mark(*item, at, type, size, flat, 0);
}

void ImpactMarks::mark_blast(const World& world, WorldPosition point, std::int32_t blast_size) {
    // Example: blast_size 5 gives r = 15 and a search reach of 30; 0 gives 10; 20 gives 32.
    const std::int32_t r = std::clamp(3 * blast_size, 10, 32);
    // Each add_mark draws mix(random_), so resetting to s0 before each one gives every mark the
    // seed mix(s0).
    const std::uint32_t s0 = random_;
    for (const BlastCandidate& c : blast_candidates(world, point, 2.0 * r)) {
        const Item& item = *world.find_item(c.id);
        const BlastFace face = blast_face(item, mark_box(world, item), point);
        // The mark shrinks a quarter unit per unit of excess. Example: r = 10, t = 25 gives 3.75,
        // truncated to 3, which is below 4 and so skipped.
        const std::int32_t size = static_cast<std::int32_t>(r - face.t / 4.0);
        if (size < min_blast_mark_size) continue;
        // Every mark of one blast shares one seed.
        random_ = s0;
        add_mark(item, face.point, mark_type::blast, size, face.flat, 0);
    }
    // Leaves the state as one draw would, even when no mark was made, so a blast always advances
    // the random state by exactly one step.
    random_ = mix(s0);
}

}  // namespace halvrost
