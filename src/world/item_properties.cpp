// Setters of item properties that scripts are told about.
#include "world/world.h"

namespace halvrost {

namespace {
constexpr std::uint16_t quality_set_event = 12;
}  // namespace

void World::set_quality(std::uint16_t id, std::uint16_t quality) {
    Item* item = find_item(id);
    if (!item) return;
    item->quality = quality;
    raise(hooks.script_event, id, quality_set_event);
}

}  // namespace halvrost
