#pragma once
// The 16-byte item records of a map: entry n of STATIC/FIXED.DAT is map n.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "gamedata/flex_archive.h"

namespace halvrost {

struct MapRecord {
    std::uint16_t x = 0;  // for a contained record (flag 0x0008) its nesting depth
    std::uint16_t y = 0;
    std::uint8_t z = 0;
    std::uint16_t shape = 0;  // at the odd offset 5
    std::uint8_t frame = 0;
    std::uint16_t flags = 0;
    std::uint16_t quality = 0;
    std::uint8_t npc = 0;
    std::uint8_t map = 0;
    std::uint16_t next = 0;  // not used when a map is populated
    bool operator==(const MapRecord&) const = default;
};

inline constexpr std::size_t map_record_size = 16;

// Entry size / 16 records; a short last record is ignored and an absent entry holds none. Never
// fails: maps come from mod folders that the editor and the level generator write.
std::vector<MapRecord> read_map_records(const FlexArchive& archive, std::uint64_t n);

// A map whose records do not fit into the world ("map N: item table full"). The world does not
// know which file the map archive came from; the game names it before this text.
class MapReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace halvrost
