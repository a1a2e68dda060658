// What the mouse and keyboard do in the map view, read from Dear ImGui's input state once a frame:
// zoom, pan, picking and selection, dragging, box selection, keys and hover. Keys are SDL scan
// codes, as the SDL platform back end fills io.KeysDown.
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "editor/editor_app.h"
#include "editor/editor_layout.h"
#include "editor/localised_text.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr float click_slack = 3;      // a press that moves no further is a click
constexpr float box_minimum = 4;      // a smaller box selection is a click on empty ground
// Dragged items are clamped to 0..last_coordinate in x and y.
constexpr std::int32_t last_coordinate = 65535;
// Height step for Page Up and Page Down, used both when nudging a selection and when changing
// work_z.
constexpr std::int32_t page_step = 8;
// This is divided by zoom, so key panning moves the view 16 screen units per frame at any zoom.
constexpr float key_pan = 16;         // screen units a frame at zoom 1

constexpr LocalisedText link_mode_finished{"Mode liaison terminé.", "Link mode finished."};
constexpr LocalisedText lone_departure{
    "Le départ reste sans arrivée : la vérification du niveau le signale.",
    "The departure stays without an arrival: the level check reports it."};

// Link mode lasts while link_target holds an item id; setting it to 0 ends the mode.
bool link_mode(const EditorApp& app) { return app.link_target != 0; }

// Items of these families are passed over when picking a link partner in link mode.
bool egg_like(std::uint8_t family) { return family == 3 || family == 4 || family == 7 || family == 8; }

// The view rectangle includes its left and top edges and excludes its right and bottom edges. The
// mouse also counts as outside while Dear ImGui wants it for a window.
bool is_mouse_in_view(const EditorApp& app) {
    const ImGuiIO& io = ImGui::GetIO();
    const ImVec2 m = io.MousePos;
    return !io.WantCaptureMouse && m.x >= app.view_x && m.x < app.view_x + app.view_w && m.y >= app.view_y &&
           m.y < app.view_y + app.view_h;
}

// i becomes the first of zoom_steps[0..3] at or above the current zoom, or 4 when the zoom is
// larger than all of them. The wheel then moves one step within 0..4. For example, a zoom between
// steps 1 and 2 gives i = 2, so the wheel moves to step 3 (up) or step 1 (down).
void wheel_zoom(EditorApp& app) {
    const ImGuiIO& io = ImGui::GetIO();
    std::size_t i = 4;
    for (std::size_t n = 0; n < 4; ++n)
        if (zoom_steps[n] >= app.zoom) {
            i = n;
            break;
        }
    const std::size_t next = io.MouseWheel > 0 ? std::min<std::size_t>(i + 1, 4) : (i == 0 ? 0 : i - 1);
    const float old_zoom = app.zoom, new_zoom = zoom_steps[next];
    // dx and dy are the mouse's screen offset from the view centre. Moving the centre by dx/old -
    // dx/new keeps the world point under the mouse fixed. For example, dx = 100 going from zoom 1
    // to zoom 2 moves the centre 50 world units towards the mouse.
    const double dx = (io.MousePos.x - app.view_x) - app.view_w * 0.5;
    const double dy = (io.MousePos.y - app.view_y) - app.view_h * 0.5;
    app.view_center_x += dx / old_zoom - dx / new_zoom;
    app.view_center_y += dy / old_zoom - dy / new_zoom;
    app.zoom = new_zoom;
    app.picture_outdated = true;
}

void pan(EditorApp& app) {
    const ImGuiIO& io = ImGui::GetIO();
    // While the middle or right button is held, the view follows the mouse. MouseDelta is in
    // screen units, so it is divided by zoom to get world units.
    if (io.MouseDown[ImGuiMouseButton_Middle] || io.MouseDown[ImGuiMouseButton_Right]) {
        if (io.MouseDelta.x != 0 || io.MouseDelta.y != 0) {
            app.view_center_x -= io.MouseDelta.x / app.zoom;
            app.view_center_y -= io.MouseDelta.y / app.zoom;
            app.picture_outdated = true;
        }
        return;
    }
    // On the release frame, a right press that moved less than click_slack on both axes counts as
    // a click, which ends the tool and link mode. A longer right drag only pans.
    if (ImGui::IsMouseReleased(ImGuiMouseButton_Right) && std::abs(io.MousePos.x - app.press_x) < click_slack &&
        std::abs(io.MousePos.y - app.press_y) < click_slack) {
        app.end_tool();
        app.link_target = 0;
    }
    app.panning = false;
}

