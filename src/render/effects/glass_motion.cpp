// The shards' flight: gravity and drag in the air, sliding friction on a surface, bounces off walls
// and floors, and the settling of a pane once all its shards rest.
#include <algorithm>
#include <cmath>

#include "gamedata/type_flags.h"
#include "render/effects/glass_debris.h"
#include "render/effects/mark_items.h"
#include "world/world.h"

namespace halvrost {
namespace {

// Per step, gravity lowers vz by 0.34 while airborne, and air drag keeps 99.2% of the horizontal
// speed.
inline constexpr double gravity = 0.34;
inline constexpr double air_drag = 0.992;
// On a surface, speed becomes 0.88 * speed - 0.16. Speed 1 gives 0.72; speed 0.2 gives 0.016,
// below rest_speed, so the shard stops.
inline constexpr double slide_keep = 0.88, slide_loss = 0.16, rest_speed = 0.05;
// A blocked horizontal component reverses with 30% of its speed.
inline constexpr double wall_bounce = -0.3;
// support_z when nothing holds the shard. It lies below lowest_z, so an unsupported fall ends at
// lowest_z.
inline constexpr std::int32_t no_support = -1000;
// Supports are looked for down to 200 below the shard.
inline constexpr std::int32_t support_depth = 200;
// Support is looked up again after a move of more than 6 units, measured as |dx| + |dy|.
inline constexpr double probe_move = 6;
inline constexpr std::uint32_t max_catch_up = 240;
// Steps after which a shard is stopped wherever it is.
inline constexpr std::int32_t max_flight = 600;
inline constexpr double lowest_z = -200;
inline constexpr std::int32_t search_margin = 256;
inline constexpr std::uint16_t solid_class = 0x0001;

// Halves round away from zero.
std::int32_t rounded(double v) { return static_cast<std::int32_t>(std::lround(v)); }

// The items that may carry marks carry shards too, panes aside.
bool can_support(const World& world, const Item& item) { return can_hold_marks(world, item) && !is_glass_pane(item.shape); }

}  // namespace

std::optional<GlassDebris::Support> GlassDebris::support_below(const World& world, double x, double y, double z,
                                                               std::int32_t depth) {
    const std::int32_t px = rounded(x), py = rounded(y);
    std::optional<Support> best;
    for (const std::uint16_t id : world.items_in_area(px - search_margin, py - search_margin, px + search_margin,
                                                      py + search_margin)) {
        const Item* item = world.find_item(id);
        if (!item || !can_support(world, *item)) continue;
        // The item's own height: a zero-height floor's top is its z, though it collides a unit high.
        const MarkBox box = mark_box(world, *item);
        // The box test is half-open: x must exceed x0 and be at most x1, and likewise for y.
        if (px <= box.x0 || px > box.x1 || py <= box.y0 || py > box.y1) continue;
        // Example: a shard at z 10 with depth 200 accepts tops from -190 to 14.
        if (box.top < z - depth || box.top > z + 4) continue;
        // Strictly greater, so the first of equal tops is kept.
        if (!best || box.top > best->top) best = Support{id, box.top};
    }
    return best;
}

bool GlassDebris::blocked_at(const World& world, double x, double y, double z) {
    // Any point below z 0 counts as blocked.
    if (z < 0) return true;
    return !world.fits_at(1, 1, 1, solid_class, {rounded(x), rounded(y), rounded(z)});
}

void GlassDebris::step_shard(const World& world, Shard& s) {
    ++s.age;
    // The probe uses the current z, so supports more than 4 above the shard are not found.
    if (!s.support_known || std::abs(s.x - s.probe_x) + std::abs(s.y - s.probe_y) > probe_move) {
        const std::optional<Support> below = support_below(world, s.x, s.y, s.z, support_depth);
        s.probe_x = s.x;
        s.probe_y = s.y;
        s.support_z = below ? below->top : no_support;
        s.support_known = true;
    }
    // Airborne when more than 0.01 above its support or still rising.
    const bool airborne = s.z > s.support_z + 0.01 || s.vz > 0;
    if (airborne) {
        s.vz -= gravity;
        s.vx *= air_drag;
        s.vy *= air_drag;
        // Tumbling shows as a flip every flip_period steps, counted by age.
        if (s.flip_period > 0 && s.age % s.flip_period == 0) s.flipped = !s.flipped;
    } else {
        const double speed = std::hypot(s.vx, s.vy);
        const double slowed = std::max(slide_keep * speed - slide_loss, 0.0);
        // Too slow after friction: the shard stops and rests without moving this step.
        if (slowed < rest_speed) {
            s.vx = s.vy = 0;
            s.at_rest = true;
            return;
        }
        s.vx *= slowed / speed;
        s.vy *= slowed / speed;
    }
    const double tx = s.x + s.vx, ty = s.y + s.vy;
    // Tested at least 2 above the support, so the surface itself does not block sliding.
    const double test_z = std::max(s.support_z + 2.0, s.z + s.vz);
    if (blocked_at(world, tx, ty, test_z)) {
        const bool bx = blocked_at(world, tx, s.y, test_z);
        const bool by = blocked_at(world, s.x, ty, test_z);
        // Both blocked or neither: both components bounce; only one: that one.
        if (bx || !by) s.vx *= wall_bounce;
        if (!(bx && !by)) s.vy *= wall_bounce;
    } else {
        s.x = tx;
        s.y = ty;
    }
    // Landing: the next height would reach the support.
    if (airborne && s.support_z >= s.z + s.vz) {
        s.z = s.support_z;
        // A fall faster than 1 bounces: vz -5 comes back up at 0.96 to 2.24, horizontal speed
        // drops to 60%, and the sprite flips.
        if (s.vz < -1) {
            const std::uint32_t d = draw();
            s.flipped = !s.flipped;
            s.vx *= 0.6;
            s.vy *= 0.6;
            s.vz = (0.6 + 0.8 * static_cast<double>(d & 0xFFFFu) / 65535) * 0.32 * -s.vz;
        } else {
            s.vz = 0;
        }
    } else {
        // Never below the support.
        s.z = std::max<double>(s.support_z, s.z + s.vz);
    }
    // Falling below -200 or flying more than 600 steps stops the shard, lifted to its support if
    // that is higher.
    if (s.z < lowest_z || s.age > max_flight) {
        s.z = std::max<double>(s.support_z, s.z);
        s.at_rest = true;
        s.vx = s.vy = s.vz = 0;
    }
}

void GlassDebris::step(World& world, std::uint32_t tick) {
    if (world.map != current_map_) {
        clear();
        current_map_ = world.map;
    }
    // Time going back drops everything.
    if (tick < last_tick_) clear();
    // After a long pause only one step is made.
    if (last_tick_ == 0 || tick - last_tick_ > max_catch_up) last_tick_ = tick == 0 ? 0 : tick - 1;
    while (last_tick_ < tick) {
        ++last_tick_;
        // Expiry runs on every caught-up tick and is measured against last_tick_.
        expire_windows(world);
        for (Shard& s : shards_)
            if (!s.at_rest) step_shard(world, s);
    }
    // Settling and dropping run once per call, after all steps.
    settle_windows(world);
    drop_gone_windows(world);
    drop_settled_overflow();
}

void GlassDebris::settle_windows(World& world) {
    for (BrokenWindow& b : broken_) {
        if (b.settled) continue;
        double sum_x = 0, sum_y = 0, sum_z = 0;
        std::size_t count = 0;
        bool resting = true;
        for (const Shard& s : shards_) {
            if (s.window != b.item) continue;
            // A pane settles only when every shard of it rests; a pane with no shards counts as
            // resting.
            resting = resting && s.at_rest;
            sum_x += s.x;
            sum_y += s.y;
            sum_z += s.z;
            ++count;
        }
        if (!resting) continue;
        // Marked settled even when the item is gone or changed, so it is not checked again until a
        // launch.
        b.settled = true;
        const Item* item = world.find_item(b.item);
        if (!item || item->shape != b.shape || count == 0) continue;
        const ShapeInfo* info = world.shape_info(item->shape);
        const bool flipped = item->has(item_flag::flipped);
        const double bx = info ? (flipped ? info->box_y() : info->box_x()) : 0;
        const double by = info ? (flipped ? info->box_x() : info->box_y()) : 0;
        const double n = static_cast<double>(count);
        // The item goes to the mean of its shards plus half its box in x and y, with z one above
        // their mean, clamped to the world's range.
        const WorldPosition to{rounded(bx / 2 + sum_x / n), rounded(by / 2 + sum_y / n),
                               std::clamp(rounded(sum_z / n) + 1, 0, max_world_z)};
        // Moved only when the place differs.
        if (to != WorldPosition{item->x, item->y, item->z}) world.move_item(b.item, to.x, to.y, to.z);
    }
}

void GlassDebris::drop_gone_windows(const World& world) {
    std::vector<BrokenWindow> kept;
    for (const BrokenWindow& b : broken_) {
        const Item* item = world.find_item(b.item);
        // A broken pane whose item vanished, changed shape or left the grid loses its shards.
        if (!item || item->shape != b.shape || item->parent != 0 || item->has(item_flag::contained) || item->parked != 0) {
            remove_shards_of(b.item);
            continue;
        }
        kept.push_back(b);
    }
    broken_ = std::move(kept);
}

void GlassDebris::drop_settled_overflow() {
    while (shards_.size() > max_glass_shards) {
        // broken_ keeps breaking order, so the first settled entry is the oldest settled pane.
        const auto oldest = std::find_if(broken_.begin(), broken_.end(), [](const BrokenWindow& b) { return b.settled; });
        // With no settled pane left, the count may stay above max_glass_shards until panes settle.
        if (oldest == broken_.end()) return;
        const std::uint16_t id = oldest->item;
        broken_.erase(oldest);
        remove_shards_of(id);
    }
}

}  // namespace halvrost
