// The map view's overlays, recorded call by call: exact points, colours and order.
#include <imgui.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "editor/editor_app.h"
#include "editor/overlay_canvas.h"
#include "editor_language.h"
#include "map_item_maker.h"
#include "view_fixture.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

using test::ViewFixture;
namespace vs = test::view_shape;

// One recorded canvas call. points holds the call's points in order, and colour stays default for
// clip and pop calls.
struct Call {
    std::string kind;
    std::vector<OverlayPoint> points;
    OverlayColour colour;
    float size = 0;  // thickness, radius, rounding or wrap width
    std::string text{};
};

// Records each drawing call in order instead of drawing it. Reserve requests are only summed, and
// never appear in calls.
class RecordingCanvas final : public OverlayCanvas {
public:
    std::vector<Call> calls;
    std::size_t reserved_lines = 0, reserved_outlines = 0;
    void push_clip(OverlayPoint min, OverlayPoint max) override { calls.push_back({"clip", {min, max}, {}}); }
    void reserve(std::size_t lines, std::size_t outlines) override {
        reserved_lines += lines;
        reserved_outlines += outlines;
    }
    void pop_clip() override { calls.push_back({"pop", {}, {}}); }
    void line(OverlayPoint from, OverlayPoint to, OverlayColour colour, float thickness) override {
        calls.push_back({"line", {from, to}, colour, thickness});
    }
    void outline(std::span<const OverlayPoint> points, OverlayColour colour, float thickness) override {
        calls.push_back({"outline", {points.begin(), points.end()}, colour, thickness});
    }
    void fill(std::span<const OverlayPoint> points, OverlayColour colour) override {
        calls.push_back({"fill", {points.begin(), points.end()}, colour});
    }
    void filled_circle(OverlayPoint centre, float radius, OverlayColour colour) override {
        calls.push_back({"circle", {centre}, colour, radius});
    }
    void rectangle(OverlayPoint min, OverlayPoint max, OverlayColour colour, float thickness) override {
        calls.push_back({"rect", {min, max}, colour, thickness});
    }
    void filled_rectangle(OverlayPoint min, OverlayPoint max, OverlayColour colour, float rounding) override {
        calls.push_back({"filled_rect", {min, max}, colour, rounding});
    }
    // A fixed text size of 100 x 30 makes the placement of hints and labels the same in every
    // language.
    OverlayPoint text_size(std::string_view, float) override { return {100, 30}; }
    void text(OverlayPoint at, OverlayColour colour, std::string_view text, float wrap) override {
        calls.push_back({"text", {at}, colour, wrap, std::string(text)});
    }
    // The texture is not recorded; the tint is stored as the call's colour.
    void image(SDL_Texture*, OverlayPoint min, OverlayPoint max, OverlayColour tint) override {
        calls.push_back({"image", {min, max}, tint});
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Call& call : calls) out.push_back(call.kind);
        return out;
    }
};

constexpr OverlayColour white{255, 255, 255, 255};
constexpr OverlayColour colour_g{255, 220, 0, 255};

// Takes x and y before frame, quality, npc and map, and passes them on in make_item's own order.
gen::MapItem overlay_item(std::int32_t id, std::uint16_t shape, std::int32_t x, std::int32_t y, std::uint8_t frame = 0,
                          std::uint16_t quality = 0, std::uint8_t npc = 0, std::uint8_t map = 0) {
    return test::make_item(id, shape, frame, quality, npc, map, x, y);
}

// The screen point for a world point, as the editor projects it at its current zoom and centre.
OverlayPoint point(const EditorApp& app, std::int32_t x, std::int32_t y, std::int32_t z = 0) {
    return app.projected(x, y, z);
}

