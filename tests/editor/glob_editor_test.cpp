// The Glob editor's operations: choosing the glob, Apply, Save as a new glob and their refusals;
// and its window's table, driven frame by frame.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_app.h"
#include "editor/ui_font.h"
#include "editor_language.h"
#include "frame_driver.h"
#include "view_fixture.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

using test::placed;
using test::ViewFixture;
namespace vs = test::view_shape;

constexpr std::uint16_t glob_number = 500;  // the glob the tests edit
const GlobItem piece{.x = 10, .y = 10, .z = 0, .shape = vs::piece, .frame = 0};

class GlobEditor : public ::testing::Test {
protected:
    GlobEditor() : app_(fixture_.app()) {
        app_.mod_data.set_glob(glob_number, {piece});
        app_.map_number = 2;
        app_.items = {placed(1, vs::glob_egg, 1023, 1023, 0, glob_number), placed(2, vs::block, 100, 100)};
    }

    EditorApp& app() { return app_; }
    std::size_t pieces_in_view() {
        if (app_.world_outdated) app_.rebuild_view_world();
        return static_cast<std::size_t>(app_.world_item_count) - app_.items.size();
    }

private:
    ViewFixture fixture_;
    EditorApp& app_;
    test::InLanguage english_{test::english};
};

TEST_F(GlobEditor, TheNumberIsClampedAndItsPiecesReadAfresh) {
    app().glob_editor_changed = true;
    for (const auto& [typed, kept] :
         {std::pair(0, 1), std::pair(-5, 1), std::pair(70000, 65535), std::pair(int{glob_number}, int{glob_number})}) {
        app().load_glob_editor(typed);
        EXPECT_EQ(app().glob_editor_number, kept);
        EXPECT_EQ(app().glob_editor_items, app().mod_data.glob_items(kept));
        EXPECT_FALSE(app().glob_editor_changed);
    }
    EXPECT_EQ(app().glob_egg_count(glob_number), 1u);
}

TEST_F(GlobEditor, ApplyChangesEveryEggOfTheGlobOnEveryMap) {
    app().mod_data.set_map(3, {placed(10, vs::glob_egg, 2047, 2047, 0, glob_number)});
    EXPECT_EQ(pieces_in_view(), 1u);
    app().load_glob_editor(glob_number);
    app().tool = 1;
    app().brush_shape = vs::block;
    app().brush_frame = 0;
    app().add_brush_to_glob_editor();
    EXPECT_EQ(app().glob_editor_items.back(), (GlobItem{.x = 128, .y = 128, .z = 0, .shape = vs::block, .frame = 0}));
    EXPECT_TRUE(app().glob_editor_changed);
    EXPECT_EQ(pieces_in_view(), 1u);  // a private copy until applied

    app().apply_glob_editor();
    EXPECT_FALSE(app().glob_editor_changed);
    EXPECT_TRUE(app().world_outdated);
    EXPECT_EQ(pieces_in_view(), 2u);
    app().open_map(3);
    EXPECT_EQ(pieces_in_view(), 2u);
}

TEST_F(GlobEditor, TheBrushIsAddedOnlyWhileItIsTheTool) {
    app().load_glob_editor(glob_number);
    app().tool = 2;
    app().add_brush_to_glob_editor();
    EXPECT_EQ(app().glob_editor_items.size(), 1u);
    EXPECT_FALSE(app().glob_editor_changed);
}

