/*
 * Builds one passage for each connection between a step's room and its parent's: a wall run with
 * gaps, a door standing on the highest low floor item near the gap, and then either a linked
 * trigger egg or, for a locked step, a numbered card reader and a lock record. passage_gaps and
 * door_z scan only the items already in build.result.items, so only items placed earlier can close
 * a wall cell or raise a door. place_keys later reads the locks and lays matching key cards. The
 * door's quality, the reader's low quality byte and the key card's quality all carry the same card
 * number.
 */
#include "gen/mission_passages.h"

#include <algorithm>

#include "gen/game_data.h"
#include "gen/map_grids.h"
#include "gen/mission_walls.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t half_door = 48;  // the door gap is 96 units wide
// A solid item closes a wall cell only when its height in footprint cells is above this and its z
// is below blocking_below.
constexpr std::int32_t blocking_height = 7;
constexpr std::int32_t blocking_below = 48;
// Floor items at most this many cells high, whose tops lie from 1 to door_step_top, can lift the
// door.
constexpr std::int32_t door_step_height = 2;
constexpr std::int32_t door_step_top = 9;
constexpr std::uint16_t door_along_x = 169, door_along_y = 70;
constexpr std::uint16_t reader_along_x = 797, reader_along_y = 798;
constexpr std::uint16_t trigger_egg = 17, key_card = 273;
constexpr std::uint16_t trigger_quality = 10;
constexpr std::uint8_t trigger_npc = 68;
constexpr std::uint16_t reader_quality = 0x300;
constexpr std::uint8_t reader_map_bits = 0x07;
constexpr std::int32_t reader_height = 40;

// Swaps the axes so that one test works for door lines in either direction: along runs with the
// wall and across crosses it.
struct Footprint {
    std::int32_t along, across, fa, fc;  // far corner along and across the line, footprint cells
};

Footprint footprint(const MapItem& item, const ShapeInfo& info, bool along_x) {
    return along_x ? Footprint{item.x, item.y, info.footprint_x, info.footprint_y}
                   : Footprint{item.y, item.x, info.footprint_y, info.footprint_x};
}

// The door gap and the cells of the span that something tall already closes, merged.
std::vector<WallGap> passage_gaps(const MissionBuild& build, const Connection& c, bool along_x) {
    // n counts the whole cells in the span, and a span that is reversed or shorter than a cell
    // gives an empty mask.
    const std::int32_t n = (c.span_to - c.span_from) / cell_size;
    std::vector<std::uint8_t> blocked(static_cast<std::size_t>(std::max(n, 0)), 0);
    for (const MapItem& item : build.result.items) {
        const ShapeInfo* info = build.data.info(item.shape);
        if (!info || (info->flags & shape_flag::solid) == 0 || info->footprint_z <= blocking_height ||
            item.z >= blocking_below)
            continue;
        const Footprint f = footprint(item, *info, along_x);
        // Footprints extend back from the far corner, so across covers f.across - cell_size*fc + 1
        // to f.across. The item is skipped when that range misses the wall band [line, line +
        // cell_size).
        if (f.across < c.line || f.across - cell_size * f.fc + 1 >= c.line + cell_size) continue;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t lo = c.span_from + cell_size * i;
            // Cell i covers lo to lo + cell_size - 1, and it is blocked when the item's along
            // range overlaps it by even one unit.
            if (lo <= f.along && f.along - cell_size * f.fa + 1 <= lo + cell_size - 1)
                blocked[static_cast<std::size_t>(i)] = 1;
        }
    }
    // The door gap always comes first and reaches 48 to each side of door_centre; a centre of 512
    // gives (464, 560).
    std::vector<WallGap> gaps{{c.door_centre - half_door, c.door_centre + half_door}};
    for (std::int32_t i = 0; i < n; ++i)
        if (blocked[static_cast<std::size_t>(i)])
            gaps.emplace_back(c.span_from + cell_size * i, c.span_from + cell_size * i + cell_size);
    // Sorting by start lets a single pass merge the gaps. A gap that starts at or before the last
    // merged end, touching included, extends that end, so (464, 560) and (560, 624) become (464,
    // 624).
    std::sort(gaps.begin(), gaps.end());
    std::vector<WallGap> merged;
    for (const WallGap& gap : gaps)
        if (!merged.empty() && gap.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, gap.second);
        else
            merged.push_back(gap);
    return merged;
}

