#pragma once
// The first stage of a mission: one room piece and one position for every step, each room
// joined to its parent's room through a pair of facing openings, no two rooms touching. A
// depth-first search over scored, randomly jittered candidates, bounded by a call budget and by a
// budget of tested cells.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gen/mission_template.h"
#include "gen/piece_runs.h"
#include "gen/room_piece.h"

namespace halvrost::editor::gen {

struct GameData;
class RoomPieceCache;

// Room pieces named by (z, x0, y0) of the map area they were cut from.
using PieceExclusions = std::set<std::array<std::int32_t, 3>>;

inline constexpr std::int32_t occupancy_side = 2048;  // cells of 16 units each way
inline constexpr std::int32_t first_room_corner = 16384;

struct Placement {
    std::int32_t piece = -1;                    // index into the candidate pieces
    std::int32_t dx = 0, dy = 0;                // added to the piece's coordinates to give level coordinates
    std::vector<std::uint8_t> used_openings{};  // one flag per opening of the piece
    std::int32_t entry_opening = -1;            // the own opening facing the parent's room
};

struct Connection {
    std::int32_t room_a = 0;  // the parent step
    std::int32_t room_b = 0;  // this step
    std::int32_t side = 0;    // of the parent's opening
    std::int32_t line = 0;    // the door line: y for sides 0 and 2, x for sides 1 and 3
    std::int32_t door_centre = 0;
    std::int32_t span_from = 0, span_to = 0;  // both openings together along the line
};

struct RoomAssignment {
    std::vector<RoomPiece> pieces;          // the candidates, when `laid_out`
    std::vector<Placement> placements{};    // one per step when `laid_out`
    std::vector<Connection> connections{};  // one per step after the first, in step order
    bool laid_out = false;
    std::string problem{};  // why not, when not laid out
    // What the search spent: calls of its step function and cells tested for room, each stopping
    // the search once past its budget.
    std::int32_t calls = 0;
    std::uint64_t cells_tested = 0;
};

// The pieces of the source map's similar maps at heights 0 and 96, in map and height order, each
// left out when one already listed at the same height has all four bounds within 64 units.
std::vector<RoomPiece> gather_room_pieces(const GameData& data, std::int32_t source_map);
// The same, with the similar maps and each map's pieces taken from (and kept in) `cache`.
std::vector<RoomPiece> gather_room_pieces(RoomPieceCache& cache, std::int32_t source_map);

// Assigns a piece and a position to every step, drawing from `random`, the search failing once past
// options.budget's search calls or cells. `occupancy` is the caller's
// scratch grid (occupancy_side squared), made and cleared here when it is not of that size, else
// expected clear; a failed search leaves it clear, a laid out one marks the placed rooms' floor
// cells, which clear_rooms clears. On failure `problem` reads "the mission's rooms cannot be laid
// out from map N: no room for step D (<role>, K rooms suit it)", D the deepest step reached; when
// a budget stopped the search, "...from map N: the room search stopped at its budget of B calls at
// step D (<role>, K rooms suit it)" (or "of B tested cells"). An empty step list fails with step 0
// and role "?".
RoomAssignment assign_rooms(const std::vector<RoomPiece>& pieces, const std::vector<MissionStep>& steps,
                            const MissionOptions& options, const PieceExclusions& exclusions, std::uint64_t& random,
                            std::vector<std::uint8_t>& occupancy);

// The same, the pieces and their cell runs taken from (and kept in) `runs`, which a caller searching
// the same pieces again keeps.
RoomAssignment assign_rooms(PieceRuns& runs, const std::vector<MissionStep>& steps, const MissionOptions& options,
                            const PieceExclusions& exclusions, std::uint64_t& random,
                            std::vector<std::uint8_t>& occupancy);

// Clears the floor cells that the laid out `assignment` marked in `occupancy`.
void clear_rooms(const RoomAssignment& assignment, std::vector<std::uint8_t>& occupancy);

}  // namespace halvrost::editor::gen
