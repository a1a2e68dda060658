/*
 * Gathers room pieces from the source map's similar maps and lays a mission out of them with a
 * backtracking search, one step at a time in step order. RoomSearch holds the state that every try
 * sets and then undoes in reverse: the used pieces, the placements, the connections and the
 * caller's occupancy grid, whose floor cells are marked before recursing and cleared on return.
 * The first step's piece is pinned at first_room_corner. Each later step joins its placed parent
 * through a pair of facing openings, with a one-cell strip between them. Draws come from the
 * caller's stream in a fixed order (candidate jitter, then an opening shuffle per try), so equal
 * inputs give equal layouts.
 */
#include "gen/room_assignment.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>

#include "gen/random_stream.h"
#include "gen/room_piece_cache.h"
#include "gen/room_score.h"

namespace halvrost::editor::gen {

namespace {

// smallest_side and largest_side are passed to cache.rooms as the smallest and largest size
// wanted, and storey_heights gives the two z values asked for; same_piece_reach is the bound
// tolerance that makes two pieces one.
constexpr std::int32_t smallest_side = 256;
constexpr std::int32_t largest_side = 1100;
constexpr std::int32_t storey_heights[] = {0, 96};
constexpr std::int32_t same_piece_reach = 64;
constexpr std::int32_t least_jitter = 40;
constexpr std::size_t tried_candidates = 8;
constexpr std::int32_t narrowest_door = 96;
constexpr std::int32_t half_door = 48;
// A placed piece's four bounds must lie from lowest_bound to highest_bound in level coordinates,
// or fits refuses the offset.
constexpr std::int32_t lowest_bound = 1024;
constexpr std::int32_t highest_bound = 31744;
// Units per occupancy cell; the pairing offset t and the unclamped door centre are rounded to
// multiples of it.
constexpr std::int32_t cell = 16;

// Two pieces count as the same when they are at one height and each of their bounds differs by at
// most 64 units.
bool same_piece(const RoomPiece& a, const RoomPiece& b) {
    return a.z == b.z && std::abs(a.x0 - b.x0) <= same_piece_reach && std::abs(a.y0 - b.y0) <= same_piece_reach &&
           std::abs(a.x1 - b.x1) <= same_piece_reach && std::abs(a.y1 - b.y1) <= same_piece_reach;
}

std::size_t grid_index(std::int32_t column, std::int32_t row) {
    // Row-major, with occupancy_side cells per row: column 3, row 2 is index 3 + 2048 * 2 = 4099.
    return static_cast<std::size_t>(column) + static_cast<std::size_t>(occupancy_side) * static_cast<std::size_t>(row);
}

// Sets the grid cells of `runs`, from corner cell (column0, row0), to `value`.
void mark_runs(std::vector<std::uint8_t>& occupancy, const CellRuns& runs, std::int32_t column0, std::int32_t row0,
               std::uint8_t value) {
    for (const CellRun& run : runs)
        std::memset(&occupancy[grid_index(column0 + run.column, row0 + run.row)], value,
                    static_cast<std::size_t>(run.count));
}

// The grid cell of the piece's corner, the piece moved by (dx, dy).
std::array<std::int32_t, 2> corner_cell(const RoomPiece& piece, std::int32_t dx, std::int32_t dy) {
    // Division truncates: a corner at x0 = 1000 moved by dx = 15384 lies at 16384, which is cell
    // 1024.
    return {(piece.x0 + dx) / cell, (piece.y0 + dy) / cell};
}

// The index of the first nonzero of `count` cells, or `count`; eight cells are read at once.
std::int32_t first_taken(const std::uint8_t* cells, std::int32_t count) {
    // Whole zero words are skipped, then the byte loop finds the exact cell. With 20 cells and the
    // first nonzero at 10, the words at 0 and 8 are read, the second is nonzero, and the bytes
    // from 8 give 10. With none set, bytes 16 to 19 finish the scan and 20 comes back.
    std::int32_t i = 0;
    for (std::uint64_t word = 0; i + 8 <= count; i += 8) {
        std::memcpy(&word, cells + i, sizeof word);
        if (word) break;
    }
    while (i < count && !cells[i]) ++i;
    return i;
}

// The search's state, restored on every backtrack.
class RoomSearch {
public:
    RoomSearch(PieceRuns& runs, const std::vector<MissionStep>& steps, const MissionOptions& options,
               const PieceExclusions& exclusions, std::uint64_t& random, std::vector<std::uint8_t>& occupancy)
        : pieces_(runs.pieces()),
          runs_(runs),
          steps_(steps),
          budget_(options.budget),
          exclusions_(exclusions),
          random_(random),
          occupancy_(occupancy),
          used_(pieces_.size(), 0),
          children_(steps.size(), 0),
          placements_(steps.size()),
          connections_(steps.size()) {
        // A parent index outside the step list is not counted here; place_child refuses any parent
        // at or after its child.
        for (const MissionStep& step : steps)
            if (step.parent >= 0 && static_cast<std::size_t>(step.parent) < steps.size()) ++children_[step.parent];
    }

