#pragma once
// Globs: small groups of items in STATIC/GLOB.FLX that a glob egg turns into when it comes near.

#include <cstdint>
#include <vector>

#include "gamedata/flex_archive.h"
#include "world/item.h"

namespace halvrost {

// One record of a glob entry: offsets in 2-unit steps inside the egg's cell, z added to the egg's z.
struct GlobItem {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t z = 0;
    std::uint16_t shape = 0;
    std::uint8_t frame = 0;
};

// Where an egg's expansion puts one glob item.
struct GlobPlacement {
    std::int32_t x = 0, y = 0, z = 0;
    std::uint16_t shape = 0;
    std::uint8_t frame = 0;
    bool operator==(const GlobPlacement&) const = default;
};

// Glob n of the archive: a u16 count, then count records of 6 bytes. An absent entry or one shorter
// than 2 bytes is empty; a record past the end fails with "read past end of data".
std::vector<GlobItem> read_glob(const FlexArchive& archive, std::uint16_t n);

// The world position of a glob item placed by an egg at (egg_x, egg_y, egg_z).
GlobPlacement glob_placement(std::int32_t egg_x, std::int32_t egg_y, std::int32_t egg_z, const GlobItem& item);

// The placements the expansion of the egg's glob (number = its quality) would make, creating
// nothing. Quality 0, and a damaged entry, give none: a bad glob must not stop the game.
std::vector<GlobPlacement> glob_keys(const FlexArchive& archive, const Item& egg);

}  // namespace halvrost
