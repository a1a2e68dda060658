// The Prefabs tab driven by clicks, frame by frame: choosing a prefab as the tool, its tooltip and
// deleting it from its context menu.
#include <imgui.h>
#include <imgui_internal.h>
#include <gtest/gtest.h>

#include <string_view>

#include "editor/editor_app.h"
#include "editor_language.h"
#include "support/temp_dir.h"
#include "view_fixture.h"

namespace halvrost::editor {
namespace {

using test::placed;
namespace vs = test::view_shape;

class PrefabsPanel : public ::testing::Test {
protected:
    // Saves alpha with item 1 and beta with both items, so the list has two rows, alpha first; the
    // two frames let the list window get its place and size before any click.
    PrefabsPanel() {
        test::set_up_imgui_frames({1600, 900});
        app().prefabs_folder = folder_.path();
        app().items = {placed(1, vs::block, 1000, 600), placed(2, vs::block, 1100, 600)};
        app().selection = {1};
        app().save_prefab("alpha");
        app().selection = {1, 2};
        app().save_prefab("beta");
        frame();
        frame();
    }
    EditorApp& app() { return fixture_.app(); }

    // One frame of the panel alone in a window of its own.
    void frame(ImVec2 mouse = {-1, -1}, bool left = false, bool right = false) {
        // The button states set here hold for the whole frame; a press in one frame and a release
        // in the next make a click.
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = left;
        io.MouseDown[1] = right;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({400, 600});
        ImGui::Begin("host");
        app().prefabs_panel();
        ImGui::End();
        ImGui::EndFrame();
    }
    void click(ImVec2 at, bool right = false) {
        // Press, release, then one more frame so whatever the click opened or changed has been
        // drawn.
        frame(at, !right, right);
        frame(at);
        frame(at);
    }
    static const ImGuiWindow* active_window(std::string_view prefix) {
        // Dear ImGui names a child window after its parent's path, so a prefix such as
        // host/prefabs finds the list inside host.
        for (const ImGuiWindow* window : GImGui->Windows)
            if (window->Active && std::string_view(window->Name).starts_with(prefix)) return window;
        return nullptr;
    }
    // The centre of the first line of a window's contents, `n` lines down.
    static ImVec2 line_of(const ImGuiWindow& window, int n) {
        // One row's pitch is a text line plus the vertical item spacing; the point returned is 10
        // pixels in and half a line down, inside row n.
        const float line = ImGui::GetTextLineHeight() + ImGui::GetStyle().ItemSpacing.y;
        return {window.ContentRegionRect.Min.x + 10,
                window.ContentRegionRect.Min.y + n * line + ImGui::GetTextLineHeight() / 2};
    }

    testing::TempDir folder_;
    test::ViewFixture fixture_;
    test::InLanguage english_{test::english};
};

TEST_F(PrefabsPanel, ARowChoosesThePrefabToolAndItsMenuDeletesTheFile) {
    const ImGuiWindow* list = active_window("host/prefabs");
    ASSERT_NE(list, nullptr);
    // Row 1 is beta; the tool value taken is its index in the list.
    click(line_of(*list, 1));
    EXPECT_EQ(app().tool, prefab_tool);
    EXPECT_EQ(app().tool_value, 1);
    // Hovering row 0 over two frames opens its tooltip.
    frame(line_of(*list, 0));
    frame(line_of(*list, 0));
    EXPECT_NE(active_window("##Tooltip"), nullptr) << "what the prefab holds";

    // A right click on alpha opens its context menu, whose first line deletes the file.
    click(line_of(*list, 0), true);
    const ImGuiWindow* menu = active_window("##Popup");
    ASSERT_NE(menu, nullptr);
    click(line_of(*menu, 0));
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "alpha.prefab"));
    EXPECT_EQ(app().tool, 0) << "indexes change, so the tool ends";
    ASSERT_EQ(app().prefabs.size(), 1u);
    EXPECT_EQ(app().prefabs[0].name, "beta");
}

}  // namespace
}  // namespace halvrost::editor
