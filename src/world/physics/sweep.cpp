#include "world/physics/sweep.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "world/cell_walk.h"
#include "world/physics/internal/sweep_faces.h"
#include "world/physics/nearby_items.h"
#include "world/physics/saturate.h"
#include "world/physics/shape_box.h"
#include "world/world.h"

namespace halvrost {

namespace {

using Vec = std::array<std::int64_t, 3>;

constexpr std::int64_t cell_size = 512;
constexpr std::int64_t support_window = 9;

Vec to_vec(WorldPosition p) { return {p.x, p.y, p.z}; }

// Corners are taken to cells by division, so a corner a little below 0 still lies in cell 0.
bool cell_in_fast_area(const World& world, std::int64_t x, std::int64_t y) {
    return world.fast_area.contains(static_cast<std::int32_t>(x / cell_size), static_cast<std::int32_t>(y / cell_size));
}

bool box_in_fast_area(const World& world, const Vec& at, const ShapeBox& box) {
    const std::int64_t x0 = at[0] - box.x + 1;
    const std::int64_t y0 = at[1] - box.y + 1;
    return cell_in_fast_area(world, x0, y0) && cell_in_fast_area(world, at[0], y0) &&
           cell_in_fast_area(world, x0, at[1]) && cell_in_fast_area(world, at[0], at[1]);
}

class SweepState {
public:
    SweepState(SweepScene scene, std::uint16_t shape, std::uint16_t mover, WorldPosition start, WorldPosition end,
               std::uint8_t flags, std::uint8_t mask, std::uint16_t target)
        : world_(scene.world()),
          nearby_(scene.nearby()),
          mover_(mover),
          target_(target),
          flags_(flags),
          start_(to_vec(start)),
          end_(to_vec(end)) {
        const ShapeInfo* info = world_.shape_info(shape);
        const Item* mover_item = world_.find_item(mover);
        box_ = swept_box(info, mover_item && mover_item->has(item_flag::flipped));
        mask_ = mask != 0 ? mask : static_cast<std::uint8_t>(shape_support_flags(info));
        reports_all_ = info && (info->flags & shape_flag::collision_class_20);
        support_test_ = !(flags & SweepFlags::no_support_test);
        window_ = (flags & SweepFlags::step_window) ? support_window : 0;
        for (unsigned a = 0; a < 3; ++a) delta_[a] = end_[a] - start_[a];
        best_ = delta_;
        result_.delta_x = saturate32(delta_[0]);
        result_.delta_y = saturate32(delta_[1]);
        result_.delta_z = saturate32(delta_[2]);
        result_.ok = 1;
    }

    SweepResult run() {
        if (start_[2] > max_sweep_z) {
            result_.ok = 0;
            set_end(end_);
            return std::move(result_);
        }
        clamp_end();
        set_end(end_);
        const bool inside = nearby_ && nearby_->in_fast_area() && nearby_->holds(corners_zone());
        if (!inside && !box_in_fast_area(world_, start_, box_)) {
            result_.ok = 0;
            set_end(start_);
            return std::move(result_);
        }
        if (!inside && !box_in_fast_area(world_, end_, box_)) {
            result_.ok = 0;
            result_.blocked_axes |= sweep_axis::x | sweep_axis::y;
            result_.outside = 1;
            set_end(start_);
            return std::move(result_);
        }
        // Items are met only through faces the box crosses, so a box that stays put and seeks no
        // support meets nothing.
        if (support_test_ || delta_ != Vec{}) scan();
        Vec moved = delta_;
        if (result_.blocker != 0) {
            moved = best_;
            Vec stop{start_[0] + best_[0], start_[1] + best_[1], start_[2] + best_[2]};
            stop[2] = std::clamp<std::int64_t>(stop[2], 0, max_sweep_z);
            set_end(stop);
        }
        result_.moved_x = saturate32(moved[0]);
        result_.moved_y = saturate32(moved[1]);
        result_.moved_z = saturate32(moved[2]);
        if (support_test_ && (!result_.supported || support_failed_)) result_.ok = 0;
        return std::move(result_);
    }

private:
    void set_end(const Vec& at) {
        result_.x = saturate32(at[0]);
        result_.y = saturate32(at[1]);
        result_.z = saturate32(at[2]);
    }

    // The rectangle of the corners box_in_fast_area tests at the start and at the end.
    SweepZone corners_zone() const {
        std::array<std::int64_t, 2> lo{}, hi{};
        const std::array<std::int64_t, 2> size{box_.x, box_.y};
        for (unsigned a = 0; a < 2; ++a) {
            const auto [near, far] = std::minmax(start_[a], end_[a]);
            lo[a] = std::min(near, near - size[a] + 1);
            hi[a] = std::max(far, far - size[a] + 1);
        }
        return {lo[0], lo[1], hi[0], hi[1]};
    }

