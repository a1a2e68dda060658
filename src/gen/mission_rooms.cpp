/*
 * Copies one step's room piece into the level. It records the room's bounds and depth, renumbers
 * links, picks the armed gun and its panel, and filters each item through kept_item before
 * placed_item moves it. room_links runs first and fixes the per-room choices that kept_item reads:
 * which place eggs survive, how piece links and door links map to level links, whether cameras get
 * an alarm link and a box, and which gun shape is armed. choose_panel and add_steam_spots follow,
 * so their draws come before any item is placed. gun_mode reads the piece's source map to give
 * each kept gun its mode byte.
 */
#include "gen/mission_rooms.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "gen/game_data.h"
#include "gen/mission_item_tests.h"
#include "gen/npc_eggs.h"
#include "gen/random_stream.h"
#include "gen/shape_kinds.h"
#include "gen/wall_spots.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::uint16_t trigger_egg = 17;
constexpr std::uint16_t alarm_box = 1143;
constexpr std::uint8_t door_trigger_quality = 10;
constexpr std::uint8_t works_device = 6;  // low five map bits of an item that works another: a gun, a camera
constexpr std::uint8_t low_five_bits = 0x1F;
constexpr std::uint8_t npc_place_kept = 0x08;  // map bit 3 of a kept place egg
constexpr std::uint8_t panel_mode = 6;         // the quality high byte of a gun's panel, never a gun's own mode
constexpr std::uint8_t fallback_mode = 2;
constexpr std::uint16_t panel_quality = panel_mode << 8;
constexpr std::uint16_t camera_with_box = 0x100;
constexpr std::int32_t panel_clearance = 192;  // a gun this near a spot keeps the panel off it
constexpr std::int32_t steam_clearance = 127;  // steam this near the panel is left out
constexpr std::int32_t egg_pair_reach = 64;

std::uint8_t high_byte(const MapItem& item) { return static_cast<std::uint8_t>(item.quality >> 8); }
void set_link(MapItem& item, std::uint8_t link) {
    // Replaces only the low byte, where links live, and keeps the high byte; 0x0605 with link 9
    // becomes 0x0609.
    item.quality = static_cast<std::uint16_t>((item.quality & 0xFF00) | link);
}

bool is_place_egg(const MapItem& item) { return item.shape == monster_egg_shape && item.frame == 0; }

bool armed(const GameData& data, const RoomPiece& piece, const Placement& at, const MapItem& item) {
    const std::uint8_t high = high_byte(item);
    // A gun whose quality high byte is 99 or 199, or which cuts a wall, does not count as armed.
    return is_gun_class(data.class_name(item.shape)) && high != 99 && high != 199 && !cuts_wall(data, piece, at, item);
}

void mark_as_device(MapItem& item, std::uint16_t packed) {
    item.set_packed_shape(packed);
    // Sets the low five map bits to 6 and keeps the top three; map 0xE1 becomes 0xE6.
    item.map = static_cast<std::uint8_t>((item.map & ~low_five_bits) | works_device);
}

// What one room's copy keeps and renumbers.
struct RoomLinks {
    // The place eggs chosen by the shuffle; kept_item keeps other monster eggs only beside one of
    // these.
    std::vector<const MapItem*> kept_npcs;
    std::map<std::uint8_t, std::uint8_t> links;       // the piece's own links to the level's
    std::map<std::uint8_t, std::uint8_t> door_links;  // links of doors opened by trigger eggs
    // Set only when the room has a camera and also an alarm box that does not cut a wall.
    bool has_box = false;
    std::optional<std::uint16_t> gun;  // the shape G of the room's first armed gun
};

struct Panel {
    WallSpot spot;
    std::uint8_t link = 0;
};

std::vector<const MapItem*> kept_npcs(MissionBuild& build, const RoomPiece& piece, std::int32_t wanted) {
    std::vector<const MapItem*> eggs;
    for (const MapItem& item : piece.items)
        if (is_place_egg(item)) eggs.push_back(&item);
    // A Fisher–Yates shuffle from the back, so n eggs draw n - 1 numbers: 5 eggs draw below 5, 4,
    // 3 and 2. The first `wanted` eggs then survive, and a negative `wanted` keeps none.
    for (std::size_t n = eggs.size(); n >= 2; --n)
        std::swap(eggs[n - 1],
                  eggs[static_cast<std::size_t>(random_below(build.random, static_cast<std::int32_t>(n)))]);
    eggs.resize(std::min<std::size_t>(eggs.size(), static_cast<std::size_t>(std::max(wanted, 0))));
    return eggs;
}