// The door stands on the highest low floor item near it.
std::int32_t door_z(const MissionBuild& build, const Connection& c, bool along_x) {
    // Stays 0 when no item qualifies, so the door then stands on the base floor.
    std::int32_t z = 0;
    for (const MapItem& item : build.result.items) {
        const ShapeInfo* info = build.data.info(item.shape);
        if (!info || (info->flags & shape_flag::solid) == 0 || info->footprint_z > door_step_height) continue;
        // The top is z plus 8 units per height cell. For example, z 0 with height 1 gives 8, which
        // lies in 1..9 and so raises the door to 8.
        const std::int32_t top = item.z + 8 * info->footprint_z;
        const Footprint f = footprint(item, *info, along_x);
        // The item must reach the 96-unit door gap along the line, and a band from 48 before the
        // line to 64 past it across the line; the largest qualifying top wins.
        if (top < 1 || top > door_step_top || f.along < c.door_centre - half_door ||
            f.along - cell_size * f.fa + 1 >= c.door_centre + half_door || f.across < c.line - 48 ||
            f.across - cell_size * f.fc + 1 >= c.line + 64)
            continue;
        z = std::max(z, top);
    }
    return z;
}

// Gives the step's own key_step when it is set, else the index of the first key_room step, else
// -1, and -1 makes place_keys skip the lock.
std::int32_t key_room_of(const std::vector<MissionStep>& steps, const MissionStep& step) {
    if (step.key_step >= 0) return step.key_step;
    const auto found =
        std::find_if(steps.begin(), steps.end(), [](const MissionStep& s) { return s.role == step_role::key_room; });
    return found == steps.end() ? -1 : static_cast<std::int32_t>(found - steps.begin());
}

// Both coordinates of a point given along and across the door line.
Point3 on_line(bool along_x, std::int32_t along, std::int32_t across, std::int32_t z) {
    return along_x ? Point3{along, across, z} : Point3{across, along, z};
}

