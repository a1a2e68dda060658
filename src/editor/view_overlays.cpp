// What the map view draws over the game's picture, in a fixed order: arrival index, egg zones and
// teleporter lines, links, hover, selection, box selection, the tool ghost and the hint.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "editor/editor_app.h"
#include "editor/item_shapes.h"
#include "editor/item_tree.h"
#include "editor/localised_text.h"
#include "editor/overlay_canvas.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr OverlayColour zone_colour{255, 80, 200, 200};      // A
constexpr OverlayColour ghost_colour{255, 255, 255, 150};    // B
constexpr OverlayColour teleport_colour{120, 255, 120, 230}; // C
constexpr OverlayColour link_box_colour{0, 230, 255, 220};   // D
constexpr OverlayColour link_line_colour{0, 230, 255, 144};  // E
constexpr OverlayColour hover_colour{255, 255, 255, 110};    // F
constexpr OverlayColour selected_colour{255, 220, 0, 255};   // G
constexpr OverlayColour hint_back_colour{0, 0, 0, 200};      // H
constexpr OverlayColour hint_text_colour{255, 230, 120, 255};// I
constexpr OverlayColour white{255, 255, 255, 255};
// The zone is filled with its colour at this alpha and outlined at full alpha.
constexpr std::uint8_t zone_fill_alpha = 48;
// The glob cell side in world units. It is a power of two, so masking with ~511 rounds down to the
// cell corner; for example, x = 1300 gives 1024.
constexpr std::int32_t glob_cell = 512;
constexpr float diamond_radius = 6;
// The number of lines in one box outline, used when reserving canvas room.
constexpr std::size_t box_edges = 12;
// The prefab ghost outlines this many items at most, so a huge prefab keeps the frame quick.
constexpr std::size_t prefab_ghost_limit = 300;

constexpr LocalisedText link_mode_hint{
    "Mode liaison : cliquez les objets à lier à l'objet encadré en blanc (même qualité basse) ; un objet déjà lié "
    "se délie. Échap ou clic droit : terminer.",
    "Link mode: click the items to link to the item framed in white (same quality low); clicking a linked item "
    "unlinks it. Esc or right click: done."};
constexpr LocalisedText departure_hint{"Paire de téléporteurs : cliquez où le joueur part (zone de déclenchement).",
                                       "Teleporter pair: click where the player leaves (trigger area)."};
constexpr LocalisedText arrival_hint{"Paire de téléporteurs : cliquez maintenant où le joueur arrive.",
                                     "Teleporter pair: now click where the player arrives."};
constexpr LocalisedText start_hint{"Départ de mission : cliquez où le joueur commence la mission.",
                                   "Mission start: click where the player starts the mission."};
constexpr LocalisedText map_word{"carte ", "map "};

struct GhostShape {
    std::uint16_t shape = 0;
    std::uint16_t frame = 0;
};

// A shape without a footprint is outlined as a diamond, any other as its box of twelve edges.
bool boxed_as_diamond(const ShapeInfo& info) { return info.footprint_x == 0 && info.footprint_y == 0; }

// The low byte of quality. It is the egg number that pairs departures with arrivals, and the key
// shared by linked items.
std::uint8_t quality_low(const MapItem& item) { return static_cast<std::uint8_t>(item.quality & 0xFF); }

}  // namespace

OverlayPoint EditorApp::projected(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const auto [wx, wy] = world_to_window(x, y, z);
    return {static_cast<float>(wx), static_cast<float>(wy)};
}

ShapeInfo EditorApp::shape_info(std::uint16_t shape) const {
    return shape < type_flags.size() ? type_flags[shape] : ShapeInfo{};
}