TEST_F(GlobEditor, SaveAsANewGlobRetargetsTheFramedGlobEggAsOneUndoStep) {
    app().load_glob_editor(glob_number);
    app().glob_editor_items.push_back(piece);
    app().glob_editor_changed = true;
    app().framed_id = 1;
    app().save_glob_editor_as_new();
    const std::int32_t made = app().glob_editor_number;
    EXPECT_NE(made, glob_number);
    EXPECT_EQ(app().mod_data.glob_items(made), (std::vector{piece, piece}));
    EXPECT_EQ(app().mod_data.glob_items(glob_number), std::vector{piece});
    EXPECT_EQ(app().items[0].quality, made);
    EXPECT_FALSE(app().glob_editor_changed);
    EXPECT_EQ(app().status, "New glob " + std::to_string(made));
    app().undo();
    EXPECT_EQ(app().items[0].quality, glob_number);

    // A framed item that is no glob egg keeps its quality.
    app().framed_id = 2;
    app().save_glob_editor_as_new();
    EXPECT_EQ(app().items[1].quality, 0);
}

TEST_F(GlobEditor, RefusedNumbersKeepTheEditedPieces) {
    const std::vector<GlobItem> edited{piece, piece, piece};
    app().glob_editor_items = edited;
    app().glob_editor_changed = true;
    app().glob_editor_number = 0;  // as at start, before a glob is chosen
    app().apply_glob_editor();
    EXPECT_EQ(app().status, "glob 0 means no glob");

    for (std::int32_t n = 1; n <= 65535; ++n)
        if (app().mod_data.glob_items(n).empty()) app().mod_data.set_glob(n, {piece});
    app().glob_editor_number = glob_number;
    app().save_glob_editor_as_new();
    EXPECT_EQ(app().status, "glob numbers are 16-bit");
    EXPECT_EQ(app().glob_editor_number, glob_number);
    EXPECT_EQ(app().glob_editor_items, edited);
    EXPECT_TRUE(app().glob_editor_changed);
    EXPECT_EQ(app().items[0].quality, glob_number);
}

// A glob of as many pieces as its 16-bit count numbers takes no more: a piece added in the Glob
// editor is refused by Apply and by Save as a new glob with a text that says what to do there,
// and the glob, the map, its undo and the edited pieces stay as they were.
TEST_F(GlobEditor, AGlobPastItsCountIsRefusedAndNothingChanges) {
    const std::vector<GlobItem> full(65535, piece);
    app().mod_data.set_glob(glob_number, full);
    app().forget_glob(glob_number);
    app().framed_id = 1;
    app().push_undo();  // an earlier edit, which the refusals leave on the stack
    const std::size_t undo_steps = app().undo_stack.size();
    const std::vector<std::int32_t> globs = app().mod_data.glob_numbers();
    app().load_glob_editor(glob_number);
    app().tool = 1;
    app().brush_shape = vs::block;
    app().add_brush_to_glob_editor();
    const std::vector<GlobItem> edited = app().glob_editor_items;
    ASSERT_EQ(edited.size(), 65536u);

    for (const auto& [store, name] : {std::pair(&EditorApp::apply_glob_editor, "Apply"),
                                      std::pair(&EditorApp::save_glob_editor_as_new, "Save as a new glob")}) {
        SCOPED_TRACE(name);
        (app().*store)();
        EXPECT_EQ(app().status, "A glob holds at most 65535 pieces: remove some of its pieces.");
        // Whole vectors compared as one fact: a failure would print 65,535 pieces.
        EXPECT_TRUE(app().mod_data.glob_items(glob_number) == full);
        EXPECT_EQ(app().glob_items(glob_number).size(), 65535u);
        EXPECT_EQ(app().mod_data.glob_numbers(), globs);
        EXPECT_EQ(app().glob_editor_number, glob_number);
        EXPECT_TRUE(app().glob_editor_items == edited);
        EXPECT_TRUE(app().glob_editor_changed);
        EXPECT_EQ(app().items[0].quality, glob_number);
        EXPECT_EQ(app().undo_stack.size(), undo_steps);
    }
    {
        const test::InLanguage french(test::french);
        app().apply_glob_editor();
        EXPECT_EQ(app().status, "Un glob contient au plus 65535 pièces : supprimez certaines de ses pièces.");
    }
    // Without the added piece the glob is stored again whole.
    app().glob_editor_items.pop_back();
    app().apply_glob_editor();
    EXPECT_FALSE(app().glob_editor_changed);
    EXPECT_TRUE(app().mod_data.glob_items(glob_number) == full);
}