std::set<std::uint8_t> door_links(const GameData& data, const RoomPiece& piece, const Placement& at) {
    std::set<std::uint8_t> triggered, doors;
    for (const MapItem& item : piece.items)
        if (item.shape == trigger_egg && item.quality == door_trigger_quality) triggered.insert(item.map);
    for (const MapItem& item : piece.items)
        if (is_passage_shape(item.shape) && item_link(item) != 0 && triggered.contains(item_link(item)) &&
            !at_opening(data, piece, at, item))
            doors.insert(item_link(item));
    return doors;
}

RoomLinks room_links(MissionBuild& build, std::int32_t step) {
    const RoomPiece& piece = build.piece(step);
    const Placement& at = build.placement(step);
    const GameData& data = build.data;
    RoomLinks room;
    room.kept_npcs = kept_npcs(build, piece, build.steps[static_cast<std::size_t>(step)].npcs);
    // Piece links map in order to bounded links. Once one is refused, the rest stay unmapped, so
    // kept_item drops coded items that use them, while monster eggs still get links from
    // take_link.
    for (std::uint8_t link : piece.links)
        if (const auto taken = build.take_bounded_link())
            room.links[link] = *taken;
        else
            break;
    // Door links come from take_link, in the ascending order the set yields.
    for (std::uint8_t link : door_links(data, piece, at)) room.door_links[link] = build.take_link();
    // The arrival room keeps no camera, alarm box or gun, so it takes no alarm link and never gets
    // a panel.
    if (build.steps[static_cast<std::size_t>(step)].role == step_role::arrival) return room;
    const auto camera = std::find_if(piece.items.begin(), piece.items.end(),
                                     [&](const MapItem& item) { return is_camera_class(data.class_name(item.shape)); });
    if (camera != piece.items.end()) {
        // A box that cuts a wall is never copied, so it cannot make the room's cameras work a box.
        room.has_box = std::any_of(piece.items.begin(), piece.items.end(), [&](const MapItem& item) {
            return item.shape == alarm_box && !cuts_wall(data, piece, at, item);
        });
        // kept_item drops cameras and counted boxes while the step's alarm link is 0.
        if (const auto taken = build.take_bounded_link()) build.alarm_links[static_cast<std::size_t>(step)] = *taken;
    }
    for (const MapItem& item : piece.items)
        if (armed(data, piece, at, item)) {
            room.gun = item.shape;
            break;
        }
    return room;
}

std::optional<Panel> choose_panel(MissionBuild& build, std::int32_t step, const RoomLinks& room) {
    // There is no panel without an armed gun, or once next_link has reached bounded_link_limit; in
    // either case no random number is drawn.
    if (!room.gun || build.next_link >= bounded_link_limit) return std::nullopt;
    const RoomPiece& piece = build.piece(step);
    std::vector<WallSpot> spots = wall_spots(build.data, piece, build.placement(step), WallSpotKind::panel);
    // A spot is dropped when any item of the gun's shape, armed or not, lies less than 192 away by
    // Manhattan distance; a gun 100 off in x and 80 off in y (180) rules it out.
    std::erase_if(spots, [&](const WallSpot& spot) {
        return std::any_of(piece.items.begin(), piece.items.end(), [&](const MapItem& item) {
            return item.shape == *room.gun &&
                   std::abs(item.x - spot.item.x) + std::abs(item.y - spot.item.y) < panel_clearance;
        });
    });
    if (spots.empty()) return std::nullopt;
    // Exactly one number is drawn when spots remain, and the panel's link comes from take_link.
    const auto chosen = static_cast<std::size_t>(random_below(build.random, static_cast<std::int32_t>(spots.size())));
    return Panel{std::move(spots[chosen]), build.take_link()};
}

void add_steam_spots(MissionBuild& build, std::int32_t step, const std::optional<Panel>& panel) {
    const RoomPiece& piece = build.piece(step);
    const Placement& at = build.placement(step);
    for (WallSpot& spot : wall_spots(build.data, piece, at, WallSpotKind::steam)) {
        // Both positions are still in piece coordinates here. The steam spot is measured against
        // the panel spot shifted 32 in each axis, and one within 127 by Manhattan distance is
        // skipped.
        if (panel &&
            std::abs(spot.item.x - panel->spot.item.x - 32) + std::abs(spot.item.y - panel->spot.item.y - 32) <=
                steam_clearance)
            continue;
        // Only then does the spot move into the level: x and y by the placement, z made relative
        // to the piece's floor, and the aim moved the same way with z 0.
        spot.item.x += at.dx;
        spot.item.y += at.dy;
        spot.item.z -= piece.z;
        build.steam_spots[static_cast<std::size_t>(step)].push_back(
            {std::move(spot.item), {spot.aim[0] + at.dx, spot.aim[1] + at.dy, 0}});
    }
}