    void clamp_end() {
        for (unsigned a = 0; a < 2; ++a) {
            if (end_[a] >= 0) continue;
            end_[a] = delta_[a] < 0 ? 0 : max_world_xy;
            result_.blocked_axes |= static_cast<std::uint16_t>(1u << a);
            result_.outside = 1;
            result_.ok = 0;
        }
        if (end_[2] < 0 || end_[2] > max_sweep_z) {
            end_[2] = end_[2] < 0 ? 0 : max_sweep_z;
            result_.blocked_axes |= sweep_axis::z;
            result_.ok = 0;
        }
    }

    // Items are found by their corner: one whose corner lies outside the range is not seen even when
    // its footprint reaches into it.
    void scan() {
        std::array<std::int64_t, 2> lo{}, hi{};
        const std::array<std::int64_t, 2> size{box_.x, box_.y};
        for (unsigned a = 0; a < 2; ++a) {
            lo[a] = std::max<std::int64_t>(0, std::min(start_[a], end_[a]) - size[a]);
            hi[a] = std::min<std::int64_t>(std::max(start_[a], end_[a]) + sweep_scan_reach, max_world_xy);
        }
        const SweepZone swept{std::min(start_[0], end_[0]) - box_.x + 1, std::min(start_[1], end_[1]) - box_.y + 1,
                              std::max(start_[0], end_[0]), std::max(start_[1], end_[1])};
        if (nearby_ && nearby_->holds(swept)) {
            // The cell walk's tests, on the gathered items in the walk's order; of those only the
            // items whose footprint reaches the box's way can touch it.
            const auto in_range = [&](std::int64_t x, std::int64_t y) {
                return x >= lo[0] && x <= hi[0] && y >= lo[1] && y <= hi[1];
            };
            nearby_->for_items_reaching(swept, [&](const SweptItem& item) {
                if (in_range(item.spot_x, item.spot_y) && in_range(item.x, item.y) && item.id != mover_)
                    test_item(item);
            });
            return;
        }
        for_items_in_rect(world_, lo[0], lo[1], hi[0], hi[1], [&](const Item& item, const CellSpot& spot) {
            if (item.id != mover_ && !item.effect && may_touch(item))
                test_item(swept_item(world_, item, spot.x, spot.y));
            return true;
        });
    }

    // False when the way from start to end passes the item's box by and no support test could see
    // it: long sweeps without one, a shot's above all, then make no record of the items they pass.
    bool may_touch(const Item& item) const {
        if (support_test_) return true;
        const ShapeBox box = swept_box(world_.shape_info(item.shape), item.has(item_flag::flipped));
        return path_meets(region(Vec{item.x, item.y, item.z}, box), delta_);
    }

    // Where the mover's start may lie, relative to it, for its box to overlap the item's.
    std::array<OffsetRange, 3> region(const Vec& at, const ShapeBox& ibox) const {
        return {{
            {at[0] - ibox.x + 1 - start_[0], at[0] + box_.x - 1 - start_[0]},
            {at[1] - ibox.y + 1 - start_[1], at[1] + box_.y - 1 - start_[1]},
            {at[2] - box_.z + 1 - start_[2], at[2] + ibox.z - 1 - start_[2]},
        }};
    }

    void test_item(const SweptItem& item) {
        const Vec at{item.x, item.y, item.z};
        if (support_test_) test_support(item, at);

        const bool blocks = (item.classes & mask_) != 0;
        const bool reported = blocks || reports_all_ || item.reported;
        if (!reported) return;

        const std::array<OffsetRange, 3> met = region(at, item.box);
        if (!path_meets(met, delta_)) return;
        const std::optional<FaceHit> face = entry_face(met, delta_);
        if (!face) return;
        if (blocks) {
            result_.blocked_axes |= static_cast<std::uint16_t>(1u << face->axis);
            result_.ok = 0;
        }
        add_hit(item.id, face->at, blocks);
    }

    // An item right under the end point may support the box; later supports must lie at least as
    // high as the one found.
    void test_support(const SweptItem& item, const Vec& at) {
        const ShapeBox& ibox = item.box;
        const std::int64_t h = end_[2] - (at[2] + ibox.z);
        if (h < 0 || h > window_) return;
        if (at[0] < end_[0] - box_.x + 1 || at[1] < end_[1] - box_.y + 1 || end_[0] < at[0] - ibox.x + 1 ||
            end_[1] < at[1] - ibox.y + 1)
            return;
        if (!(flags_ & SweepFlags::seek_support)) {
            support_failed_ = true;
            return;
        }
        if (!item.solid) return;
        result_.supported = 1;
        window_ = h;
        result_.step = static_cast<std::int32_t>(h);
        if (h == 0) result_.hits.push_back({.item = item.id});
    }