TEST(ViewOverlays, ItemBoxesDiamondsAndMirroring) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.update_view_picture();
    for (const float zoom : {0.5f, 4.f}) {
        app.zoom = zoom;
        RecordingCanvas canvas;
        // A footprint of 0 x 0 x 0 gives one diamond 6 pixels from its centre at both zoom 0.5 and
        // zoom 4. Its size is in pixels, not world units.
        app.draw_item_box(canvas, overlay_item(1, vs::flat, 1000, 600), white, 1);
        const OverlayPoint c = point(app, 1000, 600);
        ASSERT_EQ(canvas.calls.size(), 1u);
        EXPECT_EQ(canvas.calls[0].points, (std::vector<OverlayPoint>{{c.x - 6, c.y}, {c.x, c.y - 6}, {c.x + 6, c.y},
                                                                     {c.x, c.y + 6}}));
    }
    app.zoom = 1;
    // Footprint 4 x 1 x 2: twelve edges, the first from the far corner; mirrored swaps x and y.
    for (const bool mirrored : {false, true}) {
        gen::MapItem item = overlay_item(2, vs::long_box, 1000, 600);
        item.flags = mirrored ? 0x20 : 0;
        RecordingCanvas canvas;
        app.draw_item_box(canvas, item, colour_g, 1.5f);
        ASSERT_EQ(canvas.calls.size(), 12u);
        // Footprint units are 16 in x and y and 8 in z. Unmirrored, the far corner is (1000 - 4 x
        // 16, 600 - 1 x 16) = (936, 584); mirrored, it is (1000 - 16, 600 - 64) = (984, 536). Edge
        // 1 repeats edge 0 at z 2 x 8 = 16.
        const std::int32_t x0 = mirrored ? 984 : 936, y0 = mirrored ? 536 : 584;
        EXPECT_EQ(canvas.calls[0].points, (std::vector<OverlayPoint>{point(app, x0, y0), point(app, 1000, y0)}));
        EXPECT_EQ(canvas.calls[1].points,
                  (std::vector<OverlayPoint>{point(app, x0, y0, 16), point(app, 1000, y0, 16)}));
        EXPECT_EQ(canvas.calls[0].colour, colour_g);
    }
}

TEST(ViewOverlays, OnDearImGuisListEdgesAreStrokedAsAddLineDoesAndNothingOutsideTheViewIsAdded) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    test::set_up_imgui_frames({1000, 600});
    // Block 1 in the view, block 2 far below it; both selected, neither framed.
    app.items = {overlay_item(1, vs::block, 1000, 600), overlay_item(2, vs::block, 9000, 9000)};
    app.update_view_picture();
    app.selection = {1, 2};
    ImGui::NewFrame();
    const ImDrawList& drawn = *ImGui::GetBackgroundDrawList();
    app.draw_view();
    const int edges = 12;
    // Each edge adds 8 vertices, so the twelve edges take the last 96. The assertion below checks
    // that everything before them is the picture's pieces, 4 vertices each, which also shows item
    // 2 added nothing.
    const int first = drawn.VtxBuffer.Size - 8 * edges;  // the picture's pieces come first
    ASSERT_EQ(first, 4 * static_cast<int>(app.view_tiles.pieces(app.picture_w, app.picture_h).size()));

    // The same edges through AddLine.
    ImDrawList& expected = *ImGui::GetForegroundDrawList();
    RecordingCanvas box;
    app.draw_item_box(box, app.items[0], colour_g, 1.5f);
    for (const Call& edge : box.calls)
        expected.AddLine({edge.points[0].x, edge.points[0].y}, {edge.points[1].x, edge.points[1].y},
                         IM_COL32(255, 220, 0, 255), 1.5f);
    ASSERT_EQ(expected.VtxBuffer.Size, 8 * edges);
    for (int n = 0; n < expected.VtxBuffer.Size; ++n) {
        const ImDrawVert& got = drawn.VtxBuffer[first + n];
        const ImDrawVert& want = expected.VtxBuffer[n];
        EXPECT_NEAR(got.pos.x, want.pos.x, 0.001f) << n;
        EXPECT_NEAR(got.pos.y, want.pos.y, 0.001f) << n;
        EXPECT_EQ(std::tuple(got.uv.x, got.uv.y, got.col), std::tuple(want.uv.x, want.uv.y, want.col)) << n;
    }
    ASSERT_EQ(expected.IdxBuffer.Size, 18 * edges);
    for (int n = 0; n < expected.IdxBuffer.Size; ++n)
        EXPECT_EQ(drawn.IdxBuffer[drawn.IdxBuffer.Size - expected.IdxBuffer.Size + n], expected.IdxBuffer[n] + first)
            << n;
    ImGui::EndFrame();
}

