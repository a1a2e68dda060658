#pragma once
// The main menu bar as a table: the File, Edit, Map and View menus with their entries in order,
// each entry's text in both languages, its shortcut, whether it is enabled or checked now, and what
// choosing it does. Built afresh each frame from the EditorApp; menu_bar_imgui.cpp draws it.

#include <functional>
#include <optional>
#include <vector>

#include "editor/localised_text.h"

namespace halvrost::editor {

class EditorApp;

struct MenuEntry {
    LocalisedText text{};            // both forms empty: a separator
    const char* shortcut = nullptr;  // the same in both languages
    bool enabled = true;             // greyed out, and not chosen, when false
    std::optional<bool> checked{};   // the View menu's switches and the other toggles: on or off
    LocalisedText tooltip{};         // shown while the entry is hovered, when not empty
    std::function<void()> choose{};  // a toggle flips its own switch

    bool is_separator() const { return text.english.empty() && text.french.empty(); }
};

struct Menu {
    LocalisedText title;
    std::vector<MenuEntry> entries;
};

// The four menus for the editor's state now; the entries' actions act on `app`.
std::vector<Menu> editor_menus(EditorApp& app);

}  // namespace halvrost::editor