    bool assign(std::int32_t a);
    std::int32_t deepest() const { return deepest_; }
    std::int32_t calls() const { return calls_; }
    std::uint64_t cells_tested() const { return cells_tested_; }
    // What stopped a failed search before it had tried everything: "" when nothing did, else the
    // budget passed, as "20000 calls" or "4000000 tested cells".
    std::string budget_passed() const {
        if (calls_ > budget_.search_calls) return std::to_string(budget_.search_calls) + " calls";
        if (cells_tested_ > budget_.search_cells) return std::to_string(budget_.search_cells) + " tested cells";
        return "";
    }
    std::int32_t links(std::int32_t a) const { return (steps_[a].parent >= 0 ? 1 : 0) + children_[a]; }
    std::vector<Placement> placements() const { return placements_; }
    std::vector<Connection> connections() const {
        // Entry 0 belongs to the first step, which has no parent, so it is dropped: entry i of the
        // result joins step i + 1 to its parent.
        if (connections_.empty()) return {};
        return std::vector<Connection>(connections_.begin() + 1, connections_.end());
    }

private:
    struct Candidate {
        std::int32_t key = 0;
        std::int32_t piece = 0;
    };

    std::vector<Candidate> ranked_candidates(std::int32_t a);
    bool place_first(std::int32_t a, std::int32_t p);
    bool place_child(std::int32_t a, std::int32_t p);
    bool fits(std::int32_t p, std::int32_t dx, std::int32_t dy);
    void mark(std::int32_t p, std::int32_t dx, std::int32_t dy, std::uint8_t value);
    std::vector<std::int32_t> opening_order(const RoomPiece& piece, bool shuffled);