TEST(ViewOverlays, DrawnInTheirOrderClippedToTheView) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    // The view is placed at (20, 10), so the clip rectangle runs from there to (20 + 1000, 10 +
    // 600).
    app.view_x = 20;
    app.view_y = 10;
    // Item 1 is a trigger with a zone. Item 2 is hovered, 3 and 4 are selected with 3 framed, and
    // a box selection is in progress.
    app.items = {overlay_item(1, vs::trigger, 1000, 600, 0, 5, 0x12), overlay_item(2, vs::flat, 1100, 600),
                 overlay_item(3, vs::flat, 1200, 600), overlay_item(4, vs::glob_egg, 1300, 600)};
    app.update_view_picture();
    app.hovered_id = 2;
    app.selection = {3, 4};
    app.framed_id = 3;
    app.box_selecting = true;
    app.press_x = 50;
    app.press_y = 40;
    app.mouse_x = 30;
    app.mouse_y = 90;
    RecordingCanvas canvas;
    app.draw_view_overlays(canvas);
    // The expected order is the trigger zone's fill and outline, the hover, two outlines for the
    // selection, the glob egg's cell, then the selection box on top.
    EXPECT_EQ(canvas.kinds(), (std::vector<std::string>{"clip", "fill", "outline", "outline", "outline", "outline",
                                                         "outline", "rect", "pop"}));
    EXPECT_EQ(canvas.calls[0].points, (std::vector<OverlayPoint>{{20, 10}, {1020, 610}}));
    // The zone: 32 x 64 half extents, fill alpha 48.
    EXPECT_EQ(canvas.calls[1].colour, (OverlayColour{255, 80, 200, 48}));
    EXPECT_EQ(canvas.calls[1].points[0], point(app, 1000 - 32, 600 - 64));
    EXPECT_EQ(canvas.calls[2].size, 1.5f);
    EXPECT_EQ(canvas.calls[3].colour, (OverlayColour{255, 255, 255, 110}));  // hover
    EXPECT_EQ(std::pair(canvas.calls[4].colour, canvas.calls[4].size), std::pair(white, 2.f));
    EXPECT_EQ(std::pair(canvas.calls[5].colour, canvas.calls[5].size), std::pair(colour_g, 1.5f));
    // The cell's first point is (1024, 512), the multiples of 512 just below the glob egg's (1300,
    // 600).
    EXPECT_EQ(canvas.calls[6].points[0], point(app, 1024, 512));  // the glob egg's cell
    // The box rectangle uses the press at (50, 40) and the mouse at (30, 90), put in order as
    // corners (30, 40) and (50, 90).
    EXPECT_EQ(canvas.calls[7].points, (std::vector<OverlayPoint>{{30, 40}, {50, 90}}));
}

TEST(ViewOverlays, TheSelectionAnnouncesTheLinesAndOutlinesOfItsBoxes) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    // Boxes of twelve edges (one mirrored, one framed, one far outside the view), a diamond, and a
    // glob egg's diamond with its cell; the hovered item is not selected and goes unannounced.
    app.items = {overlay_item(1, vs::block, 1000, 600), overlay_item(2, vs::long_box, 1100, 600),
                 overlay_item(3, vs::block, 40000, 40000), overlay_item(4, vs::flat, 1200, 600),
                 overlay_item(5, vs::glob_egg, 1300, 600), overlay_item(6, vs::block, 900, 600)};
    app.items[1].flags = 0x20;
    app.selection = {1, 2, 3, 4, 5};
    app.framed_id = 2;
    app.hovered_id = 6;
    RecordingCanvas canvas;
    app.draw_view_overlays(canvas);
    const std::vector<std::string> kinds = canvas.kinds();
    // Three twelve-edge boxes are announced: items 1, 2 and 3, including 3 far outside the view.
    // The three outlines are the flat diamond, the glob egg's diamond and its cell.
    EXPECT_EQ(canvas.reserved_lines, 3u * 12);
    EXPECT_EQ(canvas.reserved_outlines, 3u);
    // This canvas records every line it is given, so the count includes item 3 outside the view,
    // plus the unannounced box of hovered item 6.
    EXPECT_EQ(std::ranges::count(kinds, "line"), 4 * 12);  // with the hovered item's box
    EXPECT_EQ(std::ranges::count(kinds, "outline"), 3);
}