// Whether a kept place egg has the egg's link and lies within 64 units of it both ways.
bool pairs_with_kept(const RoomLinks& room, const MapItem& egg) {
    // A kept place egg matches itself, so kept place eggs always pass. Dropped place eggs and
    // other monster eggs pass only beside a kept egg with the same link.
    return std::any_of(room.kept_npcs.begin(), room.kept_npcs.end(), [&](const MapItem* kept) {
        return item_link(*kept) == item_link(egg) && std::abs(kept->x - egg.x) <= egg_pair_reach &&
               std::abs(kept->y - egg.y) <= egg_pair_reach;
    });
}

// The copy of one item as the level keeps it, not yet moved; none when it is dropped.
std::optional<MapItem> kept_item(MissionBuild& build, std::int32_t step, RoomLinks& room,
                                 const std::optional<Panel>& panel, MapItem item) {
    const GameData& data = build.data;
    const RoomPiece& piece = build.piece(step);
    const Placement& at = build.placement(step);
    const std::string& name = data.class_name(item.shape);
    const bool camera = is_camera_class(name);
    const std::uint8_t alarm = build.alarm_links[static_cast<std::size_t>(step)];
    // The checks run in order and the first that matches decides; the arrival room drops cameras
    // and alarm boxes before anything else.
    if (build.steps[static_cast<std::size_t>(step)].role == step_role::arrival && (camera || item.shape == alarm_box))
        return std::nullopt;
    if (is_gun_class(name)) {
        // Guns of other shapes, unarmed guns, and every gun in a room without a panel are dropped.
        // A kept gun takes the panel's link in its low byte.
        if (!panel || item.shape != room.gun || !armed(data, piece, at, item)) return std::nullopt;
        item.npc = gun_mode(data, piece, item);
        set_link(item, panel->link);
        return item;
    }
    // A box is handled here only when has_box is set; otherwise it falls through to the later
    // checks.
    if (camera || (item.shape == alarm_box && room.has_box)) {
        if (alarm == 0) return std::nullopt;
        const bool raises_box = camera && room.has_box;
        // A camera in a room with a box gets quality alarm + 0x100 and works the box, so alarm 12
        // gives 0x10C. Boxes, and cameras in rooms without a box, get the bare alarm and work a
        // monster egg.
        item.quality = static_cast<std::uint16_t>(alarm + (raises_box ? camera_with_box : 0));
        mark_as_device(item, raises_box ? alarm_box : monster_egg_shape);
        return item;
    }
    if (item.shape == monster_egg_shape) {
        if (!pairs_with_kept(room, item)) return std::nullopt;
        // Eggs share the room's link map with coded items. An unmapped link, including one the
        // bounded budget refused, gets one take_link, and later eggs with that link reuse it.
        auto [mapped, fresh] = room.links.try_emplace(item_link(item), 0);
        if (fresh) mapped->second = build.take_link();
        set_link(item, mapped->second);
        if (item.frame == 0) item.map |= npc_place_kept;
        return item;
    }
    if (is_passage_shape(item.shape)) {
        const auto door = room.door_links.find(item_link(item));
        // A door is kept only when its link was collected by door_links, and a door at an opening
        // is dropped even then.
        if (at_opening(data, piece, at, item) || door == room.door_links.end()) return std::nullopt;
        set_link(item, door->second);
        return item;
    }
    if (item.shape == trigger_egg) {
        const auto door = room.door_links.find(item.map);
        // A trigger egg is kept only with quality 10 and a map byte naming a kept door link; that
        // byte is then renumbered.
        if (item.quality != door_trigger_quality || door == room.door_links.end()) return std::nullopt;
        item.map = door->second;
        return item;
    }
    if (item.shape == 404 || item.shape == 591 || is_special_egg(name)) return std::nullopt;
    // A coded item with a non-zero link is kept only through room.links; items with link 0 or no
    // code pass unchanged.
    if (data.class_has_code(item.shape) && item_link(item) != 0) {
        const auto mapped = room.links.find(item_link(item));
        if (mapped == room.links.end()) return std::nullopt;
        set_link(item, mapped->second);
    }
    return item;
}

