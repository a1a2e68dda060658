// The map view's mouse and keyboard handling, driven frame by frame through Dear ImGui's input
// state as the SDL platform back end would fill it.
#include <SDL.h>
#include <imgui.h>
#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_app.h"
#include "editor_language.h"
#include "view_fixture.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

using test::placed;
using test::ViewFixture;
namespace vs = test::view_shape;

// One frame's input state. The mouse starts at (-1, -1), outside the window, and no button or
// modifier is held. Keys are SDL scancodes, used directly as indexes into Dear ImGui's KeysDown
// array.
struct Input {
    ImVec2 mouse{-1, -1};
    bool left = false, right = false;
    float wheel = 0;
    bool ctrl = false, shift = false, alt = false;
    std::vector<SDL_Scancode> keys{};
};

// Three blocks are stacked on one spot at heights 0, 16 and 8, so the topmost, id 11, is not the
// first listed. A fourth block, id 20, stands apart at (1400, 800).
class ViewInteraction : public ::testing::Test {
protected:
    ViewInteraction() {
        // The display size matches the fixture's 1000 x 600 view.
        test::set_up_imgui_frames({1000, 600});
        app().items = {placed(10, vs::block, 1000, 600, 0), placed(11, vs::block, 1000, 600, 16),
                       placed(12, vs::block, 1000, 600, 8), placed(20, vs::block, 1400, 800)};
        // Builds the view picture from the items before any frame runs, so the first frame's hit
        // tests see the blocks.
        app().update_view_picture();
    }

    EditorApp& app() { return fixture_.app(); }

    // One frame: the input, the view's handling, then the picture as the frame draws it.
    void frame(const Input& input) {
        // The input is written before NewFrame so that Dear ImGui takes it into this frame's
        // state.
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = input.mouse;
        io.MouseDown[0] = input.left;
        io.MouseDown[1] = input.right;
        io.MouseWheel = input.wheel;
        io.KeyCtrl = input.ctrl;
        io.KeyShift = input.shift;
        io.KeyAlt = input.alt;
        // Every key is released first, so a key given in an earlier frame is not still held in
        // this one.
        std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
        for (SDL_Scancode key : input.keys) io.KeysDown[key] = true;
        // The view handles the input between NewFrame and EndFrame, then the picture is redrawn,
        // as in a real editor frame.
        ImGui::NewFrame();
        app().view_interaction();
        app().update_view_picture();
        ImGui::EndFrame();
    }
    // Press and release at one point.
    void click(Input input) {
        // A click takes two frames: one with the button down and one with it up at the same point,
        // where the release completes the click.
        input.left = true;
        frame(input);
        input.left = false;
        frame(input);
    }
    // A key press is one frame with the key down, then an empty frame that releases it. Without
    // the second frame, a following key() call would see the key held rather than pressed again.
    void key(SDL_Scancode key) {
        frame({.keys = {key}});
        frame({});
    }
    // The window point of a world point, a few pixels above its screen point (inside the blocks).
    ImVec2 at(std::int32_t x, std::int32_t y, std::int32_t z = 0, float up = 17) {
        // The fixture blocks are 20 pixels tall with their hot spot on row 19. At zoom 1, going 17
        // pixels up from the foot lands on row 2, inside the block.
        const auto [wx, wy] = app().world_to_window(x, y, z);
        return {static_cast<float>(wx), static_cast<float>(wy) - up};
    }

private:
    ViewFixture fixture_;
};

TEST_F(ViewInteraction, AltClicksWalkDownAStackAndWrap) {
    // A plain click on the stack frames the topmost block, 11 at z 16. Each Alt-click then steps
    // down one: 12 at z 8, then 10 at z 0, then wraps back to 11. The selection stays {11}
    // throughout.
    const ImVec2 stack = at(1000, 600);
    click({.mouse = stack});
    EXPECT_EQ(app().framed_id, 11);
    std::vector<std::int32_t> framed;
    for (int n = 0; n < 3; ++n) {
        click({.mouse = stack, .alt = true});
        framed.push_back(app().framed_id);
    }
    EXPECT_EQ(framed, (std::vector<std::int32_t>{12, 10, 11}));
    EXPECT_EQ(app().selection, std::set<std::int32_t>{11});
    // Elsewhere an Alt-click starts over at the topmost item.
    click({.mouse = at(1400, 800), .alt = true});
    EXPECT_EQ(app().framed_id, 20);
}

// Shift adds 20 to the selection and frames it. The plain click on the already-selected 11 frames
// 11 without dropping 20. The two Ctrl-clicks each remove one item, and 11 stays framed.
TEST_F(ViewInteraction, CtrlShiftAndPlainClicks) {
    click({.mouse = at(1000, 600)});
    click({.mouse = at(1400, 800), .shift = true});
    EXPECT_EQ(app().selection, (std::set<std::int32_t>{11, 20}));
    EXPECT_EQ(app().framed_id, 20);
    // A plain click on a selected item keeps the selection; Ctrl takes one out, framed unchanged.
    click({.mouse = at(1000, 600)});
    EXPECT_EQ(app().selection.size(), 2u);
    click({.mouse = at(1000, 600), .ctrl = true});
    click({.mouse = at(1400, 800), .ctrl = true});
    EXPECT_TRUE(app().selection.empty());
    EXPECT_EQ(app().framed_id, 11);
    // Empty ground clears the selection.
    click({.mouse = at(1000, 600)});
    click({.mouse = {5, 5}});
    EXPECT_TRUE(app().selection.empty());
    EXPECT_EQ(app().framed_id, 0);
}

