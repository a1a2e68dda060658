// The editor's whole frame without a window: shortcuts against text fields, the layout, the status
// message's life, the hover tooltip's delay, the item-count warnings and the view's draw list under a
// large selection.
#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "editor/editor_app.h"
#include "editor/overlay_canvas.h"
#include "editor/status_line.h"
#include "editor_language.h"
#include "gen/map_items.h"
#include "view_fixture.h"

namespace halvrost::editor {
namespace {

using test::placed;
namespace vs = test::view_shape;

struct FrameInput {
    ImVec2 mouse{-1, -1};
    bool left = false;
    bool ctrl = false, shift = false;
    std::vector<SDL_Scancode> keys{};
    float seconds = 1.f / 60;
};

class EditorFrame : public ::testing::Test {
protected:
    // The menu bar takes its place in the work area from the second frame on.
    EditorFrame() {
        test::set_up_imgui_frames({1600, 900});
        frame();
        frame();
    }

    EditorApp& app() { return fixture_.app(); }

    void frame(const FrameInput& input = {}) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = input.seconds;
        io.MousePos = input.mouse;
        io.MouseDown[0] = input.left;
        io.KeyCtrl = input.ctrl;
        io.KeyShift = input.shift;
        std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
        for (SDL_Scancode key : input.keys) io.KeysDown[key] = true;
        ImGui::NewFrame();
        app().frame();
        ImGui::EndFrame();
    }
    void keys(FrameInput input) {
        frame(input);
        input.keys.clear();
        frame(input);
    }
    // A changed map with one snapshot to undo.
    void edit() {
        app().push_undo();
        app().items.push_back(placed(50, vs::block, 1200, 700));
        app().map_changed = true;
    }
    // The centre of the mod folder field: the left panel's second line.
    ImVec2 mod_field() const {
        const ImGuiStyle& style = ImGui::GetStyle();
        const float top = ImGui::GetMainViewport()->WorkPos.y + style.WindowPadding.y + ImGui::GetFontSize() +
                          style.ItemSpacing.y;
        return {170, top + ImGui::GetFontSize() / 2 + style.FramePadding.y};
    }

private:
    test::ViewFixture fixture_;
    test::InLanguage english_{test::english};
};

TEST_F(EditorFrame, LayoutFollowsTheWorkArea) {
    const ImGuiViewport& viewport = *ImGui::GetMainViewport();
    EXPECT_EQ(app().view_x, 340);
    EXPECT_EQ(app().view_y, viewport.WorkPos.y);
    EXPECT_GT(app().view_y, 0);  // below the menu bar
    EXPECT_EQ(app().view_w, 1600 - 720);
    EXPECT_EQ(app().view_h, viewport.WorkSize.y - 26);
    // A window narrower than the two panels still gets the smallest view.
    test::set_up_imgui_frames({700, 80});
    frame();
    frame();
    EXPECT_EQ(app().view_w, 64);
    EXPECT_EQ(app().view_h, 64);
}

TEST_F(EditorFrame, ShortcutsLeaveTextFieldsTheirKeys) {
    edit();
    // Into the mod folder field: Ctrl+Z is the field's, Ctrl+S still saves.
    frame({.mouse = mod_field(), .left = true});
    frame({.mouse = mod_field()});
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    keys({.mouse = mod_field(), .ctrl = true, .keys = {SDL_SCANCODE_Z}});
    EXPECT_EQ(app().undo_stack.size(), 1u);
    EXPECT_EQ(app().items.size(), 1u);
    keys({.mouse = mod_field(), .ctrl = true, .keys = {SDL_SCANCODE_S}});
    EXPECT_FALSE(app().unsaved());
    EXPECT_TRUE(app().status.starts_with("Saved to ")) << app().status;
    // F5 too (this map has no mission start).
    keys({.mouse = mod_field(), .keys = {SDL_SCANCODE_F5}});
    EXPECT_TRUE(app().status.starts_with("No mission start on the map")) << app().status;

    // Out of the field: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, a plain Z does nothing.
    // (Dear ImGui reports the field's release a frame late.)
    frame({.mouse = {1000, 400}, .left = true});
    frame({.mouse = {1000, 400}});
    frame({.mouse = {1000, 400}});
    ASSERT_FALSE(ImGui::GetIO().WantTextInput);
    keys({.ctrl = true, .keys = {SDL_SCANCODE_Z}});
    EXPECT_TRUE(app().items.empty());
    EXPECT_EQ(app().redo_stack.size(), 1u);
    keys({.ctrl = true, .shift = true, .keys = {SDL_SCANCODE_Z}});
    EXPECT_EQ(app().items.size(), 1u);
    keys({.ctrl = true, .keys = {SDL_SCANCODE_Z}});
    keys({.ctrl = true, .keys = {SDL_SCANCODE_Y}});
    EXPECT_EQ(app().items.size(), 1u);
    keys({.keys = {SDL_SCANCODE_Z}});
    EXPECT_EQ(app().items.size(), 1u);
}

TEST_F(EditorFrame, StatusMessagesLastEightSeconds) {
    app().set_status("first");
    const auto shown = [this] { return std::string(shown_status(app().status, app().status_time, app().now())); };
    for (int s = 0; s < 7; ++s) frame({.seconds = 1});
    EXPECT_EQ(shown(), "first");
    frame({.seconds = 0.5f});
    app().set_status("second");  // a new message starts its own eight seconds
    frame({.seconds = 0.5f});
    frame({.seconds = 1});
    EXPECT_EQ(shown(), "second");
    for (int s = 0; s < 7; ++s) frame({.seconds = 1});
    EXPECT_EQ(shown(), "");
}

TEST_F(EditorFrame, TooltipWaitsForTheMouseToRest) {
    app().items = {placed(10, vs::block, 1000, 600)};
    app().world_outdated = true;
    frame();
    const auto [wx, wy] = app().world_to_window(1000, 600, 0);
    const ImVec2 on_block{static_cast<float>(wx), static_cast<float>(wy) - 10};
    const auto tooltip_shown = [] {
        const ImGuiWindow* tooltip = ImGui::FindWindowByName("##Tooltip_00");
        return tooltip != nullptr && tooltip->Active;
    };
    frame({.mouse = on_block, .seconds = 0.1f});
    ASSERT_EQ(app().hovered_id, 10);
    std::vector<bool> shown;
    for (int n = 0; n < 5; ++n) {
        frame({.mouse = on_block, .seconds = 0.1f});
        shown.push_back(tooltip_shown());
    }
    // 0.1 to 0.3 seconds after the mouse came: nothing; from 0.4: the tooltip.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true}));
    // Elsewhere, then back: the wait starts over.
    frame({.mouse = {350, 850}, .seconds = 0.1f});
    frame({.mouse = on_block, .seconds = 0.1f});
    frame({.mouse = on_block, .seconds = 0.1f});
    EXPECT_FALSE(tooltip_shown());
}

TEST(StatusLine, ItemCountWarnings) {
    const test::InLanguage english(test::english);
    struct Case {
        std::size_t count;
        std::uint64_t busiest;
        const char* text;
        OverlayColour colour;
    };
    const OverlayColour red{255, 77, 77, 255}, orange{255, 153, 77, 255};
    for (const Case& c : {Case{9985, 8000, "  too many items for the game's table (9985 / 9984)", red},
                          Case{9985, 12000, "  too many items for the game's table (9985 / 9984)", red},
                          Case{9000, 8000, "  busier than the original maps (9000 / 9984)", orange},
                          Case{8000, 8000, nullptr, {}}, Case{9984, 9984, nullptr, {}}}) {
        const auto warning = item_count_warning(c.count, c.busiest);
        ASSERT_EQ(warning.has_value(), c.text != nullptr) << c.count;
        if (!warning) continue;
        EXPECT_EQ(warning->text, c.text);
        EXPECT_EQ(warning->colour, c.colour);
    }
    const test::InLanguage french(test::french);
    EXPECT_EQ(item_count_warning(9000, 8000)->text, "  plus chargée que les cartes d'origine (9000 / 9984)");
}

TEST_F(EditorFrame, ClipboardShortcutsCopyCutPasteAndDuplicate) {
    app().items = {placed(1, vs::block, 1000, 600)};
    app().selection = {1};
    app().framed_id = 1;
    // The mouse is outside the view, so the paste lands beside the copy.
    struct Step {
        SDL_Scancode key;
        std::size_t items;
        const char* status;
    };
    for (const auto& [key, count, status] :
         {Step{SDL_SCANCODE_D, 2, ""}, Step{SDL_SCANCODE_C, 2, "1 item(s) copied."},
          Step{SDL_SCANCODE_V, 3, "1 item(s) placed."}, Step{SDL_SCANCODE_X, 2, "1 item(s) cut."}}) {
        keys({.ctrl = true, .keys = {key}});
        EXPECT_EQ(app().items.size(), count) << status;
        if (*status != 0) {
            EXPECT_EQ(app().status, status);
        }
    }
}

// Keeps the colour of each of the overlays' lines and draws nothing.
class LineCounter final : public OverlayCanvas {
public:
    std::size_t lines_of(OverlayColour colour) const { return std::ranges::count(colours_, colour); }
    void push_clip(OverlayPoint, OverlayPoint) override {}
    void pop_clip() override {}
    void line(OverlayPoint, OverlayPoint, OverlayColour colour, float) override { colours_.push_back(colour); }
    void outline(std::span<const OverlayPoint>, OverlayColour, float) override {}
    void fill(std::span<const OverlayPoint>, OverlayColour) override {}
    void filled_circle(OverlayPoint, float, OverlayColour) override {}
    void rectangle(OverlayPoint, OverlayPoint, OverlayColour, float) override {}
    void filled_rectangle(OverlayPoint, OverlayPoint, OverlayColour, float) override {}
    OverlayPoint text_size(std::string_view, float) override { return {}; }
    void text(OverlayPoint, OverlayColour, std::string_view, float) override {}
    void image(SDL_Texture*, OverlayPoint, OverlayPoint, OverlayColour) override {}

private:
    std::vector<OverlayColour> colours_;
};

TEST_F(EditorFrame, AFullMapWhollySelectedIsDrawnAndDeletedInTimeLinearInIt) {
    // As many items as a map can number, every one selected: a frame that looked each one up in
    // the whole map, or a deletion that removed them one by one, would not end in this test's time.
    // They lie below the view, so that the frames draw no picture of them.
    constexpr std::int32_t full_map = 65535;
    constexpr std::size_t block_lines = 12;
    std::vector<MapItem> map;
    for (std::int32_t n = 0; n < full_map; ++n)
        map.push_back(placed(1000 + n, vs::block, 20000 + n % 256 * 8, 20000 + n / 256 * 8));
    app().items = map;
    app().world_outdated = true;
    app().selection = ids_of(map);
    app().framed_id = map[300].id;
    frame();
    LineCounter canvas;
    app().draw_view_overlays(canvas);
    EXPECT_EQ(canvas.lines_of({255, 255, 255, 255}), block_lines);                // the framed item
    EXPECT_EQ(canvas.lines_of({255, 220, 0, 255}), block_lines * (full_map - 1));  // every other one

    keys({.keys = {SDL_SCANCODE_DELETE}});
    EXPECT_TRUE(app().items.empty());
    EXPECT_TRUE(app().selection.empty());
    ASSERT_EQ(app().undo_stack.size(), 1u);
    app().undo();
    EXPECT_EQ(gen::encode_map_items(app().items), gen::encode_map_items(map));
    EXPECT_EQ(ids_of(app().items), ids_of(map));
}

// Counts Dear ImGui's allocations of at least `least` bytes while it lives, passing them on to the
// allocator that was in place.
class LargeImGuiAllocations {
public:
    explicit LargeImGuiAllocations(std::size_t least) : least_(least) {
        ImGui::GetAllocatorFunctions(&allocate_, &release_, &user_data_);
        ImGui::SetAllocatorFunctions(&counted_allocate, &passed_release, this);
    }
    ~LargeImGuiAllocations() { ImGui::SetAllocatorFunctions(allocate_, release_, user_data_); }
    LargeImGuiAllocations(const LargeImGuiAllocations&) = delete;
    LargeImGuiAllocations& operator=(const LargeImGuiAllocations&) = delete;

