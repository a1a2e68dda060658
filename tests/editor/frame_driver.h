#pragma once
// Whole frames of the editor's window without a display, the mouse as given; clicks on the main
// menu bar's titles and on the entries of the open menu, placed as Dear ImGui lays them out.

#include <imgui.h>
#include <imgui_internal.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "editor/editor_app.h"
#include "editor/editor_menus.h"

namespace halvrost::editor::test {

struct FrameInput {
    ImVec2 mouse{-1, -1};
    bool left = false;
    bool right = false;
    float seconds = 1.f / 60;
};

inline void run_frame(EditorApp& app, const FrameInput& input = {}) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = input.seconds;
    io.MousePos = input.mouse;
    io.MouseDown[0] = input.left;
    io.MouseDown[1] = input.right;
    ImGui::NewFrame();
    app.frame();
    ImGui::EndFrame();
}

// A press, its release and one more frame, so that popups and menus settle.
inline void click_at(EditorApp& app, ImVec2 at, bool right = false) {
    run_frame(app, {.mouse = at, .left = !right, .right = right});
    run_frame(app, {.mouse = at});
    run_frame(app, {.mouse = at});
}

// The centre of the title of menu `index` in the main menu bar: the first title one item spacing
// in, each title its text wide and twice the item spacing apart from the next.
inline ImVec2 menu_title(const std::vector<Menu>& menus, std::size_t index) {
    const ImGuiWindow& bar = *ImGui::FindWindowByName("##MainMenuBar");
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float x = bar.Pos.x + spacing;
    for (std::size_t n = 0; n < index; ++n) x += ImGui::CalcTextSize(in_language(menus[n].title).data()).x + 2 * spacing;
    const float width = ImGui::CalcTextSize(in_language(menus[index].title).data()).x;
    return {x + width / 2, bar.Pos.y + bar.Size.y / 2};
}

// The centre of entry `index` of the open menu: a line of text per entry, the item spacing after
// each, a separator adding the spacing alone.
inline ImVec2 menu_row(const Menu& menu, std::size_t index) {
    const ImGuiWindow& popup = *ImGui::FindWindowByName("##Menu_00");
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    float y = popup.ContentRegionRect.Min.y;
    for (std::size_t n = 0; n < index; ++n)
        y += menu.entries[n].is_separator() ? spacing : ImGui::GetTextLineHeight() + spacing;
    return {popup.ContentRegionRect.Min.x + 10, y + ImGui::GetTextLineHeight() / 2};
}

// The menu with that title in the interface language, and its entry with that text.
inline std::size_t menu_index(const std::vector<Menu>& menus, std::string_view title) {
    std::size_t n = 0;
    while (n < menus.size() && in_language(menus[n].title) != title) ++n;
    return n;
}
inline std::size_t entry_index(const Menu& menu, std::string_view text) {
    std::size_t n = 0;
    while (n < menu.entries.size() && in_language(menu.entries[n].text) != text) ++n;
    return n;
}

// Opens the menu by its title and chooses the entry with a click, as a user does.
inline void choose_from_menu(EditorApp& app, std::string_view title, std::string_view text) {
    const std::vector<Menu> menus = editor_menus(app);
    const std::size_t menu = menu_index(menus, title);
    click_at(app, menu_title(menus, menu));
    click_at(app, menu_row(menus[menu], entry_index(menus[menu], text)));
}

}  // namespace halvrost::editor::test
