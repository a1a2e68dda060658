#pragma once
// The plain records that the generator's stages, the multi-storey generator and the editor pass
// between them: one glob item, one generated level (`Result`) with its rooms, passages, locks,
// lifts, guards and devices, and what a front end returns (`GeneratedLevel`). Positions are world
// units; room, passage and lock fields are indices into the `Result`'s lists (-1 for none).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gen/level_record.h"
#include "gen/map_item.h"

namespace halvrost::editor::gen {

using Point3 = std::array<std::int32_t, 3>;  // x, y, z

// One item of a glob: offsets in 2-unit steps from the glob egg's chunk (glob_items.h).
struct GlobItem {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t z = 0;
    std::uint16_t shape = 0;
    std::uint8_t frame = 0;
    bool operator==(const GlobItem&) const = default;
};

struct Room {
    std::int32_t cell_x = 0, cell_y = 0;  // cell of the multi-storey layout grid; 0 in mission levels
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // floor bounds
    std::int32_t z = 0;
    std::int32_t links = 0;  // passages from the first room
    Point3 target{};         // a point near the entry; unset while its x is 0 or below
    Point3 source{};         // x0, y0 and z of the room piece it was cut from
};

struct Passage {
    std::int32_t room_a = 0;
    std::int32_t room_b = 0;
    std::uint8_t door_a = 0;
    std::uint8_t door_b = 0;
    std::int32_t lock = -1;  // index into `locks`
    std::int32_t lift = -1;  // index into `lifts`
};

namespace lock_kind {
inline constexpr std::int32_t card_door = 0;
inline constexpr std::int32_t switch_wall = 1;  // a switch and an energy wall
inline constexpr std::int32_t panel_door = 2;
inline constexpr std::int32_t keypad_door = 3;
}  // namespace lock_kind

struct Lock {
    std::int32_t kind = 0;  // lock_kind
    std::int32_t passage = 0;
    std::int32_t room = 0;      // the room behind the lock; the passage's other room is the approach side
    std::int32_t key_room = 0;  // the room of the key, switch or panel
    std::uint8_t number = 0;    // a card door's card number, 1 to 31
    std::uint16_t door_shape = 0;
    std::uint16_t key_shape = 0;
    std::uint16_t device_shape = 0;  // card reader or keypad beside the door; 0 for none
    Point3 door{};
    Point3 key{};
    Point3 device{};
    Point3 keypad_egg{};
    Point3 keypad_stand{};
    std::uint8_t code = 0;  // a keypad door's code byte
};

struct Lift {
    std::int32_t passage = 0;
    std::int32_t lower_room = 0;
    std::int32_t upper_room = 0;
    std::uint8_t number = 0;
    Point3 point{};
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the shaft
    Point3 lower_call{};
    Point3 upper_call{};
    std::uint16_t call_shape = 0;
    Point3 lower_stand{};
    Point3 upper_stand{};
};

// A placed guard: one of the level's own or an alarm guard that a room's cameras call.
struct Guard {
    std::int32_t room = 0;
    std::int32_t x = 0, y = 0, z = 0;  // the NPC's place egg
    std::int32_t npc_type = 0;
    std::int32_t lowest_difficulty = 1;  // the lowest difficulty at which it is present
    std::int32_t facing = 0;             // 0 to 7
    std::uint8_t link = 0;               // link number of its egg pair
};

struct GunPanel {
    std::int32_t room = 0;
    Point3 gun{};
    Point3 panel{};
    std::array<std::int32_t, 2> aim{};  // a point in front of the panel
    std::int32_t extra = 0;
    std::uint16_t shape = 0;  // the gun's shape
    std::uint8_t link = 0;
};

struct SteamValve {
    std::int32_t passage = 0;  // whose door the steam blocks
    std::int32_t room = 0;     // where the steam stands
    std::int32_t valve_room = 0;
    Point3 steam{};
    Point3 valve{};
    Point3 aim{};  // where the player stands to turn the valve
    std::uint8_t link = 0;
    std::uint8_t along_x = 0;  // the passage's door line runs along x
};

// One generated level; copies are deep.
struct Result {
    std::vector<MapItem> items;  // the level's item tree, ready for ModData::set_map
    std::int32_t biome = 0;
    std::vector<Room> rooms;  // room 0 is the first built
    std::vector<Passage> passages;
    std::vector<Lock> locks;
    std::vector<Lift> lifts;
    std::vector<Guard> guards;
    std::vector<Guard> cameras;  // in mission levels the alarm guards that their rooms' cameras call
    std::vector<GunPanel> gun_panels;
    std::vector<SteamValve> steam_valves;
    std::int32_t storeys = 1;
    std::int32_t start_room = 0;
    std::int32_t exit_room = 0;
    Point3 start{};
    Point3 exit{};
    std::vector<std::string> report;  // in the order written
};

// What a front end returns for each level it made.
struct GeneratedLevel {
    std::int32_t map = 0;  // the map number it was stored under
    Result result;
    LevelRecord record;
};

}  // namespace halvrost::editor::gen
