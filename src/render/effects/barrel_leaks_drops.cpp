// Burning drops of the barrel leaks: they fly under gravity and set NPCs alight, stick to walls as
// splashes or land as small burning puddles.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gamedata/type_flags.h"
#include "render/effects/barrel_leaks.h"
#include "render/effects/leak_hash.h"
#include "render/effects/leak_puddle.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Moves each burning drop one tick at a time, applying gravity and then velocity, and ends it at
// its first contact. An NPC's box gives that NPC a fire contact. The top of a solid gives a
// burning puddle, or lights one already there. The +x or +y face of a tall solid gives a wall
// splash. Drops also end after 150 ticks or when they carry no solids list. Splashes remember
// their item's shape, frame and position, so keep_wall_splashes can discard those whose item has
// moved or changed.
constexpr double gravity = 0.3;
constexpr std::uint32_t drop_life = 150;
constexpr std::uint32_t drop_contact_life = 120;
constexpr std::int32_t min_solid_height = 8;

bool box_holds(const leak::Solid& s, double x, double y, double z) {
    return x >= s.x_min && x <= s.x_max && y >= s.y_min && y <= s.y_max && z >= s.z_min && z <= s.z_max;
}

}  // namespace

void BarrelLeaks::step_drops(const World& world, std::uint32_t tick) {
    for (std::size_t i = 0; i < drops_.size();) {
        Drop& d = drops_[i];
        // A drop with no solids list is removed here, before drop_hits_solid would dereference it.
        bool gone = tick - d.birth > drop_life || !d.solids;
        if (!gone) {
            const double old_x = d.x, old_y = d.y, old_z = d.z;
            // Gravity changes vz before the move, so a drop with vz = 0 at z = 100 is at z = 99.7
            // after one tick.
            d.vz -= gravity;
            d.x += d.vx;
            d.y += d.vy;
            d.z += d.vz;
            const Drop now = d;
            // The NPC test runs first and short-circuits, so a drop that reaches an NPC never
            // lands or splashes in the same tick.
            gone = drop_hits_npc(world, now, tick) || drop_hits_solid(world, now, old_x, old_y, old_z, tick);
        }
        // Erasing shifts the later drops down, so i advances only past kept drops.
        if (gone)
            drops_.erase(drops_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

bool BarrelLeaks::drop_hits_npc(const World& world, const Drop& d, std::uint32_t tick) {
    const auto x = static_cast<std::int32_t>(d.x);
    const auto y = static_cast<std::int32_t>(d.y);
    // NPC anchors sit at the high corner of their box, so the search reaches 64 units past the
    // drop on the + side and only 8 on the - side.
    for (std::uint16_t id : world.items_in_area(x - 8, y - 8, x + 64, y + 64)) {
        if (!is_npc_id(id) || world.npc_dead(id)) continue;
        const Item* npc = world.find_item(id);
        const ShapeInfo* info = npc ? world.shape_info(npc->shape) : nullptr;
        if (!info || npc->parked || npc->parent != 0 || npc->has(item_flag::contained)) continue;
        // The box runs back from the anchor by 16 units per footprint step in x and y, and up by 8
        // per step in z. Footprint 2,2,4 at (100,100,0) gives x and y 68..100 and z 0..32.
        const leak::Solid box{.x_min = npc->x - 16 * info->footprint_x,
                              .x_max = npc->x,
                              .y_min = npc->y - 16 * info->footprint_y,
                              .y_max = npc->y,
                              .z_min = npc->z,
                              .z_max = npc->z + 8 * info->footprint_z};
        if (!box_holds(box, d.x, d.y, d.z)) continue;
        // The contact lasts 120 ticks, with its first hit two ticks away; only the first NPC found
        // is touched.
        touch_contact(id, tick + drop_contact_life, tick + 2);
        return true;
    }
    return false;
}

bool BarrelLeaks::drop_hits_solid(const World& world, const Drop& d, double old_x, double old_y, double old_z,
                                  std::uint32_t tick) {
    const leak::Solids& solids = *d.solids;
    for (const Solid& s : solids) {
        // Solids under 8 units tall are left to the landing search below.
        if (s.z_max - s.z_min < min_solid_height || !box_holds(s, d.x, d.y, d.z)) continue;
        // The side the drop came from decides the result: from above it lands on the top, and from
        // beyond x_max or y_max it splashes on that face. Any other entry ends the drop and leaves
        // no mark.
        if (old_z >= s.z_max - 1)
            land_drop(world, d, d.x, d.y, s.z_max, tick);
        else if (old_x > s.x_max)
            splash_wall(world, d, s, 0, s.x_max, d.y, d.z, tick);
        else if (old_y > s.y_max)
            splash_wall(world, d, s, 1, d.x, s.y_max, d.z, tick);
        return true;
    }
    // Catches drops that passed a top within one step. Among solids under the drop's x,y whose top
    // lies from 64 below to 2 above the old z, the highest top is taken. With old z 20 and new z
    // 14, a top at 16 lands the drop at 16; with new z 17 the drop flies on.
    const Solid* top = nullptr;
    for (const Solid& s : solids) {
        if (d.x < s.x_min || d.x > s.x_max || d.y < s.y_min || d.y > s.y_max) continue;
        if (s.z_max < old_z - 64 || s.z_max > old_z + 2) continue;
        if (!top || s.z_max > top->z_max) top = &s;
    }
    if (!top || top->z_max < d.z) return false;
    land_drop(world, d, d.x, d.y, top->z_max, tick);
    return true;
}

void BarrelLeaks::land_drop(const World& world, const Drop& d, double x, double y, std::int32_t level,
                            std::uint32_t tick) {
    // A drop landing within 2 levels on a puddle that covers the point lights that puddle if it is
    // unlit, and adds no new puddle.
    for (Puddle& p : puddles_) {
        if (p.burnt_out || std::abs(p.level - level) > 2 || leak::sample(p, x, y) < 1) continue;
        if (!p.burning) ignite(world, p, x, y, tick);
        return;
    }
    Puddle& p = new_puddle(level);
    // Volume 45 gives 0.6 × sqrt(100) = 6, and the clamp keeps this between 5 and 34. Without a
    // volume, the size sets the radius.
    const double r0 = d.volume > 0 ? std::clamp(0.6 * std::sqrt(d.volume / 0.45), 5.0, 34.0) : d.size * 9.0 + 5;
    p.nodes.push_back({.x = x, .y = y, .radius = r0});
    const double speed = std::hypot(d.vx, d.vy);
    // A fast drop smears into up to three more nodes along its travel. Each is 0.68 of the
    // previous radius and sits 0.85 of that radius further on, with a hashed sideways offset.
    // Speed 2 gives k = 2, so from r0 = 10 it adds 6.8 at 8.5 and 4.624 at 14.28.
    if (speed > 0.5) {
        const double ux = d.vx / speed, uy = d.vy / speed;
        const int k = std::min(3, 1 + static_cast<int>(speed / 1.8));
        double f = r0, along = 0;
        for (int i = 0; i < k; ++i) {
            const double m = 0.68 * f;
            along += 0.85 * f;
            const double o = (unit16(leak_hash(static_cast<std::uint32_t>(i), 3, d.hash)) - 0.5) * 0.5 * m;
            p.nodes.push_back({.x = x + along * ux - o * uy, .y = y + along * uy + o * ux, .radius = m});
            f = m;
        }
        leak::add_children(p, 0, 3, std::atan2(uy, ux), 1.2, d.hash);
    } else {
        leak::add_children(p, 0, 2, unit16(d.hash) * 2 * std::numbers::pi, std::numbers::pi, d.hash);
    }
    // Children are placed before ignite, because ignite rasterises the puddle and builds its burn
    // grid from these nodes.
    leak::place_children(p);
    ignite(world, p, x, y, tick);
    // ignite has just set the length from the puddle's size; this caps it at 140 plus 160 times
    // unit16 of the shifted hash.
    p.burn_length = std::min(p.burn_length, static_cast<std::uint32_t>(unit16(d.hash >> 4) * 160) + 140);
}

void BarrelLeaks::splash_wall(const World& world, const Drop& d, const Solid& s, std::int32_t axis, double x, double y,
                              double z, std::uint32_t tick) {
    const Item* item = world.find_item(s.id);
    if (!item) return;
    if (splashes_.size() >= max_wall_splashes) splashes_.erase(splashes_.begin());
    // The item's shape, frame and position are stored so keep_wall_splashes can tell when the item
    // changes.
    splashes_.push_back({.id = s.id,
                         .shape = item->shape,
                         .frame = item->frame,
                         .item_x = item->x,
                         .item_y = item->y,
                         .item_z = item->z,
                         .axis = axis,
                         .x = x,
                         .y = y,
                         .z = z,
                         .size = d.size * 10 + 8,
                         .tick = tick,
                         .life = static_cast<std::uint32_t>(unit16(d.hash >> 3) * 150) + 150,
                         .hash = d.hash});
}

void BarrelLeaks::keep_wall_splashes(const World& world) {
    // A splash goes once its item is gone or differs in shape, frame or any coordinate from when
    // it was hit.
    std::erase_if(splashes_, [&](const WallSplash& s) {
        const Item* item = world.find_item(s.id);
        return !item || item->shape != s.shape || item->frame != s.frame || item->x != s.item_x ||
               item->y != s.item_y || item->z != s.item_z;
    });
}

}  // namespace halvrost
