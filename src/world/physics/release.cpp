/*
 * Reacts to an item moving away. Items resting on its top are handed to fall_if_unsupported. Every
 * other item it touches gets one ReleaseProcess, which raises script event 9 on its next run and
 * ends.
 */
#include "world/physics/release.h"

#include <memory>

#include "world/item_search.h"
#include "world/kernel/process_types.h"
#include "world/physics/gravity.h"
#include "world/world.h"

namespace halvrost {

namespace {
constexpr std::uint16_t released_event = 9;
}  // namespace

ReleaseProcess::ReleaseProcess(World& world_in, std::uint16_t item_id) : world(world_in) {
    item = item_id;
    type = process_type::release;
}

void ReleaseProcess::run() {
    // The event is raised only if the item still exists; either way the process ends after one
    // run.
    if (world.find_item(item)) raise(world.hooks.script_event, item, released_event);
    terminate(0);
}

void release_supported_items(Kernel& kernel, World& world, std::uint16_t item) {
    std::vector<std::uint8_t> sides;
    const std::vector<std::uint16_t> touching =
        world.find_touching(item, touch_side::top | touch_side::bottom, ByteSpan(any_item_script), &sides);
    // sides holds one entry per touching item, in the same order.
    for (std::size_t i = 0; i < touching.size(); ++i) {
        if (sides[i] == touch_side::top)
            fall_if_unsupported(kernel, world, touching[i]);
        else if (!kernel.find_process(touching[i], process_type::release))
            kernel.add_process(std::make_unique<ReleaseProcess>(world, touching[i]));
    }
}

}  // namespace halvrost
