#pragma once
// A mission build over room pieces drawn in memory, for the unit tests of the mission stages: the
// generator kit's catalogue (its shapes and class names), one step per piece, each placed with a
// given offset and no openings in use.

#include <cstdint>
#include <memory>
#include <vector>

#include "gen/game_data.h"
#include "gen/mission_build.h"

namespace halvrost::editor::gen::testing {

// A piece of `columns` x `rows` cells at (x0, y0), every cell open floor.
RoomPiece open_piece(std::int32_t x0, std::int32_t y0, std::int32_t columns, std::int32_t rows);

// The same, 20 x 20 cells at (512, 512), with a kit wall of 16 cells along y just left of its first
// column (x 511, y 512 to 767): one panel spot and one steam spot. The wall's cell column is -1
// only when rounded toward minus infinity.
RoomPiece walled_piece();

class MissionFixture {
public:
    // Steps of the given roles, the first without parent and each later one the previous one's child.
    MissionFixture(std::vector<RoomPiece> pieces, std::vector<std::int32_t> roles);
    MissionFixture(const MissionFixture&) = delete;  // the build refers to the members
    MissionFixture& operator=(const MissionFixture&) = delete;

    GameData data;
    std::vector<MissionStep> steps;
    MissionOptions options{.source_map = 1};
    RoomAssignment assignment;
    std::uint64_t random = 0;
    std::unique_ptr<MissionBuild> build;
};

}  // namespace halvrost::editor::gen::testing