    const std::vector<RoomPiece>& pieces_;
    PieceRuns& runs_;
    const std::vector<MissionStep>& steps_;
    const LayoutBudget budget_;
    const PieceExclusions& exclusions_;
    std::uint64_t& random_;
    std::vector<std::uint8_t>& occupancy_;
    std::vector<std::uint8_t> used_;
    std::vector<std::int32_t> children_;
    std::vector<Placement> placements_;
    std::vector<Connection> connections_;  // indexed by step; entry 0 unused
    std::uint64_t cells_tested_ = 0;
    std::int32_t deepest_ = 0;
    std::int32_t calls_ = 0;
};

std::vector<RoomSearch::Candidate> RoomSearch::ranked_candidates(std::int32_t a) {
    std::vector<Candidate> kept;
    // Keeps every piece that is unused, not excluded by its source corner and scored non-negative,
    // and notes the best score.
    std::int32_t best = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const RoomPiece& piece = pieces_[i];
        if (used_[i] || exclusions_.contains({piece.z, piece.x0, piece.y0})) continue;
        const std::int32_t g = score_room(piece, steps_[a].role, links(a));
        if (g < 0) continue;
        kept.push_back({g, static_cast<std::int32_t>(i)});
        best = std::max(best, g);
    }
    // The jitter is half the best score, never below 40. With a best of 100, each key gains 0 to
    // 49, so a piece scored 60 can pass one scored 100. One draw is taken per kept piece, in piece
    // order, and the layout depends on that order.
    const std::int32_t jitter = std::max(best / 2, least_jitter);
    for (Candidate& candidate : kept) candidate.key += random_below(random_, jitter);
    // Highest key first; equal keys put the higher piece index first, so the order does not rest
    // on the sort's stability.
    std::sort(kept.begin(), kept.end(), [](const Candidate& l, const Candidate& r) {
        return l.key != r.key ? l.key > r.key : l.piece > r.piece;
    });
    if (kept.size() > tried_candidates) kept.resize(tried_candidates);
    return kept;
}

void RoomSearch::mark(std::int32_t p, std::int32_t dx, std::int32_t dy, std::uint8_t value) {
    const auto [column0, row0] = corner_cell(pieces_[p], dx, dy);
    mark_runs(occupancy_, runs_.floor(p), column0, row0, value);
}

bool RoomSearch::fits(std::int32_t p, std::int32_t dx, std::int32_t dy) {
    const RoomPiece& piece = pieces_[p];
    if (cells_tested_ > budget_.search_cells) return false;
    if (piece.x0 + dx < lowest_bound || piece.y0 + dy < lowest_bound || piece.x1 + dx > highest_bound ||
        piece.y1 + dy > highest_bound)
        return false;
    const auto [column0, row0] = corner_cell(piece, dx, dy);
    // Counted as cell by cell: up to and with the first taken cell.
    for (const CellRun& run : runs_.grown(p)) {
        // A run whose first taken cell is at 5 adds 6 tested cells and fails the piece; a clear
        // run adds its whole length.
        const std::int32_t taken =
            first_taken(&occupancy_[grid_index(column0 + run.column, row0 + run.row)], run.count);
        if (taken < run.count) {
            cells_tested_ += static_cast<std::uint64_t>(taken) + 1;
            return false;
        }
        cells_tested_ += static_cast<std::uint64_t>(run.count);
    }
    return true;
}

// Openings not found across a wall come first; the parent's are shuffled first, anew each time.
std::vector<std::int32_t> RoomSearch::opening_order(const RoomPiece& piece, bool shuffled) {
    std::vector<std::int32_t> order(piece.openings.size());
    std::iota(order.begin(), order.end(), 0);
    // A Fisher–Yates shuffle that draws once for each k from the opening count down to 2: three
    // openings take random_below(3), then random_below(2).
    if (shuffled)
        for (std::int32_t k = static_cast<std::int32_t>(order.size()); k >= 2; --k)
            std::swap(order[k - 1], order[random_below(random_, k)]);
    std::stable_partition(order.begin(), order.end(), [&](std::int32_t i) { return !piece.openings[i].from_wall; });
    return order;
}

bool RoomSearch::place_first(std::int32_t a, std::int32_t p) {
    const RoomPiece& piece = pieces_[p];
    // The first room's corner is pinned at first_room_corner on both axes, so its offset is that
    // corner minus the piece's own.
    const std::int32_t dx = first_room_corner - piece.x0, dy = first_room_corner - piece.y0;
    used_[p] = 1;
    placements_[a] = {.piece = p, .dx = dx, .dy = dy};
    placements_[a].used_openings.assign(piece.openings.size(), 0);
    mark(p, dx, dy, 1);
    if (assign(a + 1)) return true;
    // Undone in reverse, so a failed try leaves the grid, the used flags and the placement as they
    // were.
    mark(p, dx, dy, 0);
    used_[p] = 0;
    placements_[a] = {};
    return false;
}

bool RoomSearch::place_child(std::int32_t a, std::int32_t p) {
    const MissionStep& step = steps_[a];
    // A step listed before its parent cannot be joined; this check also guarantees that
    // placements_[step.parent] is already filled.
    if (step.parent >= a) return false;  // a parent must be placed before its children
    Placement& parent = placements_[step.parent];
    const RoomPiece& parent_piece = pieces_[parent.piece];
    const RoomPiece& piece = pieces_[p];
    // The parent's openings are reshuffled on every call, before any opening is tested, so each
    // candidate tried takes draws (when the parent has two or more openings) even if it fits
    // nowhere.
    const std::vector<std::int32_t> parent_order = opening_order(parent_piece, true);
    const std::vector<std::int32_t> own_order = opening_order(piece, false);
    for (std::int32_t o : parent_order) {
        const Opening& opening = parent_piece.openings[o];
        if (parent.used_openings[o] || !is_usable_opening(opening)) continue;
        // A locked step may only hang from a parent opening on side 0 or 3.
        if (step.locked && opening.side != 0 && opening.side != 3) continue;
        // On sides that run along x, the opening's from and to are x values shifted by the
        // parent's dx, and its line is a y value shifted by dy; the other sides swap them.
        const std::int32_t along = runs_along_x(opening.side) ? parent.dx : parent.dy;
        const std::int32_t from = opening.from + along, to = opening.to + along;
        const std::int32_t line = opening.line + (runs_along_x(opening.side) ? parent.dy : parent.dx);
        for (std::int32_t q : own_order) {
            const Opening& own = piece.openings[q];
            // Only an opening facing back across the parent's side, two sides round, can pair:
            // side 1 with 3, side 0 with 2.
            if (!is_usable_opening(own) || own.side != (opening.side + 2) % 4) continue;
            // t lines the two opening centres up, truncated to a cell: centres 200 and 80 give
            // (120 / 16) * 16 = 112.
            const std::int32_t t = ((from + to) / 2 - (own.from + own.to) / 2) / cell * cell;
            const bool far_side = opening.side == 1 || opening.side == 2;
            // The child's facing line sits one cell away from the parent's line, above it for
            // sides 1 and 2 and below it for 0 and 3, leaving a one-cell strip between the rooms.
            const std::int32_t across = (far_side ? line + cell : line - cell) - own.line;
            const std::int32_t dx = runs_along_x(opening.side) ? t : across;
            const std::int32_t dy = runs_along_x(opening.side) ? across : t;
            // The door line is the lower edge of that strip: the parent's line when the child lies
            // above it, else one cell under it.
            const std::int32_t door_line = far_side ? line : line - cell;
            const std::int32_t lo = std::max(from, own.from + t), hi = std::min(to, own.to + t);
            if (hi - lo < narrowest_door) continue;
            // (lo + hi) / 32 * 16 is the midpoint rounded down to a cell, then clamped so
            // half_door fits on each side: lo 112 and hi 272 give 192, inside the range 160 to
            // 224.
            std::int32_t centre = (lo + hi) / 32 * cell;
            if (centre > hi - half_door)
                centre = hi - half_door;
            else if (centre < lo + half_door)
                centre = lo + half_door;
            // fits is tested only after the door checks, since it counts cells against the budget.
            if (!fits(p, dx, dy)) continue;
            parent.used_openings[o] = 1;
            Placement placement{.piece = p, .dx = dx, .dy = dy, .entry_opening = q};
            placement.used_openings.assign(piece.openings.size(), 0);
            placement.used_openings[q] = 1;
            placements_[a] = std::move(placement);
            used_[p] = 1;
            connections_[a] = {.room_a = step.parent,
                               .room_b = a,
                               .side = opening.side,
                               .line = door_line,
                               .door_centre = centre,
                               .span_from = std::min(from, own.from + t),
                               .span_to = std::max(to, own.to + t)};
            mark(p, dx, dy, 1);
            // Everything is set before recursing, so later steps see this room's cells and used
            // openings; on failure it is undone in reverse, and the parent's opening is freed
            // last.
            if (assign(a + 1)) return true;
            mark(p, dx, dy, 0);
            connections_[a] = {};
            used_[p] = 0;
            placements_[a] = {};
            parent.used_openings[o] = 0;
        }
    }
    return false;
}

bool RoomSearch::assign(std::int32_t a) {
    // All steps are placed: this success is neither counted as a call nor moves deepest.
    if (static_cast<std::size_t>(a) == steps_.size()) return true;
    deepest_ = std::max(deepest_, a);
    // The call is counted before the budget test, so calls ends one past search_calls when that
    // budget stops the search, which is what budget_passed reads.
    if (++calls_ > budget_.search_calls || cells_tested_ > budget_.search_cells) return false;
    // The ranked list is drawn once per call; each candidate is tried fully, with backtracking
    // below it, before the next one.
    for (const Candidate& candidate : ranked_candidates(a)) {
        const bool placed = steps_[a].parent < 0 ? place_first(a, candidate.piece) : place_child(a, candidate.piece);
        if (placed) return true;
    }
    return false;
}

std::string no_room_text(const RoomSearch& search, const std::vector<RoomPiece>& pieces,
                         const std::vector<MissionStep>& steps, std::int32_t source_map) {
    // deepest is the furthest step the search entered; suited counts every piece whose score for
    // that step is non-negative, whether used, excluded or not.
    const auto deepest = search.deepest();
    std::int32_t suited = 0;
    if (static_cast<std::size_t>(deepest) < steps.size())
        for (const RoomPiece& piece : pieces)
            if (score_room(piece, steps[deepest].role, search.links(deepest)) >= 0) ++suited;
    // With no steps, deepest is 0 and shown is -1, which gives the role name for -1.
    const std::int32_t shown = std::min<std::int32_t>(deepest, static_cast<std::int32_t>(steps.size()) - 1);
    const char* role = shown >= 0 ? step_role_name(steps[shown].role) : step_role_name(-1);
    const std::string budget = search.budget_passed();
    const std::string stop = budget.empty() ? "no room for step "
                                            : "the room search stopped at its budget of " + budget + " at step ";
    return "the mission's rooms cannot be laid out from map " + std::to_string(source_map) + ": " + stop +
           std::to_string(static_cast<std::uint32_t>(deepest)) + " (" + role + ", " + std::to_string(suited) +
           " rooms suit it)";
}

}  // namespace