Point3 position(const MapItem& item) { return {item.x, item.y, item.z}; }

}  // namespace

std::uint8_t gun_mode(const GameData& data, const RoomPiece& piece, const MapItem& gun) {
    // 6 is the panel's high byte, so a gun's own 6 becomes 2, while any other byte, such as 3,
    // stays as it is.
    const std::uint8_t own = gun.npc == panel_mode ? fallback_mode : gun.npc;
    // An unlinked gun, or a piece whose map lies outside data.maps, gets its own byte without any
    // scan.
    if (item_link(gun) == 0 || piece.map < 0 || static_cast<std::size_t>(piece.map) >= data.maps.size()) return own;
    std::map<std::uint8_t, std::int32_t> counts;
    for (const MapItem& item : data.maps[static_cast<std::size_t>(piece.map)]) {
        const std::uint8_t h = high_byte(item);
        if (item.packed_shape() != gun.shape || (item.map & low_five_bits) != works_device ||
            item_link(item) != item_link(gun) || h == panel_mode || (h >= 90 && h <= 99))
            continue;
        ++counts[h];
    }
    std::optional<std::uint8_t> mode;
    std::int32_t best = 0;
    // counts iterates in ascending byte order and only a strictly larger count replaces the best,
    // so ties keep the lowest byte: {3: 2, 5: 2, 7: 1} gives 3.
    for (const auto& [h, count] : counts)
        if (count > best) {
            best = count;
            mode = h;
        }
    return mode.value_or(own);
}

void build_room_contents(MissionBuild& build, std::int32_t step) {
    const MissionStep& mission_step = build.steps[static_cast<std::size_t>(step)];
    const RoomPiece& piece = build.piece(step);
    const Placement& at = build.placement(step);
    Result& result = build.result;
    // result.rooms is indexed by step, so a step must be built after its parent. links is the
    // depth below the first room: a grandchild of the first room gets 2.
    result.rooms.push_back(
        {.x0 = piece.x0 + at.dx,
         .y0 = piece.y0 + at.dy,
         .x1 = piece.x1 + at.dx,
         .y1 = piece.y1 + at.dy,
         .links = mission_step.parent < 0 ? 0 : result.rooms[static_cast<std::size_t>(mission_step.parent)].links + 1,
         .source = {piece.x0, piece.y0, piece.z}});
    // The order matters: room_links draws the NPC shuffle and takes links before choose_panel
    // draws its spot, and the steam spots must keep clear of the chosen panel.
    RoomLinks room = room_links(build, step);
    const std::optional<Panel> panel = choose_panel(build, step, room);
    add_steam_spots(build, step, panel);
    for (const MapItem& source : piece.items) {
        // An item that cuts a wall is never copied, whatever kept_item would say.
        if (cuts_wall(build.data, piece, at, source)) continue;
        std::optional<MapItem> kept = kept_item(build, step, room, panel, source);
        if (!kept) continue;
        // placed_item can still drop an item that kept_item kept.
        std::optional<MapItem> placed = placed_item(build, step, *kept);
        if (!placed) continue;
        // Each placed gun gets a gun_panels record carrying the panel link; the panel's position
        // is filled in below.
        if (panel && is_gun_class(build.data.class_name(placed->shape)))
            result.gun_panels.push_back(
                {.room = step, .gun = position(*placed), .shape = placed->shape, .link = panel->link});
        result.items.push_back(std::move(*placed));
    }
    if (!panel) return;
    // The panel is a copy of the spot's item that works the gun shape, with high byte 6 and the
    // link in its quality; link 12 gives 0x060C.
    MapItem item = panel->spot.item;
    mark_as_device(item, *room.gun);
    item.quality = static_cast<std::uint16_t>(panel_quality + panel->link);
    MapItem placed = *placed_item(build, step, item);  // hung 40 above the floor, never dropped
    // The panel link is fresh from take_link, so only this room's guns match. They get the panel
    // position, its aim in level coordinates and the spot's extra.
    for (GunPanel& gun_panel : result.gun_panels)
        if (gun_panel.link == panel->link) {
            gun_panel.panel = position(placed);
            gun_panel.aim = {panel->spot.aim[0] + at.dx, panel->spot.aim[1] + at.dy};
            gun_panel.extra = panel->spot.extra;
        }
    result.items.push_back(std::move(placed));
}

}  // namespace halvrost::editor::gen
