/*
 * Stores a new toggle value in the World and brings every switch item in line with it. It first
 * collects the ids of the items in all cells whose shape is one of the switch shapes. It then
 * looks each id up again and changes that item's frame only where the frame has to move.
 */
#include "world/world_toggle.h"

#include <algorithm>
#include <array>
#include <vector>

#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint16_t paired_switch_shape = 1143;
constexpr std::array<std::uint16_t, 5> switch_shapes{33, 73, 372, 625, paired_switch_shape};

}  // namespace

void set_world_toggle(World& world, std::int32_t value) {
    // Only the low byte counts, so a value of 257 acts as 1.
    const auto v = static_cast<std::uint8_t>(value);
    world.toggle = v;

    std::vector<std::uint16_t> switches;
    for (std::int32_t cy = 0; cy < cell_count_per_side; ++cy)
        for (std::int32_t cx = 0; cx < cell_count_per_side; ++cx)
            for (std::uint16_t id : world.cell_items(cx, cy)) {
                const Item* item = world.find_item(id);
                if (item && std::ranges::find(switch_shapes, item->shape) != switch_shapes.end())
                    switches.push_back(id);
            }

    for (std::uint16_t id : switches) {
        Item* item = world.find_item(id);
        if (!item) continue;
        std::uint16_t frame = item->frame;
        if (item->shape == paired_switch_shape) {
            // The paired shape keeps its low bit and shifts by 2: with v = 1, frame 1 becomes 3;
            // with v = 0, frame 3 becomes 1.
            if (v != 0 && frame < 2) frame += 2;
            if (v == 0 && frame > 1) frame -= 2;
        } else if (frame == (v ^ 1)) {
            frame = v;
        }
        // set_frame is called only for items whose frame actually changed.
        if (frame != item->frame) world.set_frame(*item, frame);
    }
}

}  // namespace halvrost