// The box extends back from (x, y), 16 world units per footprint step in x and y, and up from z, 8
// per step. Mirroring swaps the x and y extents.
void EditorApp::draw_world_box(OverlayCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t z,
                               std::uint16_t shape, bool mirrored, OverlayColour colour, float thickness) const {
    const ShapeInfo info = shape_info(shape);
    if (boxed_as_diamond(info)) {
        const OverlayPoint c = projected(x, y, z);
        const std::array<OverlayPoint, 4> diamond{OverlayPoint{c.x - diamond_radius, c.y}, {c.x, c.y - diamond_radius},
                                                  {c.x + diamond_radius, c.y}, {c.x, c.y + diamond_radius}};
        canvas.outline(diamond, colour, thickness);
        return;
    }
    std::int32_t ex = info.footprint_x, ey = info.footprint_y;
    if (mirrored) std::swap(ex, ey);
    // For example, footprint 2, 1, 3 at (100, 200, 0) spans x 68..100, y 184..200 and z 0..24.
    const std::int32_t x0 = x - 16 * ex, y0 = y - 16 * ey, z1 = z + 8 * info.footprint_z;
    // Each corner projected once, at the bottom and at the top: a huge selection draws many boxes.
    const std::array<std::array<std::int32_t, 2>, 4> corners{{{x0, y0}, {x, y0}, {x, y}, {x0, y}}};
    std::array<OverlayPoint, 4> bottom, top;
    for (std::size_t i = 0; i < 4; ++i) {
        bottom[i] = projected(corners[i][0], corners[i][1], z);
        top[i] = projected(corners[i][0], corners[i][1], z1);
    }
    // The bottom and top rings give 8 edges and the verticals give 4, which makes box_edges.
    for (std::size_t i = 0; i < 4; ++i) {
        canvas.line(bottom[i], bottom[(i + 1) % 4], colour, thickness);
        canvas.line(top[i], top[(i + 1) % 4], colour, thickness);
    }
    for (std::size_t i = 0; i < 4; ++i) canvas.line(bottom[i], top[i], colour, thickness);
}

void EditorApp::draw_item_box(OverlayCanvas& canvas, const MapItem& item, OverlayColour colour,
                              float thickness) const {
    // Flag 0x20 marks a mirrored item, whose x and y extents are swapped.
    draw_world_box(canvas, item.x, item.y, item.z, item.shape, (item.flags & 0x20) != 0, colour, thickness);
}

void EditorApp::draw_egg_zone(OverlayCanvas& canvas, const MapItem& item, OverlayColour colour) const {
    const auto [hx, hy] = item.egg_zone();
    // hx and hy are half-sizes around the item; when both are 0 no zone is drawn.
    if (hx == 0 && hy == 0) return;
    const std::array<OverlayPoint, 4> zone{projected(item.x - hx, item.y - hy, item.z),
                                           projected(item.x + hx, item.y - hy, item.z),
                                           projected(item.x + hx, item.y + hy, item.z),
                                           projected(item.x - hx, item.y + hy, item.z)};
    canvas.fill(zone, {colour.r, colour.g, colour.b, zone_fill_alpha});
    canvas.outline(zone, colour, 1.5f);
}

void EditorApp::draw_cell(OverlayCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t z, OverlayColour colour,
                          float thickness) const {
    const std::int32_t x0 = x & ~(glob_cell - 1), y0 = y & ~(glob_cell - 1);
    const std::array<OverlayPoint, 4> cell{projected(x0, y0, z), projected(x0 + glob_cell, y0, z),
                                           projected(x0 + glob_cell, y0 + glob_cell, z),
                                           projected(x0, y0 + glob_cell, z)};
    canvas.outline(cell, colour, thickness);
}

void EditorApp::draw_zones_and_teleports(OverlayCanvas& canvas) const {
    // When several arrival eggs share a number, the last one in the list is used.
    std::map<std::uint8_t, const MapItem*> arrivals;
    for (const MapItem& item : items)
        if (item.is_arrival_egg(family_of(item.shape))) arrivals[quality_low(item)] = &item;
    if (!show_egg_zones) return;
    for (const MapItem& item : items) {
        const std::uint8_t family = family_of(item.shape);
        if (item.z > max_z || !item.shows_zone(family)) continue;
        draw_egg_zone(canvas, item, zone_colour);
        if (!item.is_departure_egg(family)) continue;
        const OverlayPoint at = projected(item.x, item.y, item.z);
        // A departure to this map draws a line to its arrival, or nothing more when no arrival
        // matches. A departure to another map gets a label with that map and the egg number in two
        // hex digits.
        if (item.map == map_number) {
            const auto arrival = arrivals.find(quality_low(item));
            if (arrival == arrivals.end()) continue;
            const MapItem& to = *arrival->second;
            const OverlayPoint end = projected(to.x, to.y, to.z);
            canvas.line(at, end, teleport_colour, 2);
            canvas.filled_circle(end, 5, teleport_colour);
        } else {
            const std::string label = "\u2192 " + std::string(in_language(map_word)) + std::to_string(item.map) +
                                      " / " + hex_text(quality_low(item), 2);
            canvas.text({at.x + 8, at.y - 8}, teleport_colour, label, 0);
        }
    }
}

