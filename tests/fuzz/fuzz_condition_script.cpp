// Any bytes are a condition script: run directly against every item of a small world, and through
// the searches, which also test them for the simple forms. Results only name items that exist.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gamedata/type_flags.h"
#include "sample-data/type_flags_data.h"
#include "world/item_search.h"
#include "world/world.h"

namespace {

using namespace halvrost;

// A stack of three, a fixed flat item, an item off the grid, a container with contents and an
// effect item.
World& fuzz_world() {
    static World* world = [] {
        auto* w = new World(parse_typeflags(sample::typeflag_file(sample::sample_shape_records())));
        const auto place = [&](std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z) {
            const std::uint16_t id = w->create_item(shape, 0);
            w->place_held(x, y, z);
            return id;
        };
        place(1040, 1000, 1000, 0);
        place(1040, 1000, 1000, 24);
        place(829, 990, 995, 48);
        place(625, 1200, 1000, 10);
        place(6, 32767, 32767, 0);
        const std::uint16_t box = place(4, 600, 1000, 0);
        w->create_item(829, 1);
        w->put_held_front(box);
        w->add_item(Item{.shape = 3000, .x = 1100, .y = 1100});
        w->create_effect_item(472, 7);
        w->place_held(1000, 1010, 0);
        return w;
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = fuzz_world();
    const ByteSpan script(data, size);
    std::vector<std::uint16_t> ids;
    for (const auto& [id, item] : world.items) {
        ids.push_back(id);
        if (item_condition(world, item, script) && item.effect) std::abort();
    }
    for (std::uint16_t id : ids) {
        std::vector<std::uint8_t> sides;
        const auto touching = world.find_touching(id, touch_side::top | touch_side::bottom, script, &sides);
        if (sides.size() != touching.size()) std::abort();
        for (std::size_t i = 0; i < touching.size(); ++i)
            if (!world.find_item(touching[i]) || (sides[i] != touch_side::top && sides[i] != touch_side::bottom))
                std::abort();
        for (std::uint16_t found : find_items_in_area(world, id, size > 0 ? data[0] * 4 : 0, script))
            if (!world.find_item(found)) std::abort();
        for (std::uint16_t found : filter_items(world, id, script))
            if (world.find_item(found)->parent != id) std::abort();
    }
    return 0;
}
