/*
 * Finds an egg by its number by running a fixed condition script over every item of the map.
 */
#include <array>

#include "world/item_search.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t whole_map = 32767;

// family = 8 and frame = 1 and (quality & 0xFF) = egg, as a condition script.
std::array<std::uint8_t, 22> destination_script(std::uint16_t egg) {
    // The egg number fills bytes 17 and 18, low byte first. The script is 22 bytes, within the 32
    // that count.
    return {0x3A, 0x25, 0x08, 0x00, 0x3D, 0x60, 0x25, 0x01, 0x00, 0x3D, 0x26, 0x2A, 0x25, 0xFF, 0x00, 0x26,
            0x25, static_cast<std::uint8_t>(egg), static_cast<std::uint8_t>(egg >> 8), 0x3D, 0x26, 0x24};
}

}  // namespace

std::uint16_t World::find_egg(std::uint16_t egg) const {
    const auto script = destination_script(egg);
    // Returns the first match in the order items_in_area lists them, and 0 when none matches.
    for (const std::uint16_t id : items_in_area(0, 0, whole_map, whole_map))
        if (const Item* item = find_item(id); item && item_condition(*this, *item, ByteSpan(script))) return id;
    return 0;
}

}  // namespace halvrost
