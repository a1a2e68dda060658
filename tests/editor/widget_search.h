#pragma once
// Finds where a widget is drawn: the mouse moves over the window column by column, one frame at
// each point, until Dear ImGui reports one of the ids hovered.

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

namespace halvrost::editor::test {

// The seed of the ids of the widgets in the Properties panel's block of the item: the block keys
// its widgets by the item's id.
inline ImGuiID item_block_seed(const ImGuiWindow& panel, std::int32_t item) {
    return ImHashData(&item, sizeof item, panel.IDStack.front());
}

// `frame_at` runs one frame with the mouse at the point given.
inline std::optional<ImVec2> find_widget(const ImGuiWindow& in, std::initializer_list<ImGuiID> ids,
                                         const std::function<void(ImVec2)>& frame_at) {
    const ImRect box = in.InnerRect;
    for (float x = box.Min.x + 8; x < box.Max.x; x += 40) {
        for (float y = box.Min.y + 2; y < box.Max.y; y += 4) {
            frame_at({x, y});
            if (std::find(ids.begin(), ids.end(), ImGui::GetCurrentContext()->HoveredId) != ids.end())
                return ImVec2{x, y};
        }
    }
    return std::nullopt;
}

}  // namespace halvrost::editor::test
