// The palettes and the level-check window drawn frame by frame and clicked: the grids through
// their list clippers after scrolling, the glob palette's double click and the "Show" button.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <string>

#include "editor/editor_app.h"
#include "editor_language.h"
#include "view_fixture.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

using test::placed;
using test::ViewFixture;
namespace vs = test::view_shape;

// Input for one frame. The default position (-1, -1) is off every window, so a frame given no
// mouse hovers nothing and has the button up.
struct Mouse {
    ImVec2 at{-1, -1};
    bool left = false;
    float wheel = 0;
};

class PaletteFrames : public ::testing::Test {
protected:
    // fixture_ is declared before app_, so the fixture is built before app_ binds to its app.
    PaletteFrames() : app_(fixture_.app()) { test::set_up_imgui_frames({1600, 900}); }

    EditorApp& app() { return app_; }

    // One frame drawing the panel inside a fixed host window, as the left panel does.
    void frame(void (EditorApp::*panel)(), Mouse mouse = {}) {
        // Input is set before NewFrame so that this frame's widgets see it.
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse.at;
        io.MouseDown[0] = mouse.left;
        io.MouseWheel = mouse.wheel;
        ImGui::NewFrame();
        // A fixed position and size keep the child grids at the same screen spot on every frame,
        // so click points computed from earlier frames stay valid.
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({340, 600});
        ImGui::Begin("host", nullptr,
                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings);
        (app_.*panel)();
        ImGui::End();
        ImGui::EndFrame();
    }
    // A click takes two frames, button down then released at the same spot, so widgets that act on
    // release see it.
    void click(void (EditorApp::*panel)(), ImVec2 at) {
        frame(panel, {at, true});
        frame(panel, {at});
    }
    // The host's child region of that name.
    static const ImGuiWindow* child(const char* name) {
        // ImGui names a child window as parent name, slash, child name, underscore and an id, so
        // this prefix finds the child whatever id was appended.
        const std::string prefix = std::string("host/") + name + '_';
        for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
            if (std::string_view(window->Name).starts_with(prefix)) return window;
        return nullptr;
    }

private:
    ViewFixture fixture_;
    EditorApp& app_;
    test::InLanguage english_{test::english};
};

TEST_F(PaletteFrames, AScrolledShapeGridMapsAClickToItsShape) {
    constexpr std::size_t count = 400;
    FlexWriter archive(count);
    for (std::uint64_t n = 0; n < count; ++n) archive.set_entry(n, Bytes{1});
    app().shapes = std::make_unique<FlexArchive>(archive.image(), "SHAPES.FLX");
    app().type_flags.resize(count);
    // Drawn twice so that the grid's child window exists and its position has settled before it is
    // read.
    frame(&EditorApp::shape_palette);
    frame(&EditorApp::shape_palette);
    const ImGuiWindow* grid = child("shapes");
    ASSERT_NE(grid, nullptr);
    const ImVec2 origin = grid->Pos;
    // 36 pixels into the first 80-pixel cell picks the first shape listed, shape 1, and switches
    // to tool 1.
    click(&EditorApp::shape_palette, {origin.x + 36, origin.y + 36});
    EXPECT_EQ(std::tuple(app().tool, app().brush_shape), std::tuple(1, 1));

    // Three wheel steps of -10 over the grid scroll it down. The plain frame after them lets the
    // scroll settle before it is read.
    for (int n = 0; n < 3; ++n) frame(&EditorApp::shape_palette, {{origin.x + 36, origin.y + 36}, false, -10});
    frame(&EditorApp::shape_palette);
    const float scroll = grid->Scroll.y;
    ASSERT_GT(scroll, 160.f);
    const auto columns = static_cast<int>(grid->WorkRect.GetWidth() / 80);
    ASSERT_GE(columns, 2);
    // First row whose top is at or below the grid's top. For a scroll of 250 this is row 4, with
    // its top 70 pixels below the origin. Its second column is list index row*columns+1, and the
    // list starts at shape 1, hence 1 + row*columns + 1.
    const int row = static_cast<int>(std::ceil(scroll / 80));
    const float top = origin.y + static_cast<float>(row) * 80 - scroll;
    click(&EditorApp::shape_palette, {origin.x + 80 + 36, top + 36});
    EXPECT_EQ(app().brush_shape, 1 + row * columns + 1);
}

TEST_F(PaletteFrames, ADoubleClickedGlobBecomesTheBrushAndOpensTheGlobEditor) {
    constexpr std::uint16_t glob = sample::editor_mod::bright_floor_glob;
    // Both eggs use the same glob, which the glob list shows only once.
    app().items = {placed(1, vs::glob_egg, 1023, 1023, 0, glob), placed(2, vs::glob_egg, 2047, 1023, 0, glob)};
    frame(&EditorApp::glob_palette);
    frame(&EditorApp::glob_palette);
    const ImGuiWindow* grid = child("globs");
    ASSERT_NE(grid, nullptr);
    const ImVec2 cell{grid->Pos.x + 48, grid->Pos.y + 48};
    // A single click only picks the glob as tool 2's value. The second click on the same cell
    // counts as a double click and opens the editor.
    click(&EditorApp::glob_palette, cell);
    EXPECT_EQ(std::tuple(app().tool, app().tool_value), std::tuple(2, glob));
    EXPECT_FALSE(app().glob_editor_open);
    click(&EditorApp::glob_palette, cell);
    EXPECT_TRUE(app().glob_editor_open);
    EXPECT_EQ(app().glob_editor_number, glob);
    // Opening the editor copies the glob's stored items into it and builds one texture for that
    // glob.
    EXPECT_EQ(app().glob_editor_items, app().mod_data.glob_items(glob));
    EXPECT_EQ(app().glob_textures.count(glob), 1u);
}

TEST_F(PaletteFrames, ShowSelectsFramesAndCentresOnAContainedItem) {
    MapItem crate = placed(1, vs::block, 0, 0);
    // Item 9 is not at the top level but inside the crate, so Show has to find it among the
    // crate's contents.
    MapItem inside = placed(9, vs::flat, 600, 400, 8);
    crate.contents.push_back(inside);
    app().items = {crate};
    // The first problem row points at item 9; the second points at no item (id 0).
    app().problems = {{problem_level::error, 9, "first"}, {problem_level::note, 0, "second"}};
    const auto draw = [this](Mouse mouse) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse.at;
        io.MouseDown[0] = mouse.left;
        ImGui::NewFrame();
        app().level_check_panel();
        ImGui::EndFrame();
    };
    // Two frames so the window has its final size before positions are taken from it.
    draw({});
    draw({});
    const ImGuiWindow* window = ImGui::FindWindowByName("Level check");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::pair(window->Size.x, window->Size.y), std::pair(620.f, 340.f));
    const ImGuiStyle& style = ImGui::GetStyle();
    // Centre of the first Show button: half its label width plus frame padding from the content's
    // left edge, and the middle of the second text line, below one line above it.
    const ImVec2 show{
        window->ContentRegionRect.Min.x + ImGui::CalcTextSize("Show").x / 2 + style.FramePadding.x,
        window->ContentRegionRect.Min.y + ImGui::GetTextLineHeightWithSpacing() + ImGui::GetTextLineHeight() / 2};
    draw({show, true});
    draw({show});
    // Show selects the problem's item, frames it and moves the view centre onto it.
    EXPECT_EQ(app().selection, std::set{9});
    EXPECT_EQ(app().framed_id, 9);
    EXPECT_EQ(std::pair(app().view_center_x, app().view_center_y), std::pair(100.0, 242.0));
}

}  // namespace
}  // namespace halvrost::editor
