// EditorApp::place_with_tool: what a left click in the view puts down with each tool.
#include <algorithm>
#include <optional>
#include <string>

#include "editor/editor_app.h"
#include "editor/item_shapes.h"
#include "editor/link_numbers.h"
#include "editor/localised_text.h"
#include "editor/monster_eggs.h"
#include "editor/place_items.h"
#include "gen/npc_eggs.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

namespace tool_shape {
inline constexpr std::uint16_t glob_egg = 16;
inline constexpr std::uint16_t trigger_egg = 17;
inline constexpr std::uint16_t teleport_egg = 404;
inline constexpr std::uint8_t departure_frame = 0;
inline constexpr std::uint8_t arrival_frame = 1;
}  // namespace tool_shape

// A placed egg's trigger area: 2 x 32 units each way.
inline constexpr std::uint8_t placed_egg_area = 0x22;
inline constexpr std::int32_t placed_area_half = 2;
// The last unit of a 512 x 512 glob cell.
inline constexpr std::int32_t glob_cell_last = 0x1FF;

constexpr LocalisedText start_moved{"Départ de mission déplacé.", "Mission start moved."};
constexpr LocalisedText start_placed{
    "Départ de mission posé : F5 et les nouvelles parties sur cette carte commencent ici.",
    "Mission start placed: F5 and new games on this map start here."};
constexpr LocalisedText no_free_arrival{"Plus d'id d'arrivée libre sur cette carte.",
                                        "No free arrival id left on this map."};
constexpr LocalisedText departure_placed{"Départ posé : cliquez maintenant où le joueur arrive (Échap : arrêter).",
                                         "Departure placed: now click where the player arrives (Esc: stop)."};
constexpr LocalisedText teleporter_linked{"Téléporteur relié : départ et arrivée ",
                                          "Teleporter linked: departure and arrival "};
constexpr LocalisedText npc_placed{
    "PNJ posé (paire MONSTER) : il apparaît ici quand le joueur arrive dans la zone ; réglez-le dans Propriétés.",
    "NPC placed (MONSTER pair): it appears here when the player comes into the area; set it in Properties."};


// Both ends of a teleporter use this shape. The frame picks departure or arrival, and quality
// carries the id that pairs them.
MapItem teleport_egg(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t frame, std::uint16_t id) {
    MapItem egg = new_map_item(tool_shape::teleport_egg, x, y, z);
    egg.frame = frame;
    egg.quality = id;
    return egg;
}

// The open map's number is kept only in its low 8 bits.
void make_departure(MapItem& egg, std::int32_t open_map) {
    egg.map = static_cast<std::uint8_t>(open_map);
    egg.npc = placed_egg_area;
}

// The item of a tool that puts down one item (1 to 6) at (x, y) and the work z; none for others.
std::optional<MapItem> single_item(const EditorApp& app, std::int32_t x, std::int32_t y) {
    const std::int32_t z = app.work_z;
    switch (app.tool) {
        case shape_brush_tool: {
            MapItem item = new_map_item(app.brush_shape, x, y, z);
            item.frame = app.brush_frame;
            return item;
        }
        case glob_brush_tool: {
            // For example, a click at (1000, 600) puts the glob egg at (1023, 1023), so every
            // click inside one cell lands on the same point.
            MapItem egg = new_map_item(tool_shape::glob_egg, x | glob_cell_last, y | glob_cell_last, z);
            egg.quality = app.tool_value;
            return egg;
        }
        case trigger_tool: {
            MapItem egg = new_map_item(tool_shape::trigger_egg, x, y, z);
            egg.quality = app.tool_value;
            egg.set_trigger_area(placed_area_half, placed_area_half);
            return egg;
        }
        // The arrival's id is the tool's value.
        case arrival_tool: return teleport_egg(x, y, z, tool_shape::arrival_frame, app.tool_value);
        case departure_tool: {
            MapItem egg = teleport_egg(x, y, z, tool_shape::departure_frame, app.tool_value);
            make_departure(egg, app.map_number);
            return egg;
        }
        // Only the low byte of tool_value reaches the monster egg.
        case monster_egg_tool: return make_monster_egg(x, y, z, static_cast<std::uint8_t>(app.tool_value));
        default: return std::nullopt;
    }
}

// One undo step, the item appended and selected.
void add_item(EditorApp& app, MapItem item) {
    // The undo state is pushed before the item joins. The id is read before the move because item
    // is left moved-from.
    app.push_undo();
    const std::int32_t id = item.id;
    app.items.push_back(std::move(item));
    app.select(id);
    app.world_outdated = true;
    app.map_changed = true;
}

