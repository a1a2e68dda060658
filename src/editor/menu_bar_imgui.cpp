// EditorApp::menu_bar: draws the menu table (editor_menus.h) as the main menu bar and runs the
// entry chosen.
#include <imgui.h>

#include "editor/editor_app.h"
#include "editor/editor_menus.h"
#include "editor/editor_widgets.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

void draw_entries(const Menu& menu) {
    for (const MenuEntry& entry : menu.entries) {
        if (entry.is_separator()) {
            ImGui::Separator();
            continue;
        }
        // An entry with no checked value draws unchecked. A disabled entry can't be chosen.
        const bool chosen = ImGui::MenuItem(label(entry.text), entry.shortcut, entry.checked.value_or(false),
                                            entry.enabled);
        // Only the English tooltip is tested for emptiness; a tooltip with only a French form is
        // not shown.
        if (!entry.tooltip.english.empty()) item_tooltip(in_language(entry.tooltip));
        if (chosen) entry.choose();
    }
}

}  // namespace

void EditorApp::menu_bar() {
    // When the bar can't begin, EndMainMenuBar is not called, as ImGui requires.
    if (!ImGui::BeginMainMenuBar()) return;
    for (const Menu& menu : editor_menus(*this)) {
        // A closed menu gets no EndMenu, since ImGui wants EndMenu only after BeginMenu returns
        // true.
        if (!ImGui::BeginMenu(label(menu.title))) continue;
        draw_entries(menu);
        ImGui::EndMenu();
    }
    ImGui::EndMainMenuBar();
}

}  // namespace halvrost::editor