void EditorApp::draw_links(OverlayCanvas& canvas) const {
    const bool linking = link_target != 0;
    // The reference is the link target in link mode, otherwise the framed item. Links are drawn
    // only when its quality low byte is non-zero and its family links by quality.
    const MapItem* reference = find_item(items, linking ? link_target : framed_id);
    if (!(show_links || linking) || reference == nullptr || quality_low(*reference) == 0 ||
        !links_by_quality(family_of(reference->shape)))
        return;
    const OverlayPoint from = projected(reference->x, reference->y, reference->z);
    for (const MapItem& item : items) {
        const std::uint8_t family = family_of(item.shape);
        if (&item == reference || quality_low(item) != quality_low(*reference) || family == 3 || family == 8) continue;
        const bool scripted = usecode_classes && usecode_classes->has_class(item.usecode_class(family));
        // Outside link mode, only scripted items and the marker shape count as partners. In link
        // mode, every item with the same quality low byte is shown.
        if (!scripted && item.shape != marker_shape && !linking) continue;
        draw_item_box(canvas, item, link_box_colour, 1.5f);
        canvas.line(from, projected(item.x, item.y, item.z), link_line_colour, 1);
    }
    // The reference is drawn last, so its white frame lies on top of the partners.
    if (linking) draw_item_box(canvas, *reference, white, 2.5f);
}

void EditorApp::draw_selection(OverlayCanvas& canvas) const {
    // The hover box is drawn only for unselected items, so the selection colour wins.
    if (hovered_id != 0 && !selection.contains(hovered_id))
        if (const MapItem* hovered = find_item(items, hovered_id)) draw_item_box(canvas, *hovered, hover_colour, 1);
    const std::vector<const MapItem*> selected = find_items(items, selection);
    // A whole map may be selected: the canvas makes room for its boxes and glob cells at once,
    // and a frame draws those that the memory it may newly write holds.
    std::size_t lines = 0, outlines = 0;
    // This count must match the drawing loop below: one outline per diamond, box_edges lines per
    // box, and one extra outline for each family 3 glob cell.
    for (const MapItem* item : selected) {
        if (boxed_as_diamond(shape_info(item->shape)))
            ++outlines;
        else
            lines += box_edges;
        if (family_of(item->shape) == 3) ++outlines;
    }
    canvas.reserve(lines, outlines);
    for (const MapItem* item : selected) {
        // Once the canvas has no room left this frame, the remaining selected items are not drawn
        // in this frame.
        if (!canvas.room_this_frame()) break;
        if (item->id == framed_id)
            draw_item_box(canvas, *item, white, 2);
        else
            draw_item_box(canvas, *item, selected_colour, 1.5f);
        if (family_of(item->shape) == 3) draw_cell(canvas, item->x, item->y, item->z, selected_colour, 1);
    }
    if (box_selecting)
        canvas.rectangle({std::min(press_x, mouse_x), std::min(press_y, mouse_y)},
                         {std::max(press_x, mouse_x), std::max(press_y, mouse_y)}, selected_colour, 1);
}