    int count() const { return count_; }

private:
    static void* counted_allocate(std::size_t size, void* self) {
        auto& counter = *static_cast<LargeImGuiAllocations*>(self);
        if (size >= counter.least_) ++counter.count_;
        return counter.allocate_(size, counter.user_data_);
    }
    static void passed_release(void* memory, void* self) {
        const auto& counter = *static_cast<LargeImGuiAllocations*>(self);
        counter.release_(memory, counter.user_data_);
    }

    std::size_t least_;
    int count_ = 0;
    ImGuiMemAllocFunc allocate_ = nullptr;
    ImGuiMemFreeFunc release_ = nullptr;
    void* user_data_ = nullptr;
};

TEST_F(EditorFrame, ASelectionFirstDrawnGrowsTheViewsDrawListOnceAndTheNextFramesKeepIt) {
    // 500 blocks in the view, all selected: 6,000 edges, eight vertices and eighteen indices each.
    // Grown edge by edge, the background list's buffers would be reallocated a dozen times in the
    // frame, each time copying all they hold into memory never touched before.
    constexpr int blocks = 500;
    for (std::int32_t n = 0; n < blocks; ++n)
        app().items.push_back(placed(1 + n, vs::block, 900 + n % 25 * 8, 500 + n / 25 * 8));
    app().selection = ids_of(app().items);
    app().items.push_back(placed(blocks + 1, vs::block, 1300, 700));  // not selected
    app().world_outdated = true;
    const auto [wx, wy] = app().world_to_window(1300, 700, 0);
    const ImVec2 on_unselected{static_cast<float>(wx), static_cast<float>(wy) - 10};
    frame();
    const ImDrawList& list = *ImGui::GetBackgroundDrawList();
    constexpr std::size_t large = 64 * 1024;  // past this, either buffer holds a few hundred boxes
    std::vector<ImDrawVert> first_vertices;
    {
        const LargeImGuiAllocations allocations(large);
        frame();
        EXPECT_EQ(allocations.count(), 2);  // the vertices and the indices, once each
        ASSERT_GE(list.VtxBuffer.Size, blocks * 12 * 8);
        // The list writes on at its buffers' ends, as Dear ImGui checks when it renders.
        EXPECT_EQ(list._VtxWritePtr, list.VtxBuffer.Data + list.VtxBuffer.Size);
        EXPECT_EQ(list._IdxWritePtr, list.IdxBuffer.Data + list.IdxBuffer.Size);
        first_vertices.assign(list.VtxBuffer.begin(), list.VtxBuffer.end());
    }
    // The next frame draws the same into the same buffers; so does one that adds the hovered
    // item's box before the selection's.
    const LargeImGuiAllocations allocations(large);
    frame();
    ASSERT_EQ(list.VtxBuffer.Size, static_cast<int>(first_vertices.size()));
    for (std::size_t n = 0; n < first_vertices.size(); ++n) {
        const ImDrawVert &got = list.VtxBuffer[static_cast<int>(n)], &want = first_vertices[n];
        ASSERT_EQ(std::tuple(got.pos.x, got.pos.y, got.uv.x, got.uv.y, got.col),
                  std::tuple(want.pos.x, want.pos.y, want.uv.x, want.uv.y, want.col))
            << n;
    }
    frame({.mouse = on_unselected});
    frame({.mouse = on_unselected});
    ASSERT_EQ(app().hovered_id, blocks + 1);
    EXPECT_EQ(list.VtxBuffer.Size, static_cast<int>(first_vertices.size()) + 12 * 4);  // its edges, thickness 1
    EXPECT_EQ(allocations.count(), 0);
}

TEST_F(EditorFrame, AHugeSelectionIsDrawnOverAFewFramesThatEachWriteABoundedAmountOfNewMemory) {
    // 20,000 blocks in the view, all selected: about 47 MB of vertices and indices. Written at
    // once into memory nothing wrote before, that alone would take a frame some 40 ms.
    constexpr int blocks = 20000;
    for (std::int32_t n = 0; n < blocks; ++n)
        app().items.push_back(placed(1 + n, vs::block, 900 + n % 100, 500 + n / 100));
    app().world_outdated = true;
    frame();
    app().selection = ids_of(app().items);
    const ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const auto bytes = [&list] {
        return static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert) +
               static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx);
    };
    constexpr std::size_t box_bytes = 12 * (8 * sizeof(ImDrawVert) + 18 * sizeof(ImDrawIdx));
    std::vector<std::size_t> drawn{bytes()};  // before the selection: the picture and the hint
    const ImDrawVert* vertices = nullptr;
    for (int n = 0; n < 10; ++n) {
        frame();
        // Past the first frame the buffers stay where they are, and each frame writes at most the
        // bound (and one box more) past what the frames before it wrote.
        if (n > 0) {
            EXPECT_EQ(list.VtxBuffer.Data, vertices) << n;
        }
        vertices = list.VtxBuffer.Data;
        EXPECT_LE(bytes(), drawn.back() + overlay_fresh_bytes_per_frame + box_bytes) << n;
        drawn.push_back(std::max(drawn.back(), bytes()));
    }
    EXPECT_LT(drawn[1], static_cast<std::size_t>(blocks) * box_bytes);      // the first frame drew a part
    EXPECT_GE(drawn.back(), static_cast<std::size_t>(blocks) * box_bytes);  // all of it in the end
    EXPECT_EQ(drawn[drawn.size() - 2], drawn.back());                       // and it stays drawn whole
}