// The window itself, driven by whole frames of the editor as its window runs them.
class GlobEditorWindow : public GlobEditor {
protected:
    GlobEditorWindow() {
        test::set_up_imgui_frames({1600, 900});
        app().glob_editor_open = true;
    }

    // Opens the glob in the window, its table at the top.
    void show(std::uint16_t number) {
        app().load_glob_editor(number);
        test::run_frame(app());
        test::run_frame(app());
    }
    void frame(test::FrameInput input = {}) { test::run_frame(app(), input); }
    static ImGuiWindow& window() {
        return *ImGui::FindWindowByName(game_data_language() == test::french ? "Éditeur de globs" : "Glob editor");
    }
    // The table's scrolling rows, and the table as Dear ImGui laid it out.
    static ImGuiWindow& rows() { return *window().DC.ChildWindows.front(); }
    static ImGuiTable& table() { return *ImGui::TableFindByID(ImHashStr("pieces", 0, window().ID)); }
    // A point in the row shown last in the table: in its x field, or on its delete button at the
    // start of the last column.
    static ImVec2 last_row_x() { return {rows().InnerRect.Min.x + 20, last_row_y()}; }
    static ImVec2 last_row_delete() { return {table().Columns[delete_column].WorkMinX + 4, last_row_y()}; }
    static float last_row_y() { return rows().InnerRect.Max.y - ImGui::GetFrameHeight() / 2 - 2; }
    // A click into the last row's x field, then "77" typed a character a frame.
    void type_into_last_row() {
        test::click_at(app(), last_row_x());
        for (const char c : std::string("77")) {
            ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
            frame();
        }
    }
    void delete_last_row() { test::click_at(app(), last_row_delete()); }

    // The part of the last row's widget in the column that shows, measured to `resolution`: where
    // Dear ImGui finds the mouse over that widget, its edges found by halving. The widget is
    // looked for from the row's middle upwards, as a small button ends above a field's height.
    float shown_width(int column) {
        const ImGuiTableColumn& laid_out = table().Columns[column];
        const float start = laid_out.WorkMinX + 1;
        float y = last_row_y();
        const auto hovered_at = [&](float x) {
            frame({.mouse = {x, y}});
            return ImGui::GetCurrentContext()->HoveredId;
        };
        ImGuiID widget = 0;
        for (float up = 0; widget == 0 && up < ImGui::GetFrameHeight(); ++up, --y) widget = hovered_at(start);
        ++y;
        if (widget == 0) return 0;
        const auto edge = [&](float inside, float outside) {
            while (std::abs(outside - inside) > resolution) {
                const float middle = (inside + outside) / 2;
                (hovered_at(middle) == widget ? inside : outside) = middle;
            }
            return inside;
        };
        return edge(start, laid_out.MaxX) - edge(start, laid_out.MinX);
    }
    static constexpr float resolution = 1.f / 16;
    static constexpr int delete_column = 5;
};

// Pieces told apart by their fields.
std::vector<GlobItem> numbered_pieces(std::size_t count) {
    std::vector<GlobItem> pieces;
    for (std::size_t i = 0; i < count; ++i)
        pieces.push_back({.x = static_cast<std::uint8_t>(i),
                          .y = static_cast<std::uint8_t>(i / 256),
                          .z = 0,
                          .shape = vs::piece,
                          .frame = 0});
    return pieces;
}

