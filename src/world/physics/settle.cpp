// Applying a sweep's result: the move itself, the merge of two stacks of one kind, and the touch
// events for the items met on the way.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "world/physics/sweep.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Event number the mover's script receives for each touch.
constexpr std::uint16_t touch_event = 5;
// Largest quality a merged stack may hold.
constexpr std::uint32_t max_stack = 666;

// How hard the mover struck: x and y count a quarter, the largest component twice.
std::uint16_t impact_speed(const SweepResult& result) {
    // Example: a delta of (40, 8, -12) gives a = 10, b = 2 and c = 12. The largest is 12, so the
    // result is (12 + 10 + 2 + 12) >> 1 = 18.
    const std::int64_t a = std::abs(std::int64_t{result.delta_x >> 2});
    const std::int64_t b = std::abs(std::int64_t{result.delta_y >> 2});
    const std::int64_t c = std::abs(std::int64_t{result.delta_z});
    return static_cast<std::uint16_t>((std::max({a, b, c}) + a + b + c) >> 1);
}

// Whether the hit lies beyond the movement made in all three components.
bool beyond(const SweepHit& hit, const SweepResult& result) {
    // A hit counts as beyond only when its offset is strictly larger than the distance moved on
    // every axis.
    const auto farther = [](std::int64_t hit_offset, std::int64_t moved) {
        return std::abs(moved) < std::abs(hit_offset);
    };
    return farther(hit.dx, result.moved_x) && farther(hit.dy, result.moved_y) && farther(hit.dz, result.moved_z);
}

}  // namespace

void World::settle_item(std::uint16_t id, const SweepResult& result) {
    // Item id 0 is ignored.
    if (id == 0) return;
    move_item(id, result.x, result.y, result.z);
    if (result.blocker != 0) {
        const Item* item = find_item(id);
        const Item* blocker = find_item(result.blocker);
        const bool same_shape = item && blocker && item->shape == blocker->shape;
        const unsigned family = same_shape ? shape_family(item->shape) : 0;
        // A blocker of the same stackable shape merges with the mover instead of being touched.
        // Framed stacks merge only when their frames match; mismatched frames get neither a merge
        // nor a touch.
        if (same_shape && (family == family::stack || family == family::framed_stack)) {
            if (family == family::stack || item->frame == blocker->frame) merge_stacks(id, result.blocker);
        } else {
            notify_touch(id, result.blocker, impact_speed(result));
        }
    }
    // Other hits are reported newest first with speed 0. The blocker and hits lying past the
    // movement are skipped.
    for (auto hit = result.hits.rbegin(); hit != result.hits.rend(); ++hit)
        if (hit->item != result.blocker && !beyond(*hit, result)) notify_touch(id, hit->item, 0);
}

void World::merge_stacks(std::uint16_t a, std::uint16_t b) {
    const Item* first = find_item(a);
    const Item* second = find_item(b);
    if (!first || !second || first->shape != second->shape) return;
    const unsigned family = shape_family(first->shape);
    if (family != family::stack && !(family == family::framed_stack && first->frame == second->frame)) return;
    const std::uint32_t total = std::uint32_t{first->quality} + second->quality;
    // Example: 500 and 300 make 800, over 666, so a gets 666 and b keeps 134. A total of 666 or
    // less goes to a and b is destroyed.
    if (total <= max_stack) {
        set_quality(a, static_cast<std::uint16_t>(total));
        destroy_item(b);
    } else {
        set_quality(a, max_stack);
        set_quality(b, static_cast<std::uint16_t>(total - max_stack));
    }
}

void World::notify_touch(std::uint16_t mover, std::uint16_t touched, std::uint16_t speed) {
    if (hooks.script_event_args && find_item(mover)) {
        // The touched id, then the speed, each low byte first.
        const std::array<std::uint8_t, 4> args{static_cast<std::uint8_t>(touched & 0xFF),
                                               static_cast<std::uint8_t>(touched >> 8),
                                               static_cast<std::uint8_t>(speed & 0xFF),
                                               static_cast<std::uint8_t>(speed >> 8)};
        hooks.script_event_args(mover, touch_event, ByteSpan(args));
    }
    // The touched item's hit hook runs on its own, whether or not the script hook exists.
    if (hooks.hit_item && find_item(touched)) hooks.hit_item(touched, mover, speed);
}

}  // namespace halvrost
