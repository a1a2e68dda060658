#pragma once
// The building of a biome level from its layout (biome_layout.h): floors and walls of the biome's
// pieces, corridors with their doors and lifts, the parts of each lock, the start and exit eggs and
// the guards. Its only draws are one per floor (when the biome has several floor pieces), one per
// keypad lock and those of the guards, in the order of building.

#include <array>
#include <cstdint>
#include <vector>

#include "gen/biome.h"
#include "gen/biome_level.h"
#include "gen/mission_walls.h"
#include "gen/records.h"

namespace halvrost::editor::gen {

class BiomeBuilder {
public:
    // Builds onto `level` with its layout done, drawing from `random`.
    BiomeBuilder(Result& level, const Biome& biome, std::uint64_t& random, const BiomeOptions& options);

    // Every stage in order: passages, rooms, doors, locks, start and exit, guards (when asked).
    void build();

    // The floor piece (one of the first three, drawn when there are several) over [x0, x1) x [y0, y1)
    // in 256-unit tiles.
    void fill_floor(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t z);
    // Wall pieces of `walls` (set 0) or `far_walls` (set 1) along [start, end) of a line, longest
    // first, leaving the gaps open.
    void build_wall(int set, int orientation, std::int32_t line, std::int32_t start, std::int32_t end, std::int32_t z,
                    const std::vector<WallGap>& gaps = {});
    // Railing pieces of 128, 64, 32 and 16 units along x (orientation 0) or y over a rectangle.
    void lay_shape_run(int orientation, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                       std::int32_t z);
    MapItem& add_item(std::uint16_t shape, std::uint8_t frame, const Point3& at);

private:
    struct Door {
        bool along_x = false;  // in a passage between rooms of one row
        Point3 at{};
        std::uint8_t number = 0;
    };
    struct LockedDoor {
        std::int32_t lock = 0;
        bool along_x = false;
        Point3 door{};
        Point3 reader{};
    };
    struct Occupied {
        Point3 at{};
        std::int32_t radius = 0;
    };
    struct RoomState {
        std::array<std::vector<WallGap>, 4> openings;  // sides: 0 at y0, 1 at x1, 2 at y1, 3 at x0
        std::vector<WallGap> used;                     // taken spans along the y0 side
        std::int32_t cards = 0;                        // key cards placed
    };
    struct Corridor;
    struct Climb;

    std::uint8_t take_number();
    std::uint8_t take_card();
    Room& room(std::int32_t index) { return level_.rooms[static_cast<std::size_t>(index)]; }
    RoomState& state(std::int32_t index) { return rooms_[static_cast<std::size_t>(index)]; }

    void build_passage(std::int32_t index);
    void build_flat_corridor(const Corridor& corridor);
    void build_lift(const Corridor& corridor, std::int32_t lift_index);
    void lay_lift_corridor(const Corridor& corridor, const Climb& climb);
    void lay_lift_railings(const Corridor& corridor, const Climb& climb);
    void place_lift_calls(const Corridor& corridor, const Climb& climb, Lift& lift);
    // An item that names the item it works by its packed shape, with extra map bits and a quality.
    MapItem& add_linked(std::uint16_t shape, const Point3& at, std::uint16_t target, std::uint8_t map_bits,
                        std::uint16_t quality);
    void build_room(std::int32_t index);
    void place_doors();
    void place_locks();
    void place_lock(const LockedDoor& locked);
    std::int32_t free_spot(std::int32_t room_index, std::int32_t width);
    void place_eggs();
    void place_guards();
    void place_room_guards(std::int32_t room_index);
    Point3 guard_target(std::int32_t room_index) const;

    Result& level_;
    const Biome& biome_;
    std::uint64_t& random_;
    const BiomeOptions& options_;
    std::int32_t number_ = 32;
    std::int64_t card_ = 0;  // wide: the first card is outside input
    std::vector<RoomState> rooms_;
    std::vector<Door> doors_;
    std::vector<LockedDoor> locked_doors_;
    std::vector<Occupied> occupied_;
    Point3 exit_marker_{};
};

}  // namespace halvrost::editor::gen