TEST_F(ViewInteraction, WheelZoomStepsAboutTheMouse) {
    struct Case {
        float zoom, wheel, result;
    };
    // Each case is a start zoom, a wheel step and the expected zoom. Zoom 4 with a step up and
    // zoom 0.5 with a step down stay where they are, so these cases test the top and bottom
    // limits. From 1 a step up gives 2, and from 1.5 it gives 3.
    for (const Case c : {Case{1.5f, 1, 3}, Case{1.5f, -1, 1}, Case{4, 1, 4}, Case{0.5f, -1, 0.5f}, Case{1, 1, 2}}) {
        app().zoom = c.zoom;
        app().picture_outdated = true;
        // A frame without wheel input first brings the outdated picture up to date at the case's
        // zoom. Only then is the world point under the mouse taken as the reference.
        frame({.mouse = {700, 200}});
        const auto before = app().window_to_world(700, 200, 0);
        frame({.mouse = {700, 200}, .wheel = c.wheel});
        EXPECT_EQ(app().zoom, c.result) << c.zoom << " " << c.wheel;
        const auto after = app().window_to_world(700, 200, 0);
        // Zooming about the mouse keeps the world point under (700, 200) within 4 world units of
        // where it was.
        EXPECT_NEAR(after.first, before.first, 4) << c.zoom;
        EXPECT_NEAR(after.second, before.second, 4) << c.zoom;
    }
}

TEST_F(ViewInteraction, DragSnapsTheFramedItemWithOneSnapshot) {
    const ImVec2 start = at(1400, 800);
    // Under 3 pixels: no snapshot, nothing moves.
    frame({.mouse = start, .left = true});
    // A 2-pixel move in each direction stays under the 3-pixel threshold. The press and release
    // leave no undo snapshot and the item does not move.
    frame({.mouse = {start.x + 2, start.y - 2}, .left = true});
    frame({.mouse = {start.x + 2, start.y - 2}});
    EXPECT_TRUE(app().undo_stack.empty());
    EXPECT_EQ(std::pair(app().items[3].x, app().items[3].y), std::pair(1400, 800));

    frame({.mouse = start, .left = true});
    for (float step = 10; step <= 40; step += 10) {
        // Each moving frame changes the item in place in the view world, so world_outdated stays
        // false and the world is not rebuilt.
        frame({.mouse = {start.x + step, start.y}, .left = true});
        EXPECT_FALSE(app().world_outdated) << "moved in place";
    }
    // After the drag the position is snapped, with both x and y at 31 modulo 32. The view world's
    // copy of item 20 has the same x.
    EXPECT_EQ(app().items[3].x % 32, 31);
    EXPECT_EQ(app().items[3].y % 32, 31);
    EXPECT_EQ(app().items[3].z, 0);
    const World& world = *app().view_world;
    EXPECT_EQ(world.find_item(app().world_id_of.at(20))->x, app().items[3].x);
    frame({.mouse = {start.x + 40, start.y}});
    // The whole drag, over several moving frames, leaves a single undo snapshot once it is
    // released.
    EXPECT_EQ(app().undo_stack.size(), 1u);
    EXPECT_TRUE(app().map_changed);

    // Alt moves by exact world units.
    const ImVec2 now = at(app().items[3].x, app().items[3].y);
    const auto [x0, y0] = std::pair(app().items[3].x, app().items[3].y);
    // With Alt there is no snapping. A 5-pixel move to the right comes out as exactly +5 in x and
    // -5 in y.
    frame({.mouse = now, .left = true, .alt = true});
    frame({.mouse = {now.x + 5, now.y}, .left = true, .alt = true});
    frame({.mouse = {now.x + 5, now.y}, .alt = true});
    EXPECT_EQ(std::pair(app().items[3].x - x0, app().items[3].y - y0), std::pair(5, -5));
}

