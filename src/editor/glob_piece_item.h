#pragma once
// A glob's piece as a world item, where a glob egg places it.

#include <cstdint>

#include "gen/glob_items.h"
#include "world/item.h"

namespace halvrost::editor {

// The piece's shape and frame at glob_item_position(egg, piece), with `flags`; every other field 0.
inline Item glob_piece_item(const gen::MapItem& egg, const gen::GlobItem& piece, std::uint16_t flags) {
    const auto [x, y, z] = gen::glob_item_position(egg, piece);
    Item item;
    item.shape = piece.shape;
    item.frame = piece.frame;
    item.x = x;
    item.y = y;
    item.z = z;
    item.flags = flags;
    return item;
}

}  // namespace halvrost::editor