std::vector<RoomPiece> gather_room_pieces(RoomPieceCache& cache, std::int32_t source_map) {
    std::vector<RoomPiece> pieces;
    // Kept pieces by height and low corner (never negative) in squares of the reach: a near
    // duplicate lies in the same square or one next to it, so maps of thousands of pieces are not
    // compared pair by pair.
    std::map<std::array<std::int32_t, 3>, std::vector<std::size_t>> kept;
    const auto square = [](std::int32_t at) { return at / same_piece_reach; };
    const auto duplicate = [&](const RoomPiece& piece) {
        for (std::int32_t dy = -1; dy <= 1; ++dy)
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                const auto found = kept.find({piece.z, square(piece.x0) + dx, square(piece.y0) + dy});
                if (found == kept.end()) continue;
                for (const std::size_t i : found->second)
                    if (same_piece(pieces[i], piece)) return true;
            }
        return false;
    };
    // The first piece listed wins: a near duplicate from a later similar map is dropped, so map
    // order decides which one stays.
    for (std::int32_t map : cache.similar(source_map))
        for (std::int32_t z : storey_heights)
            for (const RoomPiece& piece : cache.rooms(map, z, smallest_side, largest_side)) {
                if (duplicate(piece)) continue;
                kept[{piece.z, square(piece.x0), square(piece.y0)}].push_back(pieces.size());
                pieces.push_back(piece);
            }
    return pieces;
}

