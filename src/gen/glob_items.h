#pragma once
// Glob entries of STATIC/GLOB.FLX: a u16 item count, then that many 6-byte records (u8 x, u8 y,
// u8 z, u16 shape, u8 frame). Unlike the world's strict reader this one never fails: a short
// entry gives the items that fit.

#include <cstddef>
#include <vector>

#include "gamedata/bytes.h"
#include "gen/records.h"

namespace halvrost::editor::gen {

inline constexpr std::size_t glob_header_size = 2;
inline constexpr std::size_t glob_record_size = 6;
// The most items a glob's u16 count can number.
inline constexpr std::size_t most_glob_items = 65535;

// The items whose records lie wholly inside the entry, at most the stored count; none for an
// entry of 0 or 1 bytes.
std::vector<GlobItem> parse_glob_items(ByteSpan bytes);

// The entry bytes: the count's low 16 bits, then every record (ModData::set_glob refuses globs
// past most_glob_items).
Bytes encode_glob_items(const std::vector<GlobItem>& items);

// World position of a glob item placed by a glob egg: the egg's 512-unit chunk plus twice the
// item's offsets plus 1 in x and y; z = (egg z + item z) AND 0xFF.
Point3 glob_item_position(const MapItem& egg, const GlobItem& item);

}  // namespace halvrost::editor::gen