// Clicking empty ground starts a box selection and, without Ctrl or Shift, clears the selection.
void select_click(EditorApp& app) {
    const ImGuiIO& io = ImGui::GetIO();
    const std::vector<std::int32_t> ids = app.pick_items_at(io.MousePos.x, io.MousePos.y);
    if (ids.empty()) {
        app.last_pick.clear();
        if (!io.KeyCtrl && !io.KeyShift) {
            app.selection.clear();
            app.framed_id = 0;
        }
        app.box_selecting = true;
        return;
    }
    std::size_t k = 0;
    // Alt on the same stack of items as the last pick steps to the next item, wrapping around;
    // otherwise the first item is taken. For example, with 3 ids and pick_cycle 2, the next pick
    // is 0.
    if (io.KeyAlt && ids == app.last_pick) k = (app.pick_cycle + 1) % ids.size();
    app.pick_cycle = k;
    app.last_pick = ids;
    const std::int32_t chosen = ids[k];
    // Ctrl toggles the item. Removing it leaves framed_id as it was; adding it frames the item.
    if (io.KeyCtrl) {
        if (!app.selection.erase(chosen)) {
            app.selection.insert(chosen);
            app.framed_id = chosen;
        }
    } else {
        if (io.KeyShift)
            app.selection.insert(chosen);
        else if (!app.selection.contains(chosen))
            app.selection = {chosen};
        app.framed_id = chosen;
    }
    // A Ctrl click that removed the item starts no drag.
    if (!app.selection.contains(chosen)) return;
    app.dragging = true;
    app.drag_moved = false;
    const MapItem* framed = find_item(app.items, app.framed_id);
    // The origin is projected at the framed item's height, the same height drag() uses, so the
    // move follows the mouse at that level.
    std::tie(app.drag_origin_x, app.drag_origin_y) =
        app.window_to_world(io.MousePos.x, io.MousePos.y, framed != nullptr ? framed->z : app.work_z);
    // Offsets are applied to these start positions rather than to the current ones, so snapping
    // and clamping do not accumulate over frames.
    app.drag_start.clear();
    for (const MapItem& item : app.items)
        if (app.selection.contains(item.id)) app.drag_start[item.id] = {item.x, item.y, item.z};
}

void left_click(EditorApp& app) {
    const ImGuiIO& io = ImGui::GetIO();
    app.press_x = io.MousePos.x;
    app.press_y = io.MousePos.y;
    // In link mode, the first picked item outside the egg-like families is linked. A click on eggs
    // only, or on empty ground, does nothing.
    if (link_mode(app)) {
        for (std::int32_t id : app.pick_items_at(io.MousePos.x, io.MousePos.y)) {
            const MapItem* item = find_item(app.items, id);
            if (item == nullptr || egg_like(app.family_of(item->shape))) continue;
            app.link_click(id);
            return;
        }
    } else if (app.tool != 0) {
        const auto [x, y] = app.window_to_world(io.MousePos.x, io.MousePos.y, app.work_z);
        app.place_with_tool(app.snap_to_grid(x), app.snap_to_grid(y));
    } else {
        select_click(app);
    }
}