TEST(ViewOverlays, TeleportLinesGoToTheLaterArrivalAndLabelsNameOtherMaps) {
    test::InLanguage in(test::english);
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    // Items 1 and 2 are arrivals (frame 1) for quality 0x10. Item 3 is a departure to the current
    // map for that quality. Item 4 is a departure to map 6 for 0x0A.
    app.items = {overlay_item(1, vs::teleport, 1000, 600, 1, 0x10), overlay_item(2, vs::teleport, 1100, 600, 1, 0x10),
                 overlay_item(3, vs::teleport, 1200, 600, 0, 0x10, 0, static_cast<std::uint8_t>(app.map_number)),
                 overlay_item(4, vs::teleport, 1300, 600, 0, 0x0A, 0, 6)};
    app.update_view_picture();
    RecordingCanvas canvas;
    app.draw_view_overlays(canvas);
    // Only departure 3 gets a line, and the circle has radius 5. Departure 4 goes to another map,
    // so it gets a label instead.
    EXPECT_EQ(canvas.kinds(), (std::vector<std::string>{"clip", "line", "circle", "text", "pop"}));
    // The line goes from departure 3 to arrival 2, the later of the two arrivals with its quality
    // in the item list.
    EXPECT_EQ(canvas.calls[1].points, (std::vector<OverlayPoint>{point(app, 1200, 600), point(app, 1100, 600)}));
    EXPECT_EQ(canvas.calls[2].size, 5.f);
    EXPECT_EQ(canvas.calls[3].text, "\u2192 map 6 / 0x0A");
    const OverlayPoint label = point(app, 1300, 600);
    // The label sits 8 pixels right of and 8 pixels above the departure's screen point.
    EXPECT_EQ(canvas.calls[3].points[0], (OverlayPoint{label.x + 8, label.y - 8}));
}

TEST(ViewOverlays, LinksFromTheFramedItemButNotFromEggs) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    // All four items have quality 0x41. Shape 1142 lies beyond the fixture's nine-entry type
    // table.
    app.items = {overlay_item(1, vs::block, 1000, 600, 0, 0x41), overlay_item(2, 1142, 1100, 600, 0, 0x41),
                 overlay_item(3, vs::block, 1200, 600, 0, 0x41), overlay_item(4, vs::trigger, 1300, 600, 0, 0x41)};
    app.usecode_classes.reset();  // no item has a script
    app.update_view_picture();
    app.framed_id = 1;
    RecordingCanvas canvas;
    app.draw_view_overlays(canvas);
    // The marker only: its diamond (shape past the table) in D, then the line in E.
    EXPECT_EQ(canvas.kinds(), (std::vector<std::string>{"clip", "outline", "line", "pop"}));
    EXPECT_EQ(canvas.calls[1].colour, (OverlayColour{0, 230, 255, 220}));
    // The only link is from framed 1 to 2. Neither block 3 nor trigger 4 is joined to it.
    EXPECT_EQ(canvas.calls[2].points, (std::vector<OverlayPoint>{point(app, 1000, 600), point(app, 1100, 600)}));
    EXPECT_EQ(canvas.calls[2].colour, (OverlayColour{0, 230, 255, 144}));
    // With the trigger framed, nothing is drawn between clip and pop.
    app.framed_id = 4;
    RecordingCanvas from_egg;
    app.draw_view_overlays(from_egg);
    EXPECT_EQ(from_egg.kinds(), (std::vector<std::string>{"clip", "pop"}));
}

TEST(ViewOverlays, HintsInBothLanguages) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.view_x = 100;
    app.view_y = 50;
    app.view_w = 150;
    app.tool = 7;
    for (const auto& [language, text] :
         {std::pair(test::english, "Mission start: click where the player starts the mission."),
          std::pair(test::french, "Départ de mission : cliquez où le joueur commence la mission.")}) {
        test::InLanguage in(language);
        RecordingCanvas canvas;
        app.draw_view_overlays(canvas);
        ASSERT_EQ(canvas.kinds(), (std::vector<std::string>{"clip", "filled_rect", "text", "pop"}));
        // The box is the view corner plus (6, 8), sized as the 100 x 30 text plus 6 on each side
        // and 4 above and below: (106, 58) to (218, 96). The text starts at (112, 62).
        EXPECT_EQ(canvas.calls[1].points, (std::vector<OverlayPoint>{{106, 58}, {218, 96}}));
        EXPECT_EQ(std::pair(canvas.calls[1].colour, canvas.calls[1].size), std::pair(OverlayColour{0, 0, 0, 200}, 4.f));
        EXPECT_EQ(canvas.calls[2].text, text);
        EXPECT_EQ(canvas.calls[2].points[0], (OverlayPoint{112, 62}));
        // The wrap width of 200 is the same in both languages.
        EXPECT_EQ(canvas.calls[2].size, 200.f);
    }
}

