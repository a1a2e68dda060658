/*
 * Builds room pieces and a MissionFixture in memory. The constructor fills one step and one
 * placement per role, then creates the MissionBuild over its own members and gives it the first
 * biome.
 */
#include "mission_fixtures.h"

#include "sample-data/generator_kit_data.h"
#include "support/gen_kit.h"

namespace halvrost::editor::gen::testing {

RoomPiece open_piece(std::int32_t x0, std::int32_t y0, std::int32_t columns, std::int32_t rows) {
    // Each cell spans 16 units, so 20 columns starting at x 512 end at x 832.
    RoomPiece piece{.map = 1, .x0 = x0, .y0 = y0, .x1 = x0 + 16 * columns, .y1 = y0 + 16 * rows};
    piece.width = columns;
    piece.height = rows;
    piece.cells.assign(static_cast<std::size_t>(columns) * rows, 1);
    piece.floor = piece.cells;
    return piece;
}

RoomPiece walled_piece() {
    RoomPiece piece = open_piece(512, 512, 20, 20);
    MapItem wall;
    wall.shape = sample::kit_wall(sample::kit_shape::walls_a, 1, 4);
    // x 511 is one unit left of the piece's x0. y 767 is 512 plus 255, the far end of 16 cells.
    wall.x = 511;
    wall.y = 767;
    piece.items.push_back(wall);
    return piece;
}

MissionFixture::MissionFixture(std::vector<RoomPiece> pieces, std::vector<std::int32_t> roles)
    : data(kit_game_data_with_biomes()), assignment{.pieces = std::move(pieces)} {
    for (std::size_t k = 0; k < roles.size(); ++k) {
        steps.push_back({.role = roles[k], .parent = static_cast<std::int32_t>(k) - 1});
        // Pieces are indexed by role position, so each role needs a piece at the same index.
        assignment.placements.push_back(
            {.piece = static_cast<std::int32_t>(k),
             .dx = 1000,
             .dy = 2000,
             .used_openings = std::vector<std::uint8_t>(assignment.pieces[k].openings.size(), 0)});
    }
    assignment.laid_out = true;
    build = std::make_unique<MissionBuild>(data, steps, options, assignment, random);
    build->biome = data.biomes.at(0);
}

}  // namespace halvrost::editor::gen::testing
