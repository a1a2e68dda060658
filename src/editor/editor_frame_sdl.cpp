// EditorApp::frame and its keyboard shortcuts. Keys are SDL scan codes, as the SDL platform back end
// fills Dear ImGui's key table.
#include <SDL.h>
#include <imgui.h>

#include <algorithm>

#include "editor/editor_app.h"
#include "editor/editor_layout.h"

namespace halvrost::editor {

namespace {

bool pressed(SDL_Scancode key) { return ImGui::IsKeyPressed(key, false); }
bool ctrl_down() { return ImGui::GetIO().KeyCtrl; }

}  // namespace

void EditorApp::shortcuts() {
    if (ctrl_down() && pressed(SDL_SCANCODE_S)) save();
    if (pressed(SDL_SCANCODE_F5)) test_in_game();
    // Inside a text field Ctrl+Z and Ctrl+Y edit the text, not the map.
    if (ImGui::GetIO().WantTextInput) return;
    if (ctrl_down() && pressed(SDL_SCANCODE_Z)) ImGui::GetIO().KeyShift ? redo() : undo();
    if (ctrl_down() && pressed(SDL_SCANCODE_Y)) redo();
    if (ctrl_down() && pressed(SDL_SCANCODE_D)) duplicate_selection();
    if (ctrl_down() && pressed(SDL_SCANCODE_C)) copy_selection(false);
    if (ctrl_down() && pressed(SDL_SCANCODE_X)) copy_selection(true);
    if (ctrl_down() && pressed(SDL_SCANCODE_V)) paste_at_mouse();
}

void EditorApp::frame() {
    close_idle_edit_group();
    shortcuts();
    menu_bar();
    const ImGuiViewport& viewport = *ImGui::GetMainViewport();
    view_x = viewport.WorkPos.x + left_panel_width;
    view_y = viewport.WorkPos.y;
    view_w = std::max(smallest_view, viewport.WorkSize.x - left_panel_width - right_panel_width);
    view_h = std::max(smallest_view, viewport.WorkSize.y - status_bar_height);
    left_panel();
    properties_panel();
    status_bar();
    if (glob_editor_open) glob_editor();
    if (check_level) level_check_panel();
    if (examples_open) examples_window();
    dialogs();
    // Link mode lives only without a tool, a half-placed teleporter pair only under its tool.
    if (tool != 0) link_target = 0;
    if (tool != teleporter_tool) teleporter_first = 0;
    view_interaction();
    hover_tooltip();
    update_view_picture();
    draw_view();
}

}  // namespace halvrost::editor