TEST(ViewOverlays, ToolGhostsSitOnTheSnappedPointUnderTheMouse) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.items = {overlay_item(1, vs::teleport, 1000, 600)};
    app.update_view_picture();
    app.zoom = 2;
    app.show_egg_zones = false;  // no label for the departure
    app.mouse_in_view = true;
    app.mouse_x = 500;
    app.mouse_y = 300;
    const auto [wx, wy] = app.window_to_world(500, 300, 0);
    // The expected ghost point is the world point under the mouse, snapped on both axes and
    // projected back to the screen.
    const OverlayPoint at = point(app, app.snap_to_grid(wx), app.snap_to_grid(wy));
    constexpr OverlayColour colour_b{255, 255, 255, 150};

    app.tool = 1;
    app.brush_shape = vs::block;
    RecordingCanvas brush;
    app.draw_view_overlays(brush);
    ASSERT_EQ(brush.calls.size(), 1u + 1u + 12u + 1u);  // clip, image, the block's box, pop
    // At zoom 2 the 8 x 20 block becomes 16 x 40, and its hot spot (4, 19) becomes (8, 38). The
    // image therefore runs from 8 left and 38 up to 8 right and 2 below the ghost point.
    EXPECT_EQ(brush.calls[1].points, (std::vector<OverlayPoint>{{at.x - 8, at.y - 38}, {at.x + 8, at.y + 2}}));
    EXPECT_EQ(brush.calls[1].colour, colour_b);

    // The teleporter pair once its departure is placed: a line from it first, then a ghost without
    // a texture (shape 404 does not exist here) gives its diamond only, then the hint.
    app.tool = teleporter_tool;
    app.teleporter_first = 1;
    RecordingCanvas pair;
    app.draw_view_overlays(pair);
    EXPECT_EQ(pair.kinds(), (std::vector<std::string>{"clip", "line", "outline", "filled_rect", "text", "pop"}));
    // The line runs from placed departure 1 to the ghost point under the mouse.
    EXPECT_EQ(pair.calls[1].points, (std::vector<OverlayPoint>{point(app, 1000, 600), at}));

    app.tool = 2;
    RecordingCanvas glob;
    app.draw_view_overlays(glob);
    ASSERT_EQ(glob.kinds(), (std::vector<std::string>{"clip", "outline", "pop"}));
    // Tool 2 draws only one outline, at thickness 2. With the mouse out of the view, no ghost is
    // drawn at all.
    EXPECT_EQ(glob.calls[1].size, 2.f);
    app.mouse_in_view = false;
    RecordingCanvas outside;
    app.draw_view_overlays(outside);
    EXPECT_EQ(outside.kinds(), (std::vector<std::string>{"clip", "pop"}));
}

TEST(ViewOverlays, PrefabGhostOutlinesAtMostThreeHundredItems) {
    ViewFixture fixture;
    EditorApp& app = fixture.app();
    app.update_view_picture();
    app.mouse_in_view = true;
    app.mouse_x = 500;
    app.mouse_y = 300;
    // A grid step of 1 keeps the ghost on the unsnapped world point under the mouse.
    app.grid_step = 1;
    Prefab prefab{.anchor_x = 100, .anchor_y = 100, .anchor_z = 0, .source_map = 1, .items = {}};
    // Every one of the 1000 items sits on the anchor, so each diamond is centred on the mouse's
    // world point.
    for (int i = 0; i < 1000; ++i) prefab.items.push_back(overlay_item(i + 1, vs::flat, 100, 100));
    app.prefabs = {{.name = "big", .prefab = prefab}};
    app.tool = 10;
    RecordingCanvas canvas;
    app.draw_view_overlays(canvas);
    // Only 300 of the 1000 items get a diamond.
    ASSERT_EQ(canvas.calls.size(), 1u + 300u + 1u);  // clip, a diamond per item, pop
    const auto [wx, wy] = app.window_to_world(500, 300, 0);
    EXPECT_EQ(canvas.calls[1].kind, "outline");
    EXPECT_EQ(canvas.calls[1].colour, (OverlayColour{255, 255, 255, 150}));
    const OverlayPoint at = app.projected(wx, wy, 0);
    // The first diamond's left corner is 6 pixels left of the projected mouse point.
    EXPECT_EQ(canvas.calls[1].points.at(0).x, at.x - 6);
}

}  // namespace
}  // namespace halvrost::editor
