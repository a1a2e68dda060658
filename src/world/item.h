#pragma once
// One thing in the game world (scenery, doors, eggs, weapons, NPCs, the player) and its id ranges.

#include <cstdint>
#include <vector>

namespace halvrost {

// Item flag bits the world itself tests; every other bit is carried and saved unchanged.
namespace item_flag {
inline constexpr std::uint16_t from_glob = 0x0002;  // with transient: made by a glob; alone: NPC id may be taken back
inline constexpr std::uint16_t contained = 0x0008;  // lies in the container named by x and parent
inline constexpr std::uint16_t invisible = 0x0010;  // never drawn
inline constexpr std::uint16_t flipped = 0x0020;
inline constexpr std::uint16_t exploding_low = 0x0040;
inline constexpr std::uint16_t transient = 0x0080;  // destroyed when it leaves the fast area
inline constexpr std::uint16_t exploding_high = 0x0100;
inline constexpr std::uint16_t equipped = 0x0200;  // in an NPC inventory slot
inline constexpr std::uint16_t held = 0x0800;      // on the held-item stack
inline constexpr std::uint16_t in_view = 0x2000;   // its enter-view handling has run
inline constexpr std::uint16_t not_active = 0x8000;  // kept off the list of active items
}  // namespace item_flag

// Id ranges: 0 is no item, 1 the player, 1-255 NPCs, 256-10239 storable in a saved game,
// 10240-65535 run time only and never recycled.
namespace item_id {
inline constexpr std::uint16_t player = 1;
inline constexpr std::uint16_t last_npc = 255;
inline constexpr std::uint16_t first_item = 256;
inline constexpr std::uint16_t first_runtime = 10240;
inline constexpr std::uint16_t last = 65535;
}  // namespace item_id

inline bool is_npc_id(std::uint32_t id) { return id >= 1 && id <= item_id::last_npc; }

// z values above this mean "not in the world"; a removed item's copy has removed_z.
inline constexpr std::int32_t max_world_z = 250;
inline constexpr std::int32_t removed_z = 254;

struct Item {
    std::uint16_t id = 0;
    std::uint16_t shape = 0;
    std::uint16_t frame = 0;
    std::int32_t x = 0, y = 0, z = 0;  // a contained item holds its container's id in x
    std::uint16_t flags = 0;
    std::uint16_t quality = 0;
    std::uint8_t npc = 0;
    std::uint8_t map = 0;
    std::uint16_t parent = 0;
    std::vector<std::uint16_t> contents{};  // ids of the items inside, front first
    std::uint8_t hit_points = 0;
    std::uint16_t extra = 0;
    std::uint8_t attached_by_x = 0;
    std::uint8_t effect = 0;
    std::uint8_t parked = 0;
    // Set on a monster egg as it hatches at the game's difficulty, whether it makes its NPC or finds
    // one from an earlier visit at home: eggs that share a place are told apart by it. Run time only,
    // as a map's items are made anew on each visit.
    std::uint8_t egg_passed = 0;

    bool has(std::uint16_t flag) const { return (flags & flag) != 0; }
};

}  // namespace halvrost
