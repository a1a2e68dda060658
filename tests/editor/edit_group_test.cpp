// Edit groups follow Dear ImGui's active item: dragging one slider over many values makes one
// undo snapshot, taken before the first change.
#include <gtest/gtest.h>
#include <imgui.h>

#include "editor_harness.h"

namespace halvrost::editor {
namespace {

// One frame of the properties panel as far as this test needs: a slider on the first item's
// quality, reporting each change as the panels do.
ImVec2 quality_slider_frame(EditorApp& app, ImVec2 mouse, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60;
    io.MousePos = mouse;
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    app.close_idle_edit_group();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(400, 200));
    ImGui::Begin("properties");
    MapItem& item = app.items.front();
    int quality = item.quality;
    const MapItem previous = item;
    if (ImGui::SliderInt("quality", &quality, 0, 255)) {
        item.quality = static_cast<std::uint16_t>(quality);
        app.record_change(previous);
    }
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImGui::End();
    ImGui::EndFrame();
    return ImVec2((min.x + max.x) / 2, (min.y + max.y) / 2);
}

// Presses on the slider, drags it right in steps and lets go.
void drag_slider(EditorApp& app) {
    const ImVec2 centre = quality_slider_frame(app, ImVec2(-1, -1), false);
    quality_slider_frame(app, centre, false);
    for (int step = 0; step < 8; ++step) quality_slider_frame(app, ImVec2(centre.x + 10.0f * step, centre.y), true);
    quality_slider_frame(app, ImVec2(centre.x + 80, centre.y), false);
    quality_slider_frame(app, ImVec2(centre.x + 80, centre.y), false);
}

TEST(EditorEditGroup, OneSliderDragMakesOneSnapshot) {
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    test::set_up_imgui_frames(ImVec2(640, 480));
    const std::uint16_t original = app.items.front().quality;

    drag_slider(app);
    const std::uint16_t dragged = app.items.front().quality;
    EXPECT_NE(dragged, original);
    EXPECT_EQ(app.undo_stack.size(), 1u);
    EXPECT_FALSE(app.edit_group_open);
    drag_slider(app);
    EXPECT_EQ(app.undo_stack.size(), 2u);
    app.undo();
    EXPECT_EQ(app.items.front().quality, dragged);
    app.undo();
    EXPECT_EQ(app.items.front().quality, original);
}

}  // namespace
}  // namespace halvrost::editor