TEST_F(ViewInteraction, AGlobEggDragRebuildsTheWorldInEveryMovingFrame) {
    // Glob 7 holds one piece 10 units along x. The glob egg's quality, 7, selects that glob.
    app().glob_cache[7] = {{.x = 10, .y = 0, .z = 0, .shape = vs::piece, .frame = 0}};
    app().items.push_back(placed(30, vs::glob_egg, 1024, 512, 0, 7));
    app().world_outdated = true;
    frame({});
    const ImVec2 piece = at(1024 + 21, 512 + 1, 0, 1);
    // Pressing on the drawn piece frames the egg that holds it, 30.
    frame({.mouse = piece, .left = true});
    ASSERT_EQ(app().framed_id, 30);
    std::vector<bool> rebuilt;
    // The frame is driven by hand so that world_outdated can be read after view_interaction and
    // before update_view_picture. The moves of 8 and 300 pixels each appear twice: the first frame
    // of each moves the egg and the second stays on the same point.
    for (const float dx : {8.f, 8.f, 300.f, 300.f}) {
        Input input{.mouse = {piece.x + dx, piece.y}, .left = true};
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = input.mouse;
        io.MouseDown[0] = true;
        ImGui::NewFrame();
        app().view_interaction();
        rebuilt.push_back(app().world_outdated);
        app().update_view_picture();
        ImGui::EndFrame();
    }
    // The world is rebuilt only in the frames where the egg moved, not in the repeated frame at
    // the same point.
    EXPECT_EQ(rebuilt, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ViewInteraction, BoxSelectionIncludesItsEdgesAndHonoursMaxZ) {
    // The trigger at z 120 is above max_z 100.
    app().items.push_back(placed(40, vs::trigger, 1300, 800, 120));
    app().max_z = 100;
    const auto [x, y] = app().world_to_window(1400, 800, 0);
    // The box starts 50 pixels left of block 20's screen point, in the empty ground near the top
    // of the view.
    const ImVec2 from{static_cast<float>(x) - 50, 5};
    frame({.mouse = from, .left = true});
    EXPECT_TRUE(app().box_selecting);
    // The box is released exactly on block 20's screen point, so an item on the box's edge is
    // counted. Only 20 is selected; the trigger above max_z is left out.
    frame({.mouse = {static_cast<float>(x), static_cast<float>(y)}, .left = true});
    frame({.mouse = {static_cast<float>(x), static_cast<float>(y)}});
    EXPECT_EQ(app().selection, std::set<std::int32_t>{20});
    EXPECT_EQ(app().framed_id, 20);
    // A box of 4 pixels is a click on empty ground.
    frame({.mouse = from, .left = true});
    // A box only 4 pixels wide, even though 300 tall, counts as a click on empty ground, and the
    // selection is cleared.
    frame({.mouse = {from.x + 4, from.y + 300}});
    EXPECT_TRUE(app().selection.empty());
}

TEST_F(ViewInteraction, RightClickWithoutMovingEndsTheToolAndPanningMovesTheCentre) {
    app().tool = 3;
    app().brush_shape = 5;
    const double centre = app().view_center_x;
    // A right-button drag of 40 pixels at zoom 1 moves view_center_x by -40 and leaves tool 3 in
    // use.
    frame({.mouse = {500, 300}, .right = true});
    frame({.mouse = {540, 300}, .right = true});
    frame({.mouse = {540, 300}});
    EXPECT_EQ(app().view_center_x, centre - 40);
    EXPECT_EQ(app().tool, 3);
    // A right press and release that moves one pixel on each axis counts as not moving. It ends
    // the tool and clears the brush shape.
    frame({.mouse = {500, 300}, .right = true});
    frame({.mouse = {501, 301}});
    EXPECT_EQ(std::tuple(app().tool, app().brush_shape), std::tuple(0, 0));
}

TEST_F(ViewInteraction, KeysNudgeDeleteAndEscapeInOrder) {
    test::InLanguage in(test::english);
    app().select(20);
    // With 20 selected, Right moves it from x 1400 to 1432 and Page Up raises it from z 0 to 8.
    key(SDL_SCANCODE_RIGHT);
    key(SDL_SCANCODE_PAGEUP);
    EXPECT_EQ(std::tuple(app().items[3].x, app().items[3].z), std::tuple(1432, 8));
    app().link_target = 20;
    // Each Escape undoes one thing. This first one leaves link mode and keeps the selection.
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(app().status, "Link mode finished.");
    EXPECT_EQ(app().selection.size(), 1u);
    app().tool = teleporter_tool;
    app().teleporter_first = 10;
    // The next Escape abandons the teleporter tool while its departure, 10, has no arrival yet.
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(app().status, "The departure stays without an arrival: the level check reports it.");
    EXPECT_EQ(app().tool, 0);
    // Delete removes the selected 20, which leaves three items. The Escape after it clears the
    // framing.
    key(SDL_SCANCODE_DELETE);
    EXPECT_EQ(app().items.size(), 3u);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(app().framed_id, 0);
    // Without a selection Page Up raises the working height.
    key(SDL_SCANCODE_PAGEUP);
    EXPECT_EQ(app().work_z, 8);
}

TEST_F(ViewInteraction, TypingInATextFieldNeverEditsTheMap) {
    app().select(20);
    char text[16] = "";
    ImGuiIO& io = ImGui::GetIO();
    // The first frame asks for keyboard focus on the field. The third frame presses Delete while
    // the field holds focus, and the selected 20 must survive it.
    for (int n = 0; n < 3; ++n) {
        std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
        if (n == 2) io.KeysDown[SDL_SCANCODE_DELETE] = true;
        ImGui::NewFrame();
        ImGui::Begin("panel");
        if (n == 0) ImGui::SetKeyboardFocusHere();
        ImGui::InputText("name", text, sizeof text);
        ImGui::End();
        app().view_interaction();
        ImGui::EndFrame();
    }
    EXPECT_EQ(app().items.size(), 4u);
}

}  // namespace
}  // namespace halvrost::editor