// Releasing the left button ends the drag; the world is rebuilt only if something moved.
void drag(EditorApp& app) {
    const ImGuiIO& io = ImGui::GetIO();
    if (!io.MouseDown[ImGuiMouseButton_Left]) {
        app.dragging = false;
        if (app.drag_moved) app.world_outdated = true;
        return;
    }
    // Undo is pushed once, when the press first passes click_slack. A plain click pushes nothing,
    // and a single undo restores the whole drag.
    if (!app.drag_moved &&
        (std::abs(io.MousePos.x - app.press_x) > click_slack || std::abs(io.MousePos.y - app.press_y) > click_slack)) {
        app.drag_moved = true;
        app.push_undo();
    }
    const auto framed_start = app.drag_start.find(app.framed_id);
    // The framed item must be among the dragged items; otherwise nothing moves.
    if (!app.drag_moved || framed_start == app.drag_start.end()) return;
    const auto [x0, y0, z0] = framed_start->second;
    const auto [wx, wy] = app.window_to_world(io.MousePos.x, io.MousePos.y, z0);
    // Without Alt, only the framed item's new position is snapped. The others move by the same
    // delta, which keeps the group's layout.
    std::int32_t dx = wx - app.drag_origin_x, dy = wy - app.drag_origin_y;
    if (!io.KeyAlt) {
        dx = app.snap_to_grid(x0 + dx) - x0;
        dy = app.snap_to_grid(y0 + dy) - y0;
    }
    std::vector<std::int32_t> ids;
    ids.reserve(app.drag_start.size());
    for (const auto& dragged : app.drag_start) ids.push_back(dragged.first);
    for (MapItem* item : find_items(app.items, ids)) {
        const std::int32_t id = item->id;
        const auto& start = app.drag_start.at(id);
        // Each coordinate is clamped on its own, so a group pushed against the border can be
        // squeezed together.
        const std::int32_t x = std::clamp(start[0] + dx, 0, last_coordinate);
        const std::int32_t y = std::clamp(start[1] + dy, 0, last_coordinate);
        if (x == item->x && y == item->y) continue;
        item->x = x;
        item->y = y;
        // Family 3 items require a world rebuild. Other items are moved in place in view_world
        // through their world id, using the low byte of z.
        if (app.family_of(item->shape) == 3) {
            app.world_outdated = true;
        } else if (const auto world_id = app.world_id_of.find(id);
                   world_id != app.world_id_of.end() && app.view_world) {
            app.view_world->move_item(world_id->second, x, y, item->z & 0xFF);
            app.picture_outdated = true;
        }
    }
    app.map_changed = true;
}

// The box is in screen units from the press to the release. A side of box_minimum or less adds
// nothing, because the click already handled the selection.
void end_box_selection(EditorApp& app) {
    const ImVec2 m = ImGui::GetIO().MousePos;
    app.box_selecting = false;
    const float left = std::min(app.press_x, m.x), right = std::max(app.press_x, m.x);
    const float top = std::min(app.press_y, m.y), bottom = std::max(app.press_y, m.y);
    if (right - left <= box_minimum || bottom - top <= box_minimum) return;
    for (const MapItem& item : app.items) {
        // Items with shape 0 and items above max_z are skipped. Hits are added to the selection,
        // and the first hit is framed when nothing is framed yet.
        if (item.shape == 0 || item.z > app.max_z) continue;
        const auto [x, y] = app.world_to_window(item.x, item.y, item.z);
        if (x < left || x > right || y < top || y > bottom) continue;
        app.selection.insert(item.id);
        if (app.framed_id == 0) app.framed_id = item.id;
    }
}

// Each press of Escape unwinds one layer: link mode first, then the tool, then the selection.
void escape(EditorApp& app) {
    if (link_mode(app)) {
        app.link_target = 0;
        app.set_status(std::string(in_language(link_mode_finished)));
    } else if (app.tool != 0) {
        // Leaving the teleporter tool after placing only the departure reports that the pair is
        // incomplete.
        if (app.tool == teleporter_tool && app.teleporter_first != 0 &&
            find_item(app.items, app.teleporter_first) != nullptr)
            app.set_status(std::string(in_language(lone_departure)));
        app.end_tool();
    } else {
        app.selection.clear();
        app.framed_id = 0;
    }
}

