// Edit groups follow Dear ImGui's active item: dragging one slider over many values makes one
// undo snapshot, taken before the first change; a drag that ends where it began makes none.
#include <gtest/gtest.h>
#include <imgui.h>

#include <initializer_list>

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

// Presses on the slider at the first offset from its centre (in pixels, to the right), drags it
// in steps through the others and lets go at the last.
void drag_slider(EditorApp& app, std::initializer_list<float> path) {
    const ImVec2 centre = quality_slider_frame(app, ImVec2(-1, -1), false);
    const auto at = [&](float offset) { return ImVec2(centre.x + offset, centre.y); };
    quality_slider_frame(app, at(*path.begin()), false);
    for (auto from = path.begin(), to = from + 1; to != path.end(); from = to++)
        for (int step = 0; step <= 8; ++step) quality_slider_frame(app, at(*from + (*to - *from) * step / 8), true);
    quality_slider_frame(app, at(*(path.end() - 1)), false);
    quality_slider_frame(app, at(*(path.end() - 1)), false);
}

TEST(EditorEditGroup, OneSliderDragMakesOneSnapshot) {
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    test::set_up_imgui_frames(ImVec2(640, 480));
    const std::uint16_t original = app.items.front().quality;

    drag_slider(app, {0, 80});
    const std::uint16_t dragged = app.items.front().quality;
    EXPECT_NE(dragged, original);
    EXPECT_EQ(app.undo_stack.size(), 1u);
    EXPECT_FALSE(app.edit_group_open());
    drag_slider(app, {80, -40});
    const std::uint16_t dragged_back = app.items.front().quality;
    EXPECT_NE(dragged_back, dragged);
    EXPECT_EQ(app.undo_stack.size(), 2u);
    // A drag that lets go where it took the slider changes nothing, and leaves no step.
    drag_slider(app, {-40, 60, -40});
    EXPECT_EQ(app.items.front().quality, dragged_back);
    EXPECT_EQ(app.undo_stack.size(), 2u);
    app.undo();
    EXPECT_EQ(app.items.front().quality, dragged);
    app.undo();
    EXPECT_EQ(app.items.front().quality, original);
}

}  // namespace
}  // namespace halvrost::editor