    // A blocking hit nearer than the best one in at least one component becomes the blocker; of two
    // at the same distance the first found stays.
    void add_hit(std::uint16_t item, const Vec& at, bool blocking) {
        if (blocking && (std::abs(at[0]) < std::abs(best_[0]) || std::abs(at[1]) < std::abs(best_[1]) ||
                         std::abs(at[2]) < std::abs(best_[2]))) {
            const bool first = result_.blocker == 0;
            best_ = at;
            result_.blocker = item;
            if (item == target_) {
                result_.target_blocked = 1;
                if (first) result_.target_first = 1;
            } else {
                result_.target_first = 0;
            }
        }
        result_.hits.push_back({.item = item,
                                .dx = saturate32(at[0]),
                                .dy = saturate32(at[1]),
                                .dz = saturate32(at[2]),
                                .blocking = static_cast<std::uint8_t>(blocking)});
    }

    const World& world_;
    const NearbyItems* nearby_;
    std::uint16_t mover_;
    std::uint16_t target_;
    std::uint8_t flags_;
    Vec start_, end_, delta_{}, best_{};
    ShapeBox box_;
    std::uint8_t mask_ = 0;
    bool reports_all_ = false;
    bool support_test_ = true;
    bool support_failed_ = false;
    std::int64_t window_ = 0;
    SweepResult result_;
};

WorldPosition raised(WorldPosition at, std::int64_t dz) { return {at.x, at.y, saturate32(at.z + dz)}; }

}  // namespace

SweepScene::SweepScene(const NearbyItems& nearby) : world_(nearby.world()), nearby_(&nearby) {}

SweepResult sweep_item(SweepScene scene, std::uint16_t shape, std::uint16_t mover, WorldPosition start,
                       WorldPosition end, std::uint8_t flags, std::uint8_t mask, std::uint16_t target) {
    const auto run = [&] { return SweepState(scene, shape, mover, start, end, flags, mask, target).run(); };
    // Trials in several directions from one spot lift the mover alike before their ways part; only
    // such sweeps come back, so only they are kept, and only where many items make them dear.
    if (scene.nearby() && scene.nearby()->crowded() && start.x == end.x && start.y == end.y)
        return scene.nearby()->memo().made(
            {.shape = shape, .mover = mover, .start = start, .end = end, .flags = flags, .mask = mask, .target = target},
            run);
    return run();
}

SweepResult sweep_item_step(SweepScene scene, std::uint16_t mover, WorldPosition start, WorldPosition end,
                            std::uint8_t flags, std::uint16_t target) {
    const Item* item = scene.world().find_item(mover);
    if (!item) return {};
    const std::uint16_t shape = item->shape;
    const auto sweep = [&](WorldPosition from, WorldPosition to, std::uint8_t with, std::uint16_t aim) {
        return sweep_item(scene, shape, mover, from, to, with, 0, aim);
    };
    if (start.z != end.z) return sweep(start, end, flags, target);

    const auto stepping = static_cast<std::uint8_t>(flags | SweepFlags::step_window);
    SweepResult level = sweep(start, end, stepping, target);
    if (level.ok) {
        if (level.step == 0) return level;
        SweepResult settled = sweep(end, raised(end, -level.step), flags, 0);
        return settled.ok ? settled : level;
    }
    if (!(flags & SweepFlags::climb)) return level;
    if (target != 0 && level.target_first) return level;

    SweepResult up;
    for (const std::int32_t lift : {8, 9}) {
        up = sweep(start, raised(start, lift), SweepFlags::no_support_test, target);
        if (!up.ok) continue;
        SweepResult climbed = sweep(raised(start, lift), raised(end, lift), stepping, 0);
        if (climbed.ok) {
            climbed.z = saturate32(std::int64_t{end.z} + lift - (lift == 8 ? climbed.step : 0));
            return climbed;
        }
        if (lift == 9) return climbed;
    }
    return up;
}

SweepResult sweep_item_to(const World& world, std::uint16_t mover, WorldPosition end, std::uint8_t flags) {
    const Item* item = world.find_item(mover);
    if (!item) return {};
    return sweep_item_step(world, mover, {item->x, item->y, item->z}, end, flags, 0);
}

}  // namespace halvrost
