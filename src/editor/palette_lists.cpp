// What the palettes list and what their choices set, without the window: the object list, the
// shapes, globs, trigger types, NPC types and script classes, and the tool a click chooses.
#include <algorithm>
#include <set>
#include <string>

#include "editor/editor_app.h"
#include "editor/item_shapes.h"
#include "editor/item_tree.h"
#include "editor/link_numbers.h"
#include "gamedata/bytes.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

// Trigger type t is handled by script class 0x900 + t; for example, type 0x12 is class 0x912.
constexpr std::uint16_t first_trigger_class = 0x900;
constexpr std::uint8_t npc_type_count = 64;
// At most this many event slots of a class are read.
constexpr std::uint32_t event_slots = 32;

// Families that the "only eggs and scripted" filter always keeps.
bool listed_family(std::uint8_t family) {
    return family == family::trigger_egg || holds_contents(family) || family == family::teleport_egg;
}

}  // namespace

std::vector<const MapItem*> EditorApp::listed_items() const {
    std::vector<const MapItem*> listed;
    for (const MapItem& item : items) {
        const std::uint8_t family = family_of(item.shape);
        const std::uint16_t cls = item.usecode_class(family);
        const bool scripted = usecode_classes && usecode_classes->has_class(cls);
        // With the filter on, an item stays only if it is in a listed family, has a class present
        // in the usecode, or is the marker shape.
        if (only_eggs_and_scripted && !listed_family(family) && !scripted && item.shape != marker_shape) continue;
        // The text filter is matched against the summary and the three-digit hex shape, so a shape
        // can be found by its hex number.
        if (!item_filter.empty() &&
            !filter_matches(summary(item) + ' ' + hex_text(item.shape, 3), item_filter))
            continue;
        listed.push_back(&item);
    }
    return listed;
}

std::vector<std::uint16_t> EditorApp::palette_shapes() const {
    std::vector<std::uint16_t> listed;
    // Listed up to the shorter of the type flags and the shape archive; with no archive nothing is
    // listed. Shape 0 is never listed.
    const std::size_t end = std::min(type_flags.size(), shapes ? shapes->count() : std::size_t{0});
    for (std::size_t n = 1; n < end; ++n) {
        const auto shape = static_cast<std::uint16_t>(n);
        if (shapes->entry(n).empty()) continue;
        // -1 stands for all families.
        if (shape_palette_family != -1 && family_of(shape) != shape_palette_family) continue;
        if (!shape_filter.empty()) {
            const std::string name = shape_class_name(shape);
            // For example, shape 300 is matched against its three hex digits, "300" and its class
            // name.
            if (!filter_matches(hex_text(shape, 3) + ' ' + std::to_string(shape) + ' ' + name, shape_filter)) continue;
        }
        listed.push_back(shape);
    }
    return listed;
}

std::vector<std::uint16_t> EditorApp::palette_globs() const {
    // These are the globs stored in the mod data, in their stored order, each cut to 16 bits.
    if (!palette_globs_of_map) {
        std::vector<std::uint16_t> stored;
        for (std::int32_t n : mod_data.glob_numbers()) stored.push_back(static_cast<std::uint16_t>(n));
        return stored;
    }
    // The set both sorts the globs and removes duplicates. Glob eggs with quality 0 are left out.
    std::set<std::uint16_t> used;
    for (const MapItem& item : items)
        if (family_of(item.shape) == family::glob_egg && item.quality != 0) used.insert(item.quality);
    return {used.begin(), used.end()};
}

std::vector<std::uint8_t> EditorApp::trigger_types() const {
    std::vector<std::uint8_t> types;
    // The loop variable is 16 bits wide so that t <= 0xFF can end. An 8-bit counter would wrap
    // from 255 to 0 and never stop.
    for (std::uint16_t t = 0; t <= 0xFF; ++t)
        if (usecode_classes && usecode_classes->has_class(first_trigger_class + t))
            types.push_back(static_cast<std::uint8_t>(t));
    return types;
}

std::vector<std::uint8_t> EditorApp::listed_npc_types() const {
    std::vector<std::uint8_t> types;
    // With no table the list is empty. Types whose shape word is 0 are skipped.
    for (std::uint8_t t = 0; npc_types && t < npc_type_count; ++t)
        if (npc_types->field(t, dtable::NpcTypes::shape_offset) != 0) types.push_back(t);
    return types;
}

std::vector<std::uint16_t> EditorApp::listed_classes() const {
    std::vector<std::uint16_t> listed;
    for (std::size_t cls = 0; usecode_classes && cls < usecode_classes->count(); ++cls) {
        const auto number = static_cast<std::uint16_t>(cls);
        if (!usecode_classes->has_class(number)) continue;
        if (filter_matches(hex_text(number, 3) + "  " + class_name(number), class_filter)) listed.push_back(number);
    }
    return listed;
}

std::vector<std::uint8_t> EditorApp::handled_events(std::uint16_t cls) const {
    std::vector<std::uint8_t> events;
    if (!usecode_classes) return events;
    try {
        // The class's own event count, capped at 32; a function offset of 0 marks an event the
        // class does not handle.
        const std::uint32_t count = std::min(usecode_classes->event_count(cls), event_slots);
        for (std::uint32_t i = 0; i < count; ++i)
            if (usecode_classes->function_offset(cls, i) != 0) events.push_back(static_cast<std::uint8_t>(i));
    } catch (const ReadPastEnd&) {
        // A class body too short for its table: the slots read so far stand.
    }
    return events;
}

// Uses the same family-dependent class lookup as listed_items.
std::vector<std::int32_t> EditorApp::items_of_class(std::uint16_t cls) const {
    std::vector<std::int32_t> ids;
    for (const MapItem& item : items)
        if (item.usecode_class(family_of(item.shape)) == cls) ids.push_back(item.id);
    return ids;
}

// Resets the brush each time, and resets teleporter_first to 0 whenever the teleporter tool is
// chosen, even if it was already the tool.
void EditorApp::choose_tool(std::int32_t chosen, std::uint16_t value) {
    tool = chosen;
    tool_value = value;
    brush_shape = 0;
    brush_frame = 0;
    if (chosen == teleporter_tool) teleporter_first = 0;
}

// tool_value is cleared, and the brush always starts at frame 0.
void EditorApp::choose_brush(std::uint16_t shape) {
    tool = shape_brush_tool;
    tool_value = 0;
    brush_shape = shape;
    brush_frame = 0;
}

void EditorApp::take_free_arrival_id() {
    // A result of 0 leaves the palette's arrival id unchanged. Any other id is stored in 8 bits.
    if (const std::int32_t id = first_free_arrival_id(items, level_info()); id != 0)
        palette_arrival_id = static_cast<std::uint8_t>(id);
}

void EditorApp::select_class_items() {
    // A negative palette_class means no class is chosen.
    if (palette_class < 0) return;
    const std::vector<std::int32_t> ids = items_of_class(static_cast<std::uint16_t>(palette_class));
    // If the class has no items, the current selection is left as it was.
    if (ids.empty()) return;
    selection = {ids.begin(), ids.end()};
    // The item framed is the last one of the class in map order.
    framed_id = ids.back();
}

void EditorApp::show_item(std::int32_t id) {
    const MapItem* item = find_item(items, id);
    // An unknown id leaves the selection and the view unchanged.
    if (item == nullptr) return;
    // The selection is replaced by just this item.
    selection = {id};
    framed_id = id;
    centre_on(item->x, item->y, item->z);
}

}  // namespace halvrost::editor
