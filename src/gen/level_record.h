#pragma once
// How one generated level was made: the seed and the options that rebuild it, as one entry of a
// mod folder's VASTMARK.JSON (level_records.h). Absent keys read as the defaults below.

#include <cstdint>
#include <string>

namespace halvrost::editor::gen {

struct BiomeOptions;  // biome_level.h

struct LevelRecord {
    std::int32_t map = 0;  // map number in the mod's FIXED.DAT; records of 0 or below are dropped
    std::uint32_t seed = 0;
    std::int32_t biome = -1;  // biome asked for
    std::int32_t rooms = 0;   // rooms asked for
    std::int32_t locks = -1;
    std::int32_t storeys = -1;
    std::int32_t guards = -1;
    std::int32_t source_map = 0;  // map a mission level is cut from; 0 for a level built by biome
    std::int32_t first_card = 1;
    std::int32_t next_map = 0;  // where the level's exit leads
    std::string biome_name{};
    std::int32_t room_count = 0;  // rooms the level has

    // The options that rebuild a level built by biome: the recorded values as asked, arriving at
    // egg 30 of the next map (level_front_ends.cpp; the caller includes biome_level.h).
    BiomeOptions biome_options() const;

    bool operator==(const LevelRecord&) const = default;
};

}  // namespace halvrost::editor::gen