void place_mission_start(EditorApp& app, std::int32_t x, std::int32_t y) {
    // The tool is dropped before anything else, so each click with this tool places or moves the
    // start once.
    app.end_tool();
    // When a mission start already exists, it is moved to the click rather than a second one being
    // added.
    const auto start = first_arrival_index(app.items, mission_start_egg, app.level_info());
    if (!start) {
        add_item(app, teleport_egg(x, y, app.work_z, tool_shape::arrival_frame, mission_start_egg));
        app.set_status(text_in_language(start_placed));
        return;
    }
    // The existing egg is edited in place through its index into items, inside one undo step.
    app.push_undo();
    MapItem& egg = app.items[*start];
    egg.x = x;
    egg.y = y;
    egg.z = app.work_z;
    app.select(egg.id);
    app.world_outdated = true;
    app.map_changed = true;
    app.set_status(text_in_language(start_moved));
}

// The departure at the first click, the arrival with the departure's id at the second.
void place_teleporter(EditorApp& app, std::int32_t x, std::int32_t y) {
    // A teleporter_first of zero means no departure is waiting. If the remembered departure is no
    // longer among the items, this click starts a new pair.
    const MapItem* departure = app.teleporter_first != 0 ? find_item(app.items, app.teleporter_first) : nullptr;
    if (departure != nullptr) {
        // The arrival takes the departure's link as its id. end_tool then clears teleporter_first,
        // so the pair is complete.
        const std::uint8_t id = item_link(*departure);
        app.end_tool();
        add_item(app, teleport_egg(x, y, app.work_z, tool_shape::arrival_frame, id));
        app.set_status(text_in_language(teleporter_linked) + hex_text(id, 2) + '.');
        return;
    }
    // An id of zero means no arrival id is free.
    const auto id = static_cast<std::uint16_t>(first_free_arrival_id(app.items, app.level_info()));
    if (id == 0) {
        app.set_status(text_in_language(no_free_arrival));
        return;
    }
    MapItem egg = teleport_egg(x, y, app.work_z, tool_shape::departure_frame, id);
    make_departure(egg, app.map_number);
    // The departure's id is kept before the egg is moved away. The tool stays active, waiting for
    // the click that places the arrival.
    app.teleporter_first = egg.id;
    add_item(app, std::move(egg));
    app.set_status(text_in_language(departure_placed));
}

void place_npc_pair(EditorApp& app, std::int32_t x, std::int32_t y) {
    // A link of zero means no link number is free.
    const std::int32_t link = first_free_link_number(app.items, app.level_info());
    if (link == 0) {
        app.set_status(text_in_language(no_free_link_text));
        return;
    }
    // The kind egg is appended after add_item's undo push, so both eggs leave with one undo. The
    // place egg is the one selected.
    auto [place, kind] = gen::make_npc_eggs(x, y, app.work_z, static_cast<std::uint8_t>(app.tool_value),
                                            static_cast<std::uint8_t>(link));
    const std::int32_t place_id = place.id;
    add_item(app, std::move(place));
    app.items.push_back(std::move(kind));
    app.select(place_id);
    app.set_status(text_in_language(npc_placed));
}

}  // namespace

// Every tool field returns to zero, which also cancels a teleporter waiting for its arrival.
void EditorApp::end_tool() {
    tool = 0;
    brush_shape = 0;
    brush_frame = 0;
    tool_value = 0;
    teleporter_first = 0;
}

void EditorApp::place_with_tool(std::int32_t x, std::int32_t y) {
    // The click is held inside the map before any tool uses it.
    x = std::clamp(x, 0, last_map_coordinate);
    y = std::clamp(y, 0, last_map_coordinate);
    switch (tool) {
        case mission_start_tool: place_mission_start(*this, x, y); return;
        case teleporter_tool: place_teleporter(*this, x, y); return;
        case npc_pair_tool: place_npc_pair(*this, x, y); return;
        // tool_value is an index into prefabs. An index past the end places nothing. The anchor
        // goes to the click at the work z.
        case prefab_tool:
            if (tool_value < prefabs.size())
                place_items(*this, prefabs[tool_value].prefab,
                            {.point = std::array<std::int32_t, 2>{x, y}, .z = work_z});
            return;
        default:
            // Tools that put down one item go through single_item. Any other tool, such as 0,
            // gives none and nothing is added.
            if (std::optional<MapItem> item = single_item(*this, x, y)) add_item(*this, std::move(*item));
    }
}

}  // namespace halvrost::editor
