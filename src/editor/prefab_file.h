#pragma once
// Prefab files: a group of map items saved to be placed again, one file per prefab named after it
// with the extension ".prefab". Layout, little-endian: the magic "HPF1", then u16 anchor x, anchor
// y, anchor z and source map, then the items as the records of a FIXED.DAT map entry (each
// top-level item followed by its contents). Decoding never fails: bytes that are no prefab give none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/bytes.h"
#include "gen/map_item.h"

namespace halvrost::editor {

using gen::MapItem;

inline constexpr std::string_view prefab_extension = ".prefab";

struct Prefab {
    std::int32_t anchor_x = 0, anchor_y = 0, anchor_z = 0;
    std::int32_t source_map = 0;  // the map the items were saved from
    std::vector<MapItem> items;   // top-level items with their contents
};

struct NamedPrefab {
    std::string name;  // the file name without its extension
    Prefab prefab;
};

// The header, each number's low 16 bits, then the records of the items as they stand.
Bytes prefab_encode(const Prefab& prefab);

// None below 12 bytes, without the magic, or when no item is read; bytes after the last whole
// record are ignored. The items get fresh ids.
std::optional<Prefab> prefab_decode(ByteSpan bytes);

// The typed name with everything but ASCII letters, digits, space, "-" and "_" removed, so that it
// cannot leave the prefabs folder.
std::string prefab_file_name(std::string_view typed);

}  // namespace halvrost::editor