std::vector<RoomPiece> gather_room_pieces(const GameData& data, std::int32_t source_map) {
    RoomPieceCache cache(data);
    return gather_room_pieces(cache, source_map);
}

RoomAssignment assign_rooms(const std::vector<RoomPiece>& pieces, const std::vector<MissionStep>& steps,
                            const MissionOptions& options, const PieceExclusions& exclusions, std::uint64_t& random,
                            std::vector<std::uint8_t>& occupancy) {
    PieceRuns runs(pieces);
    return assign_rooms(runs, steps, options, exclusions, random, occupancy);
}

RoomAssignment assign_rooms(PieceRuns& runs, const std::vector<MissionStep>& steps, const MissionOptions& options,
                            const PieceExclusions& exclusions, std::uint64_t& random,
                            std::vector<std::uint8_t>& occupancy) {
    // A grid of the right size is clear already (see clear_rooms): clearing all of it again for
    // each of a layout's many attempts would cost more than most searches.
    if (occupancy.size() != static_cast<std::size_t>(occupancy_side) * occupancy_side)
        occupancy.assign(static_cast<std::size_t>(occupancy_side) * occupancy_side, 0);
    const std::vector<RoomPiece>& pieces = runs.pieces();
    RoomAssignment result;
    RoomSearch search(runs, steps, options, exclusions, random, occupancy);
    // A mission needs at least one step: the first room holds its start.
    result.laid_out = !pieces.empty() && !steps.empty() && search.assign(0);
    result.calls = search.calls();
    result.cells_tested = search.cells_tested();
    if (!result.laid_out) {
        result.problem = no_room_text(search, pieces, steps, options.source_map);
        return result;
    }
    // Most searches fail: only a laid out one keeps a copy of the candidates.
    result.pieces = pieces;
    result.placements = search.placements();
    result.connections = search.connections();
    return result;
}

void clear_rooms(const RoomAssignment& assignment, std::vector<std::uint8_t>& occupancy) {
    // Each placement's floor runs are rebuilt from its piece and unmarked at its corner cell,
    // leaving the grid clear for the next assign_rooms.
    for (const Placement& at : assignment.placements) {
        const RoomPiece& piece = assignment.pieces[static_cast<std::size_t>(at.piece)];
        const auto [column0, row0] = corner_cell(piece, at.dx, at.dy);
        mark_runs(occupancy, floor_runs(piece), column0, row0, 0);
    }
}

}  // namespace halvrost::editor::gen