// The table builds only the rows in sight: scrolled to its end, the row shown last is the last
// piece, and a value typed there or its delete button changes that piece and no other.
TEST_F(GlobEditorWindow, ARowFarDownEditsItsOwnPiece) {
    const std::vector<GlobItem> pieces = numbered_pieces(3000);
    std::vector<GlobItem> typed = pieces;
    typed.back().x = 77;
    const std::vector<GlobItem> deleted(pieces.begin(), pieces.end() - 1);
    struct Case {
        const char* gesture;
        bool deletes;  // else types into the row
        const std::vector<GlobItem>& expected;
    };
    const Case cases[] = {
        {"typed", false, typed},
        {"deleted", true, deleted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        app().mod_data.set_glob(glob_number, pieces);
        show(glob_number);
        ImGui::GetIO().MouseWheel = -100000;
        const ImRect box = rows().InnerRect;
        frame({.mouse = box.GetCenter()});
        frame({.mouse = box.GetCenter()});
        ASSERT_GT(rows().Scroll.y, 0);
        EXPECT_EQ(rows().Scroll.y, rows().ScrollMax.y);

        c.deletes ? delete_last_row() : type_into_last_row();
        EXPECT_EQ(app().glob_editor_items.size(), c.expected.size());
        EXPECT_TRUE(app().glob_editor_items == c.expected);
        EXPECT_TRUE(app().glob_editor_changed);
    }
}

// A row of the widest values shows each of them whole, and each header too, in both languages and
// in both fonts the editor uses: the system's font at 17 pixels, or Dear ImGui's own at 13.
TEST_F(GlobEditorWindow, TheWidestValuesShowWhole) {
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    fonts.Clear();
    ImFont* built_in = fonts.AddFontDefault();
    find_ui_font();
    ImFont* system = fonts.Fonts.back();
    test::set_up_imgui_frames({1600, 900});
    struct Case {
        const char* name;
        ImFont* font;
        int language;
        std::array<const char*, 6> headers;
    };
    const Case cases[] = {
        {"system font, English", system, test::english, {"x", "y", "z", "shape", "frame", ""}},
        {"system font, French", system, test::french, {"x", "y", "z", "forme", "image", ""}},
        {"built-in font, English", built_in, test::english, {"x", "y", "z", "shape", "frame", ""}},
        {"built-in font, French", built_in, test::french, {"x", "y", "z", "forme", "image", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImGui::GetIO().FontDefault = c.font;
        const test::InLanguage language(c.language);
        frame();  // the font in use from here
        // The shape's four digits are the font's widest hexadecimal digit.
        char widest = '0';
        for (const char digit : std::string_view("0123456789ABCDEF"))
            if (ImGui::CalcTextSize(&digit, &digit + 1).x > ImGui::CalcTextSize(&widest, &widest + 1).x) widest = digit;
        const std::string shape(4, widest);
        const GlobItem widest_piece{.x = 255,
                                    .y = 255,
                                    .z = 255,
                                    .shape = static_cast<std::uint16_t>(std::stoul(shape, nullptr, 16)),
                                    .frame = 255};
        app().mod_data.set_glob(glob_number, std::vector<GlobItem>(20, widest_piece));
        show(glob_number);
        // The window as narrow as the user can make it.
        ImGui::SetWindowSize(window().Name, {1, window().Size.y});
        frame();
        ASSERT_FALSE(window().DC.ChildWindows.empty()) << "no room for the table";
        const std::array<std::string, 6> shown{"255", "255", "255", shape, "255", "x"};
        const float padding = ImGui::GetStyle().FramePadding.x;
        for (int column = 0; column < 6; ++column) {
            SCOPED_TRACE(shown[column]);
            const float text = ImGui::CalcTextSize(shown[column].c_str()).x;
            // Measured short by less than two steps of the measure.
            EXPECT_GE(shown_width(column) + 2 * resolution, text + 2 * padding);
            const ImGuiTableColumn& laid_out = table().Columns[column];
            EXPECT_GE(laid_out.ClipRect.Max.x - laid_out.WorkMinX, ImGui::CalcTextSize(c.headers[column]).x);
        }
    }
}

}  // namespace
}  // namespace halvrost::editor