// The ghost sits at the mouse point at work_z and is snapped only when grid_step is above 1.
void EditorApp::draw_ghost(OverlayCanvas& canvas) {
    if (tool == 0 || !mouse_in_view) return;
    auto [x, y] = window_to_world(mouse_x, mouse_y, work_z);
    if (grid_step > 1) {
        x = snap_to_grid(x);
        y = snap_to_grid(y);
    }
    if (tool == 2) {
        draw_cell(canvas, x, y, work_z, ghost_colour, 2);
        return;
    }
    if (tool == prefab_tool) {
        draw_prefab_ghost(canvas, x, y);
        return;
    }
    // Between the teleporter's two clicks, a line joins the placed departure to the ghost.
    const MapItem* departure = tool == teleporter_tool ? find_item(items, teleporter_first) : nullptr;
    GhostShape ghost;
    switch (tool) {
    case 1: ghost = {brush_shape, brush_frame}; break;
    case 3: ghost = {17, 0}; break;
    case 4: case 7: ghost = {404, 1}; break;
    case 5: ghost = {404, 0}; break;
    case 6: ghost = {591, 0}; break;
    case 8: ghost = {404, static_cast<std::uint16_t>(teleporter_first != 0 ? 1 : 0)}; break;
    case 9: ghost = {1232, 0}; break;
    // Any other tool draws no ghost.
    default: return;
    }
    const OverlayPoint at = projected(x, y, work_z);
    if (departure != nullptr)
        canvas.line(projected(departure->x, departure->y, departure->z), at, teleport_colour, 2);
    const FrameTexture frame = shape_texture(ghost.shape, ghost.frame);
    if (frame.texture != nullptr) {
        // The frame's offsets, scaled by zoom, place the image so that its anchor falls on the
        // item point.
        const OverlayPoint min{at.x - frame.x_offset * zoom, at.y - frame.y_offset * zoom};
        canvas.image(frame.texture, min, {min.x + frame.width * zoom, min.y + frame.height * zoom}, ghost_colour);
    }
    draw_world_box(canvas, x, y, work_z, ghost.shape, false, ghost_colour, 1);
}

void EditorApp::draw_prefab_ghost(OverlayCanvas& canvas, std::int32_t x, std::int32_t y) {
    // tool_value indexes prefabs; an index out of range draws nothing.
    if (tool_value >= prefabs.size()) return;
    const Prefab& prefab = prefabs[tool_value].prefab;
    // These offsets move the prefab's anchor to the mouse point at work_z.
    const std::int32_t dx = x - prefab.anchor_x, dy = y - prefab.anchor_y, dz = work_z - prefab.anchor_z;
    const std::size_t shown = std::min(prefab.items.size(), prefab_ghost_limit);
    for (std::size_t i = 0; i < shown; ++i) {
        const MapItem& item = prefab.items[i];
        draw_world_box(canvas, item.x + dx, item.y + dy, item.z + dz, item.shape, (item.flags & 0x20) != 0,
                       ghost_colour, 1);
    }
}

void EditorApp::draw_hint(OverlayCanvas& canvas) const {
    const LocalisedText* hint = nullptr;
    // The link mode hint takes precedence over the tool hints.
    if (link_target != 0)
        hint = &link_mode_hint;
    else if (tool == teleporter_tool)
        hint = teleporter_first != 0 ? &arrival_hint : &departure_hint;
    else if (tool == 7)
        hint = &start_hint;
    if (hint == nullptr) return;
    const std::string_view text = in_language(*hint);
    // Text wraps at the view width minus 32, but never narrower than 200.
    const float wrap = std::max(200.f, view_w - 32);
    const OverlayPoint size = canvas.text_size(text, wrap);
    const OverlayPoint at{view_x + 12, view_y + 12};
    // The backing rectangle pads the text by 6 sideways and 4 vertically, with corners rounded by
    // 4.
    canvas.filled_rectangle({at.x - 6, at.y - 4}, {at.x + size.x + 6, at.y + size.y + 4}, hint_back_colour, 4);
    canvas.text(at, hint_text_colour, text, wrap);
}

// The call order is the drawing order, so later overlays lie on top. The clip limits all of them
// to the view, and the push and pop stay paired.
void EditorApp::draw_view_overlays(OverlayCanvas& canvas) {
    canvas.push_clip({view_x, view_y}, {view_x + view_w, view_y + view_h});
    draw_zones_and_teleports(canvas);
    draw_links(canvas);
    draw_selection(canvas);
    draw_ghost(canvas);
    draw_hint(canvas);
    canvas.pop_clip();
}

}  // namespace halvrost::editor