void build_passage(MissionBuild& build, const Connection& c) {
    // The locked flag and the key step are read from room_b, the child side of the connection.
    const MissionStep& mission_step = build.steps[static_cast<std::size_t>(c.room_b)];
    Result& result = build.result;
    const bool along_x = runs_along_x(c.side);
    // Axis index 0 is used when the wall runs along x and 1 otherwise. The run sits 15 past the
    // line at z 0 and is left open over the merged gaps.
    fill_run(result.items, build.biome.walls, along_x ? 0 : 1, c.line + 15, c.span_from, c.span_to, 0,
             passage_gaps(build, c, along_x));
    const std::uint16_t door_shape = along_x ? door_along_x : door_along_y;
    // Item positions are far corners, so door_centre + 47 puts the door's corner on the last unit
    // of the gap, and line + 15 matches the wall run.
    const Point3 door_at = on_line(along_x, c.door_centre + 47, c.line + 15, door_z(build, c, along_x));
    MapItem door = new_level_item(door_shape, 0, door_at);
    Passage passage{.room_a = c.room_a, .room_b = c.room_b};
    // An unlocked passage gets one fresh link, shared by the door's quality and the egg's map
    // byte. Quality 10 is the door-trigger value that mission_rooms also recognises.
    if (!mission_step.locked) {
        const std::uint8_t link = build.take_link();
        door.quality = link;
        result.items.push_back(std::move(door));
        const Point3 egg_at = on_line(along_x, c.door_centre - 1, c.line + 7, door_at[2]);
        MapItem egg = new_level_item(trigger_egg, 0, egg_at);
        egg.quality = trigger_quality;
        egg.npc = trigger_npc;
        egg.map = link;
        result.items.push_back(std::move(egg));
        passage.door_a = link;
        result.passages.push_back(passage);
        return;
    }
    // The increment comes after the read, so the counter's current value picks the card: counters
    // 1, 2 and 3 give cards 1, 2 and 3.
    const std::uint8_t card = card_number(build.card_counter++);
    door.quality = card;
    result.items.push_back(std::move(door));
    const std::uint16_t reader_shape = along_x ? reader_along_x : reader_along_y;
    // The reader sits 24 further along than the door, 16 further across and 40 above the door's
    // base.
    const Point3 reader_at = on_line(along_x, c.door_centre + 71, c.line + 31, door_at[2] + reader_height);
    MapItem reader = new_level_item(reader_shape, 0, reader_at);
    // The reader's packed shape names the door it works, and its quality is 0x300 plus the card
    // number; card 5 gives 0x305.
    reader.set_packed_shape(door_shape);
    reader.map |= reader_map_bits;
    reader.quality = static_cast<std::uint16_t>(reader_quality + card);
    result.items.push_back(std::move(reader));
    // The lock's passage field is passages.size() before the push below, so the two indexes agree
    // only while the passage is pushed after the lock.
    passage.lock = static_cast<std::int32_t>(result.locks.size());
    result.locks.push_back({.kind = lock_kind::card_door,
                            .passage = static_cast<std::int32_t>(result.passages.size()),
                            .room = c.room_b,
                            .key_room = key_room_of(build.steps, mission_step),
                            .number = card,
                            .door_shape = door_shape,
                            .key_shape = key_card,
                            .device_shape = reader_shape,
                            .door = door_at,
                            .device = reader_at});
    result.passages.push_back(passage);
}

}  // namespace

std::uint8_t card_number(std::int64_t counter) {
    // The double modulo keeps negative counters in range: 1 gives 1, 31 gives 31, 32 gives 1, 0
    // gives 31 and -1 gives 30.
    const std::int64_t wrapped = ((counter - 1) % card_count + card_count) % card_count;
    return static_cast<std::uint8_t>(wrapped + 1);
}

void build_passages(MissionBuild& build) {
    for (const Connection& connection : build.assignment.connections) build_passage(build, connection);
}

void place_keys(MissionBuild& build) {
    Result& result = build.result;
    for (Lock& lock : result.locks) {
        const std::int32_t room = lock.key_room;
        // A lock with key_room -1 from key_room_of, or with an index past the steps, gets no key
        // card.
        if (room < 0 || static_cast<std::size_t>(room) >= build.steps.size()) continue;
        const RoomPiece& piece = build.piece(room);
        const Placement& at = build.placement(room);
        // A first room has no entry: its opening 0 stands in, or its centre when it has none.
        Point3 aim{(piece.x0 + piece.x1) / 2 + at.dx, (piece.y0 + piece.y1) / 2 + at.dy, 0};
        // A negative entry_opening is read as opening 0.
        const auto entry = static_cast<std::size_t>(std::max(at.entry_opening, 0));
        if (entry < piece.openings.size()) {
            const Opening o = level_opening(build, room, entry);
            const std::int32_t middle = (o.from + o.to) / 2;
            // Aims at the opening's midpoint on its line, in the level coordinates that
            // level_opening returns.
            aim = runs_along_x(o.side) ? Point3{middle, o.line, 0} : Point3{o.line, middle, 0};
        }
        const Point3 spot = farthest_spot(build, room, 2, aim);
        // The key lies 16 past the farthest spot in x and y, at z 0.
        lock.key = {spot[0] + 16, spot[1] + 16, 0};
        MapItem key = new_level_item(key_card, 0, lock.key);
        // The key's quality equals the lock number, the same card number stored on the door and
        // the reader.
        key.quality = lock.number;
        result.items.push_back(std::move(key));
    }
}

}  // namespace halvrost::editor::gen