void keys(EditorApp& app) {
    // The nudge step is the grid step, or at least 1 when the grid is off.
    const std::int32_t step = std::max(1, app.grid_step);
    // Key repeat is allowed, so a held key keeps nudging.
    const auto pressed = [](SDL_Scancode key) { return ImGui::IsKeyPressed(key, true); };
    if (!app.selection.empty()) {
        if (pressed(SDL_SCANCODE_LEFT)) app.nudge_selection(-step, 0, 0);
        if (pressed(SDL_SCANCODE_RIGHT)) app.nudge_selection(step, 0, 0);
        if (pressed(SDL_SCANCODE_UP)) app.nudge_selection(0, -step, 0);
        if (pressed(SDL_SCANCODE_DOWN)) app.nudge_selection(0, step, 0);
        if (pressed(SDL_SCANCODE_PAGEUP)) app.nudge_selection(0, 0, page_step);
        if (pressed(SDL_SCANCODE_PAGEDOWN)) app.nudge_selection(0, 0, -page_step);
        if (pressed(SDL_SCANCODE_DELETE)) app.delete_selection();
    } else {
        // With nothing selected, the arrows pan every frame they are held. Page Up and Page Down
        // change work_z, clamped to 0..255.
        const double pan_step = key_pan / app.zoom;
        struct Move {
            SDL_Scancode key;
            double mx, my;
        };
        for (const auto& [key, mx, my] : {Move{SDL_SCANCODE_LEFT, -pan_step, 0}, Move{SDL_SCANCODE_RIGHT, pan_step, 0},
                                          Move{SDL_SCANCODE_UP, 0, -pan_step}, Move{SDL_SCANCODE_DOWN, 0, pan_step}})
            if (ImGui::IsKeyDown(key)) {
                app.view_center_x += mx;
                app.view_center_y += my;
                app.picture_outdated = true;
            }
        if (pressed(SDL_SCANCODE_PAGEUP)) app.work_z = std::min(255, app.work_z + page_step);
        if (pressed(SDL_SCANCODE_PAGEDOWN)) app.work_z = std::max(0, app.work_z - page_step);
    }
    // Escape does not repeat, so holding it unwinds only one layer.
    if (ImGui::IsKeyPressed(SDL_SCANCODE_ESCAPE, false)) escape(app);
    if (pressed(SDL_SCANCODE_F) || pressed(SDL_SCANCODE_HOME))
        if (const MapItem* framed = find_item(app.items, app.framed_id)) app.centre_on(framed->x, framed->y, framed->z);
    if (ImGui::IsKeyPressed(SDL_SCANCODE_L, false) && !ImGui::GetIO().KeyCtrl && app.framed_id != 0)
        app.start_link_mode(app.framed_id);
}

// The hovered item is the first pick, and only while no drag, pan, box or tool is active.
// hover_time restarts on every change, including to 0, and tooltip_due measures from it.
void hover(EditorApp& app, bool in_view) {
    std::int32_t h = 0;
    if (in_view && !app.dragging && !app.panning && !app.box_selecting && app.tool == 0) {
        const ImVec2 m = ImGui::GetIO().MousePos;
        const std::vector<std::int32_t> ids = app.pick_items_at(m.x, m.y);
        if (!ids.empty()) h = ids.front();
    }
    if (h != app.hovered_id) {
        app.hovered_id = h;
        app.hover_time = ImGui::GetTime();
    }
}

}  // namespace

// The order of these steps matters. Zoom comes first. A right or middle press in the view sets
// panning, which blocks a left click in the same frame. A drag started by this frame's click is
// handled here at once.
void EditorApp::view_interaction() {
    const ImGuiIO& io = ImGui::GetIO();
    const bool in_view = is_mouse_in_view(*this);
    mouse_x = io.MousePos.x;
    mouse_y = io.MousePos.y;
    mouse_in_view = in_view;
    if (in_view && io.MouseWheel != 0) wheel_zoom(*this);
    // A pan moves from the frame after its press on.
    if (panning) pan(*this);
    if (in_view && (ImGui::IsMouseClicked(ImGuiMouseButton_Middle) || ImGui::IsMouseClicked(ImGuiMouseButton_Right))) {
        panning = true;
        press_x = io.MousePos.x;
        press_y = io.MousePos.y;
    }
    if (in_view && !panning && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) left_click(*this);
    if (dragging) drag(*this);
    if (box_selecting && !io.MouseDown[ImGuiMouseButton_Left]) end_box_selection(*this);
    // Keys are skipped while a widget has keyboard focus, so typing in a field does not nudge or
    // delete items.
    if (!io.WantCaptureKeyboard) keys(*this);
    hover(*this, in_view);
}

}  // namespace halvrost::editor
