#include "sample-data/generator_mission_map.h"

#include "sample-data/generator_kit_data.h"
#include "sample-data/new_game_data.h"

namespace halvrost::sample {

namespace {

constexpr int chunk = 512;
constexpr std::uint8_t destination_frame = 1;

// Kit A's globs: plain corners 1-12, corners with a doorway in the x wall 13-16 and in the y wall
// 17-20; 21/22 the x wall only (plain, doorway), 23/24 the y wall only, 25 floor only, 26 and 27
// the closing walls below and to the right.
constexpr std::uint16_t x_wall = 21, x_doorway = 22, y_wall = 23, y_doorway = 24, floor_only = 25;
constexpr std::uint16_t closing_below = 26, closing_right = 27;

enum class Furnish { storage, office, machines };

// One room in chunks; its top-left chunk takes `corner`. A doorway in a non-corner chunk of the
// top row or the left column is named by that chunk's offset in the room (0 for none).
struct Room {
    int column, row, width, height;
    std::uint16_t corner;
    int top_doorway = 0;   // the chunk column offset whose x wall has a doorway
    int left_doorway = 0;  // the chunk row offset whose y wall has a doorway
    Furnish furnish = Furnish::storage;
};

// 20 rooms over 8 x 6 chunks: six of 2 x 2 (climax), ten of 2 x 1 or 1 x 2 and four of 1 x 1.
const Room rooms[] = {
    {0, 0, 2, 2, 1},                            // A
    {2, 0, 2, 2, 2, 0, 1},                      // B, a doorway to A
    {4, 0, 2, 1, 3, 0, 0, Furnish::office},     // C
    {4, 1, 2, 1, 4, 1, 0, Furnish::office},     // D, a door to C
    {6, 0, 1, 2, 5},                            // E
    {7, 0, 1, 1, 6},                            // F
    {7, 1, 1, 1, 13},                           // G, a doorway to F
    {0, 2, 2, 1, 7, 0, 0, Furnish::machines},   // H
    {0, 3, 2, 1, 8, 1},                         // I, a doorway to H
    {2, 2, 2, 2, 9, 0, 1},                      // J, a doorway to I
    {4, 2, 2, 2, 17},                           // K, a doorway to J
    {6, 2, 1, 2, 15},                           // L, a doorway to E
    {7, 2, 1, 2, 18},                           // M, a doorway to L
    {0, 4, 2, 1, 16, 0, 0, Furnish::machines},  // N, a doorway to I
    {0, 5, 2, 1, 14},                           // O, a doorway to N
    {2, 4, 2, 1, 19},                           // P, a doorway to N
    {2, 5, 1, 1, 10},                           // Q
    {3, 5, 1, 1, 20},                           // R, a door to Q
    {4, 4, 2, 2, 11},                           // S
    {6, 4, 2, 2, 12, 0, 1},                     // T, a doorway to S
};

int chunk_x(int column) { return mission_map_origin + chunk * column; }
int chunk_y(int row) { return mission_map_origin + chunk * row; }

std::uint16_t u16(int value) { return static_cast<std::uint16_t>(value); }

MapItemRecord item(std::uint16_t shape, int x, int y, int z = 0, std::uint16_t quality = 0) {
    return {.x = u16(x), .y = u16(y), .z = static_cast<std::uint8_t>(z), .shape = shape, .quality = quality};
}

void add_glob(std::vector<MapItemRecord>& map, int column, int row, std::uint16_t glob) {
    map.push_back(item(kit_shape::glob_egg, chunk_x(column) + 256, chunk_y(row) + 256, 0, glob));
}

std::uint16_t room_glob(const Room& room, int dc, int dr) {
    if (dc == 0 && dr == 0) return room.corner;
    if (dr == 0) return room.top_doorway == dc ? x_doorway : x_wall;
    if (dc == 0) return room.left_doorway == dr ? y_doorway : y_wall;
    return floor_only;
}

std::uint16_t furniture_shape(Furnish furnish) {
    switch (furnish) {
        case Furnish::office: return kit_shape::desk;
        case Furnish::machines: return kit_shape::generator;
        default: return kit_shape::crate;
    }
}

// A row of furniture backed against the x wall of a top-row chunk, from chunk column `first` on;
// the corner chunk keeps its 16- and 8-cell wall pieces clear, for wall openings and wall spots.
void add_wall_row(std::vector<MapItemRecord>& map, std::uint16_t shape, int x0, int y0, int first) {
    const int width = shape == kit_shape::crate ? 32 : 48, depth = shape == kit_shape::generator ? 48 : 32;
    for (int x = 16 * first + width - 1; x < chunk; x += width) map.push_back(item(shape, x0 + x, y0 + 16 + depth - 1));
}

// Crates backed against the y wall of a chunk of the left column below the corner.
void add_wall_column(std::vector<MapItemRecord>& map, int x0, int y0) {
    for (int y = 47; y < chunk; y += 48) map.push_back(item(kit_shape::crate, x0 + 47, y0 + y));
}

void add_room(std::vector<MapItemRecord>& map, const Room& room) {
    for (int dr = 0; dr < room.height; ++dr)
        for (int dc = 0; dc < room.width; ++dc) add_glob(map, room.column + dc, room.row + dr, room_glob(room, dc, dr));
    const std::uint16_t shape = furniture_shape(room.furnish);
    for (int dc = 0; dc < room.width; ++dc)
        add_wall_row(map, shape, chunk_x(room.column + dc), chunk_y(room.row), dc == 0 ? 24 : 1);
    for (int dr = 1; dr < room.height; ++dr) add_wall_column(map, chunk_x(room.column), chunk_y(room.row + dr));
}

// An NPC's egg pair: the place egg (frame 0) and the kind egg (frame 1) sharing the link.
void add_npc(std::vector<MapItemRecord>& map, int x, int y, std::uint8_t type, std::uint8_t link) {
    constexpr std::uint8_t facing_south = 4, appears_when_near = 0x08;
    constexpr std::uint16_t patrol = 3, on_sight = 1;
    MapItemRecord place = item(1232, x, y, 0, u16(on_sight << 8 | link));
    place.npc = facing_south;
    place.map = appears_when_near;
    MapItemRecord kind = item(1232, x + 16, y, 0, u16(patrol << 8 | link));
    kind.frame = 1;
    kind.npc = type;
    kind.map = 1;  // activity when shot
    map.push_back(place);
    map.push_back(kind);
}

// The centre of a room's chunk, moved by (dx, dy).
int in_x(char room, int dx = 0, int dc = 0) { return chunk_x(rooms[room - 'A'].column + dc) + 256 + dx; }
int in_y(char room, int dy = 0, int dr = 0) { return chunk_y(rooms[room - 'A'].row + dr) + 256 + dy; }

void add_npcs(std::vector<MapItemRecord>& map) {
    struct Npc {
        char room;
        int dc, dr;
        std::uint8_t type;
    };
    constexpr Npc npcs[] = {{'J', 0, 0, 8}, {'J', 1, 1, 9}, {'K', 1, 0, 9}, {'K', 0, 1, 8},
                            {'S', 1, 1, 8}, {'T', 0, 1, 9}, {'T', 1, 1, 8}, {'C', 1, 0, 9},
                            {'H', 1, 0, 8}, {'L', 0, 1, 9}, {'P', 1, 0, 2}, {'E', 0, 1, 20}};
    std::uint8_t link = mission_link::first_npc;
    for (const Npc& npc : npcs) add_npc(map, in_x(npc.room, 0, npc.dc), in_y(npc.room, 0, npc.dr), npc.type, link++);
}

// Gun and control items carry the gun's shape packed into npc (bits 0-7) and the top three bits
// of map (bits 8-10); the control's low five map bits 6 mark it as a gun's.
MapItemRecord gun_control(int x, int y) {
    MapItemRecord control = item(kit_shape::gun_control, x, y, 0, u16(mission_link::gun_mode << 8 | mission_link::gun));
    control.npc = static_cast<std::uint8_t>(kit_shape::gun & 0xFF);
    control.map = static_cast<std::uint8_t>((kit_shape::gun >> 8) << 5 | 6);
    return control;
}

void add_security(std::vector<MapItemRecord>& map) {
    map.push_back(item(kit_shape::camera, in_x('K', 100), in_y('K', 100), 0, mission_link::camera_with_box));
    map.push_back(item(1143, in_x('K', 160, 1), in_y('K', 100), 0, mission_link::camera_with_box));
    map.push_back(item(kit_shape::camera, in_x('S', 100), in_y('S', 100), 0, mission_link::camera));
    map.push_back(item(kit_shape::gun, in_x('J', 120, 1), in_y('J', 120), 0, u16(0x300 | mission_link::gun)));
    map.push_back(gun_control(in_x('T', 100, 1), in_y('T', 60)));
}

// Doors closing two doorways, each opened by a trigger egg (quality 10, map byte = the door's link).
void add_doors(std::vector<MapItemRecord>& map) {
    const int dx = chunk_x(rooms['D' - 'A'].column + 1) + 256, dy = chunk_y(rooms['D' - 'A'].row);
    map.push_back(item(169, dx + 16 + 95, dy + 15, 0, mission_link::door_x));
    MapItemRecord trigger = item(kit_shape::trigger_egg, dx + 64, dy + 80, 0, 10);
    trigger.map = mission_link::door_x;
    map.push_back(trigger);
    const int rx = chunk_x(rooms['R' - 'A'].column), ry = chunk_y(rooms['R' - 'A'].row) + 256;
    map.push_back(item(70, rx + 15, ry + 16 + 95, 0, mission_link::door_y));
    trigger = item(kit_shape::trigger_egg, rx + 80, ry + 64, 0, 10);
    trigger.map = mission_link::door_y;
    map.push_back(trigger);
}

void add_other_items(std::vector<MapItemRecord>& map) {
    // A steam pipe at the low wall of H, beside its furniture, and a picture hung in C.
    map.push_back(item(60, chunk_x(0) + 160, chunk_y(2) + 16 + 31));
    map.push_back(item(kit_shape::picture, chunk_x(4) + 31, chunk_y(0) + 200, 40));
    // Items a mission drops: a teleport egg, a 591 and a special egg. The teleport egg is where a
    // new game on this map starts: a destination egg (frame 1) of the new game's number.
    MapItemRecord arrival = item(kit_shape::teleport_egg, in_x('S', -100), in_y('S', -60), 0, new_game::start_egg);
    arrival.frame = destination_frame;
    map.push_back(arrival);
    map.push_back(item(591, in_x('B', -100), in_y('B', 60, 1)));
    map.push_back(item(kit_shape::special_egg, in_x('T', -60), in_y('T', 40, 1)));
    // Stray floor right of the closing wall, too small for a room.
    const int right = chunk_x(mission_map_columns) + 128;
    for (int x : {right + 127, right + 255}) map.push_back(item(kit_shape::quarter_a, x, chunk_y(0) + 255));
    // Floor tiles half under room O and half past the closing wall below it.
    const int below = chunk_y(mission_map_rows) + 127;
    for (int x : {chunk_x(0) + 255, chunk_x(0) + 511}) map.push_back(item(kit_shape::floor_a, x, below));
}

}  // namespace

std::vector<MapItemRecord> kit_mission_map() {
    std::vector<MapItemRecord> map;
    for (const Room& room : rooms) add_room(map, room);
    for (int column = 0; column < mission_map_columns; ++column) add_glob(map, column, mission_map_rows, closing_below);
    for (int row = 0; row < mission_map_rows; ++row) add_glob(map, mission_map_columns, row, closing_right);
    add_npcs(map);
    add_security(map);
    add_doors(map);
    add_other_items(map);
    return map;
}

}  // namespace halvrost::sample
