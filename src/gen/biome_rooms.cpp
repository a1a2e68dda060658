// The rooms of a biome level with their walls on every storey up to their floor, the numbered
// doors of the corridors with their door eggs, and the start and exit eggs.
#include "gen/biome_builder.h"
#include "gen/biome_layout.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::uint16_t row_door = 70, column_door = 169;
constexpr std::uint16_t door_egg = 17;
constexpr std::uint16_t door_egg_quality = 10;
constexpr std::uint8_t door_egg_npc = 68;
constexpr std::uint16_t teleport_egg = 404, exit_marker = 475;
constexpr std::uint8_t arrival_frame = 1, departure_frame = 0;
constexpr std::uint16_t start_egg_quality = 30;
constexpr std::uint16_t departure_quality = 256;  // added to the arrival egg's number
constexpr std::uint8_t departure_npc = 34;
constexpr std::int32_t exit_marker_offset = 56;

Point3 centre(const Room& room) { return {(room.x0 + room.x1) / 2, (room.y0 + room.y1) / 2, room.z}; }

}  // namespace

// A room on the upper storey is walled on the ground storey too; openings only on its own storey.
void BiomeBuilder::build_room(std::int32_t index) {
    const Room& r = room(index);
    fill_floor(r.x0, r.y0, r.x1, r.y1, r.z);
    const auto& openings = state(index).openings;
    for (std::int32_t z = 0; z <= r.z; z += upper_storey_z) {
        const auto gaps = [&](int side) {
            return z == r.z ? openings[static_cast<std::size_t>(side)] : std::vector<WallGap>{};
        };
        build_wall(0, 0, r.y0 + 15, r.x0, r.x1, z, gaps(0));
        build_wall(1, 0, r.y1 - 1, r.x0, r.x1, z, gaps(2));
        build_wall(1, 1, r.x1 - 1, r.y0 + 16, r.y1 - 16, z, gaps(1));
        build_wall(0, 1, r.x0 + 15, r.y0 + 16, r.y1 - 16, z, gaps(3));
    }
}

void BiomeBuilder::place_doors() {
    for (const Door& door : doors_) {
        add_item(door.along_x ? row_door : column_door, 0, door.at).quality = door.number;
        const Point3 egg_at = door.along_x ? Point3{door.at[0] - 8, door.at[1] - 48, door.at[2]}
                                           : Point3{door.at[0] - 48, door.at[1] - 8, door.at[2]};
        MapItem& egg = add_item(door_egg, 0, egg_at);
        egg.quality = door_egg_quality;
        egg.npc = door_egg_npc;
        egg.map = door.number;
    }
}

void BiomeBuilder::place_eggs() {
    level_.start = centre(room(level_.start_room));
    add_item(teleport_egg, arrival_frame, level_.start).quality = start_egg_quality;
    level_.exit = centre(room(level_.exit_room));
    exit_marker_ = {level_.exit[0] + exit_marker_offset, level_.exit[1] + exit_marker_offset, level_.exit[2]};
    add_item(exit_marker, 0, exit_marker_);
    if (options_.next_map <= 0) return;
    MapItem& departure = add_item(teleport_egg, departure_frame, level_.exit);
    // Wide arithmetic: the arrival egg's number is outside input and only its low bits are stored.
    departure.quality =
        static_cast<std::uint16_t>(static_cast<std::uint32_t>(options_.arrival_egg) + departure_quality);
    departure.npc = departure_npc;
    departure.map = static_cast<std::uint8_t>(options_.next_map);
}

}  // namespace halvrost::editor::gen
