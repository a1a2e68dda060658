#pragma once
// One top-level map item with the fields the editor's tests set.

#include <cstdint>

#include "gen/map_item.h"

namespace halvrost::editor::test {

inline gen::MapItem make_item(std::int32_t id, std::uint16_t shape, std::uint8_t frame = 0, std::uint16_t quality = 0,
                              std::uint8_t npc = 0, std::uint8_t map = 0, std::int32_t x = 0, std::int32_t y = 0) {
    gen::MapItem item;
    item.id = id;
    item.shape = shape;
    item.frame = frame;
    item.quality = quality;
    item.npc = npc;
    item.map = map;
    item.x = x;
    item.y = y;
    return item;
}

}  // namespace halvrost::editor::test