TEST_F(EditorFrame, ExamplesWindowListsAThousandRowsThroughTheClipper) {
    app().examples.assign(1000, EditorApp::Example{.map = 1, .x = 1, .y = 2, .z = 3, .links = 0, .summary = "s"});
    app().examples_open = true;
    frame();
    frame();
    const ImGuiWindow* window = ImGui::FindWindowByName("Examples from the original maps");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->WasActive);
    EXPECT_EQ(window->SizeFull.x, 640);
    EXPECT_EQ(window->SizeFull.y, 380);
}

TEST_F(EditorFrame, AnExampleRowSelectsItsItemOnTheOpenMap) {
    app().items = {placed(1, vs::block, 100, 100), placed(2, vs::block, 300, 100)};
    app().example_shape = vs::block;
    for (std::int32_t x : {100, 300})
        app().examples.push_back({.map = app().map_number, .x = x, .y = 100, .z = 0, .links = 0, .summary = "s"});
    app().examples_open = true;
    frame();
    frame();
    const ImGuiWindow* table = nullptr;
    for (const ImGuiWindow* window : GImGui->Windows)
        if (window->Active && std::string_view(window->Name).starts_with("Examples from the original maps/examples"))
            table = window;
    ASSERT_NE(table, nullptr);
    // Below the frozen header row, rows of one text line and their cell padding.
    const float row = ImGui::GetTextLineHeight() + 2 * ImGui::GetStyle().CellPadding.y;
    const ImVec2 second{table->ContentRegionRect.Min.x + 20, table->ContentRegionRect.Min.y + row * 1.5f + row};
    frame({.mouse = second, .left = true});
    frame({.mouse = second});
    EXPECT_EQ(app().framed_id, 2);
    EXPECT_EQ(app().selection, std::set<std::int32_t>{2});
}

}  // namespace
}  // namespace halvrost::editor
