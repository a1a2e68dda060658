#pragma once
// The floor of a new map: of the globs that map 1's glob eggs place, the most used one that is a
// flat, bright floor. A glob qualifies when it has pieces, every piece is family-0 scenery of the
// type-flag table at z offset 0 and at most one height step (8 units) tall, together they cover at
// least one 512 x 512 cell, and its first piece's frame is mostly bright: of its opaque pixels
// sampled at every second column and row, more than half have red + green + blue above 120.

#include <cstdint>
#include <functional>
#include <vector>

#include "gamedata/palette.h"
#include "gamedata/type_flags.h"
#include "gen/map_item.h"
#include "gen/records.h"

namespace halvrost {
class ShapeCache;
}

namespace halvrost::editor {

struct FloorGlob {
    std::uint16_t glob = 0;   // 0: none qualified
    std::int32_t height = 0;  // the tallest piece's footprint height in world units
};

struct FloorGlobSources {
    std::function<const std::vector<gen::GlobItem>&(std::uint16_t glob)> glob_items;
    const std::vector<ShapeInfo>* type_flags = nullptr;
    ShapeCache* shapes = nullptr;
    const Palette* palette = nullptr;
};

// Uses are counted over map 1's top-level glob eggs with a non-zero quality; candidates go by
// most uses, then the higher glob number.
FloorGlob choose_floor_glob(const std::vector<gen::MapItem>& map_one, const FloorGlobSources& sources);

}  // namespace halvrost::editor
