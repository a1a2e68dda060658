// EditorApp::place_with_tool: what a left click in the view puts down with each tool.
#include <algorithm>
#include <string>

#include "editor/arrival_ids.h"
#include "editor/editor_app.h"
#include "editor/item_shapes.h"
#include "editor/link_numbers.h"
#include "editor/localised_text.h"
#include "editor/monster_eggs.h"
#include "editor/place_items.h"
#include "gen/npc_eggs.h"

namespace halvrost::editor {

namespace {

namespace tool_kind {
inline constexpr std::int32_t shape_brush = 1;
inline constexpr std::int32_t glob_brush = 2;
inline constexpr std::int32_t trigger_egg = 3;
inline constexpr std::int32_t arrival_egg = 4;
inline constexpr std::int32_t departure_egg = 5;
inline constexpr std::int32_t monster_egg = 6;
inline constexpr std::int32_t mission_start = 7;
inline constexpr std::int32_t npc_pair = 9;
inline constexpr std::int32_t prefab = 10;
}  // namespace tool_kind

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
constexpr LocalisedText departure_placed{
    "Départ posé : cliquez maintenant où le joueur arrive (Échap : arrêter).",
    "Departure placed: now click where the player arrives (Esc: stop)."};
constexpr LocalisedText teleporter_linked{"Téléporteur relié : départ et arrivée ",
                                          "Teleporter linked: departure and arrival "};
constexpr LocalisedText npc_placed{
    "PNJ posé (paire MONSTER) : il apparaît ici quand le joueur arrive dans la zone ; réglez-le dans Propriétés.",
    "NPC placed (MONSTER pair): it appears here when the player comes into the area; set it in Properties."};

std::string text(const LocalisedText& localised) { return std::string(in_language(localised)); }

MapItem teleport_egg(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t frame, std::uint16_t id) {
    MapItem egg = new_map_item(tool_shape::teleport_egg, x, y, z);
    egg.frame = frame;
    egg.quality = id;
    return egg;
}

void make_departure(MapItem& egg, std::int32_t open_map) {
    egg.map = static_cast<std::uint8_t>(open_map);
    egg.npc = placed_egg_area;
}

}  // namespace

void EditorApp::end_tool() {
    tool = 0;
    brush_shape = 0;
    brush_frame = 0;
    tool_value = 0;
    teleporter_first = 0;
}

void EditorApp::place_with_tool(std::int32_t x, std::int32_t y) {
    x = std::clamp(x, 0, last_map_coordinate);
    y = std::clamp(y, 0, last_map_coordinate);
    const auto add = [this](MapItem item) {
        push_undo();
        const std::int32_t id = item.id;
        items.push_back(std::move(item));
        select(id);
        world_outdated = true;
        map_changed = true;
    };
    switch (tool) {
    case tool_kind::shape_brush: {
        MapItem item = new_map_item(brush_shape, x, y, work_z);
        item.frame = brush_frame;
        add(std::move(item));
        return;
    }
    case tool_kind::glob_brush: {
        MapItem egg = new_map_item(tool_shape::glob_egg, x | glob_cell_last, y | glob_cell_last, work_z);
        egg.quality = tool_value;
        add(std::move(egg));
        return;
    }
    case tool_kind::trigger_egg: {
        MapItem egg = new_map_item(tool_shape::trigger_egg, x, y, work_z);
        egg.quality = tool_value;
        egg.set_trigger_area(placed_area_half, placed_area_half);
        add(std::move(egg));
        return;
    }
    case tool_kind::arrival_egg: add(teleport_egg(x, y, work_z, tool_shape::arrival_frame, tool_value)); return;
    case tool_kind::departure_egg: {
        MapItem egg = teleport_egg(x, y, work_z, tool_shape::departure_frame, tool_value);
        make_departure(egg, map_number);
        add(std::move(egg));
        return;
    }
    case tool_kind::monster_egg: add(make_monster_egg(x, y, work_z, static_cast<std::uint8_t>(tool_value))); return;
    case tool_kind::mission_start: {
        end_tool();
        const auto start = first_arrival_index(items, mission_start_egg, level_info());
        if (!start) {
            add(teleport_egg(x, y, work_z, tool_shape::arrival_frame, mission_start_egg));
            set_status(text(start_placed));
            return;
        }
        push_undo();
        MapItem& egg = items[*start];
        egg.x = x;
        egg.y = y;
        egg.z = work_z;
        select(egg.id);
        world_outdated = true;
        map_changed = true;
        set_status(text(start_moved));
        return;
    }
    case teleporter_tool: {
        const MapItem* departure = teleporter_first != 0 ? find_item(items, teleporter_first) : nullptr;
        if (departure != nullptr) {
            const std::uint8_t id = item_link(*departure);
            end_tool();
            add(teleport_egg(x, y, work_z, tool_shape::arrival_frame, id));
            set_status(text(teleporter_linked) + hex_text(id, 2) + '.');
            return;
        }
        const auto id = static_cast<std::uint16_t>(first_free_arrival_id(items, level_info()));
        if (id == 0) {
            set_status(text(no_free_arrival));
            return;
        }
        MapItem egg = teleport_egg(x, y, work_z, tool_shape::departure_frame, id);
        make_departure(egg, map_number);
        teleporter_first = egg.id;
        add(std::move(egg));
        set_status(text(departure_placed));
        return;
    }
    case tool_kind::npc_pair: {
        const std::int32_t link = first_free_link_number(items, level_info());
        if (link == 0) {
            set_status(text(no_free_link_text));
            return;
        }
        auto [place, kind] = gen::make_npc_eggs(x, y, work_z, static_cast<std::uint8_t>(tool_value),
                                                static_cast<std::uint8_t>(link));
        const std::int32_t place_id = place.id;
        add(std::move(place));
        items.push_back(std::move(kind));
        select(place_id);
        set_status(text(npc_placed));
        return;
    }
    case tool_kind::prefab:
        if (tool_value < prefabs.size())
            place_items(*this, prefabs[tool_value].prefab,
                        {.point = std::array<std::int32_t, 2>{x, y}, .z = work_z});
        return;
    default: return;
    }
}

}  // namespace halvrost::editor
