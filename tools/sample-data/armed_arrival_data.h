#pragma once
// The arrival spot of the sample data's effect rooms (maps 22, 23, 24 and 26): the destination
// egg 30 where a new game on the map puts the avatar, and over it a trigger egg whose script hands
// the avatar a pistol as it arrives, so that a capture run's scripted fire key shoots at once.

#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/bytes.h"
#include "sample-data/map_data.h"

namespace halvrost::sample {

namespace armed_arrival {
// A trigger egg runs class 0x900 | the low byte of its quality.
inline constexpr std::uint8_t arming_quality = 0x30;
inline constexpr std::uint16_t arming_class = 0x900 | arming_quality;  // "ARMEGG"
inline constexpr std::uint16_t pistol = 814;
}  // namespace armed_arrival

// A trigger egg at (x, y, z) of map `map` that runs class 0x900 | `quality` when the avatar comes
// within 32 units of it in x and y.
MapItemRecord arrival_trigger_record(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t map,
                                     std::uint8_t quality);
// The destination egg 30 and the arming trigger egg, both at (x, y, z) of map `map`.
std::vector<MapItemRecord> armed_arrival_records(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t map);

// The arming class: when the avatar comes within the egg's range (event 7) a new pistol is given
// to it; a pistol it cannot take (it holds one already) is removed again.
Bytes arming_class(std::span<const std::uint16_t> remap = {});

}  // namespace halvrost::sample
