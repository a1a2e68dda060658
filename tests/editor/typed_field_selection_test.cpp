// Text typed into a field of the Properties panel, without Enter, when a click in the map view
// selects another item in the next frame: whole frames of the editor, as its window runs them.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "editor/editor_app.h"
#include "editor_language.h"
#include "frame_driver.h"
#include "view_fixture.h"
#include "widget_search.h"

namespace halvrost::editor {
namespace {

using test::placed;
using test::ViewFixture;
namespace vs = test::view_shape;

constexpr std::int32_t typed_into = 10;  // the item whose field is typed in
constexpr std::int32_t clicked = 20;     // the item then clicked in the view

// The fields the Properties panel edits, compared as one fact.
auto edited_fields(const MapItem& item) {
    return std::tuple(item.id, item.x, item.y, item.z, item.shape, item.frame, item.flags, item.quality, item.npc,
                      item.map);
}

class TypingThenViewClick : public ::testing::Test {
protected:
    TypingThenViewClick() {
        test::set_up_imgui_frames({1600, 900});
        app().items = {placed(typed_into, vs::block, 1000, 600), placed(clicked, vs::block, 1400, 800)};
        app().select(typed_into);
        test::run_frame(app());
        app().centre_on(1200, 700, 0);
        test::run_frame(app());
    }

    EditorApp& app() { return fixture_.app(); }

    // The field of the typed-into item's block in the Properties panel.
    ImVec2 field(const char* label) {
        const ImGuiWindow& panel = *ImGui::FindWindowByName("###properties");
        const ImGuiID outside = ImHashStr(label, 0, panel.IDStack.front());
        const ImGuiID in_block = ImHashStr(label, 0, test::item_block_seed(panel, typed_into));
        const std::optional<ImVec2> found =
            test::find_widget(panel, {outside, in_block}, [&](ImVec2 at) { test::run_frame(app(), {.mouse = at}); });
        EXPECT_TRUE(found) << label;
        return found.value_or(ImVec2{-1, -1});
    }
    // A point of the item's block in the view, a few pixels above its foot.
    ImVec2 in_view(const MapItem& item) {
        const auto [x, y] = app().world_to_window(item.x, item.y, item.z);
        return {static_cast<float>(x), static_cast<float>(y) - 10};
    }
    // A click into the field, then the text typed a character a frame, without Enter.
    void type_without_enter(ImVec2 at, const std::string& text) {
        test::click_at(app(), at);
        for (const char c : text) {
            ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
            test::run_frame(app());
        }
    }

private:
    ViewFixture fixture_;
    test::InLanguage english_{test::english};
};

// The typed text stays with the item it was typed for, as one undo step, and the newly selected
// item keeps every field, whatever kind of field was typed in.
TEST_F(TypingThenViewClick, TheTextStaysWithTheItemItWasTypedFor) {
    struct Case {
        const char* field;
        const char* text;
        MapItem typed;  // the typed-into item afterwards
    };
    MapItem moved = placed(typed_into, vs::block, 1234, 600);
    MapItem with_quality = placed(typed_into, vs::block, 1000, 600, 0, 0xBEEF);
    MapItem with_npc = placed(typed_into, vs::block, 1000, 600);
    with_npc.npc = 0x7F;
    const Case cases[] = {
        {"x", "1234", moved},               // a clamped decimal field
        {"Quality", "BEEF", with_quality},  // a hexadecimal word
        {"NPC number", "7F", with_npc},     // a hexadecimal byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const std::vector<MapItem> before = app().items;
        app().select(typed_into);
        app().undo_stack.clear();
        test::run_frame(app());
        type_without_enter(field(c.field), c.text);
        test::click_at(app(), in_view(before[1]));
        EXPECT_EQ(app().selection, std::set{clicked});
        EXPECT_EQ(edited_fields(app().items[0]), edited_fields(c.typed));
        EXPECT_EQ(edited_fields(app().items[1]), edited_fields(before[1]));
        EXPECT_EQ(app().undo_stack.size(), 1u);
        app().undo();
        EXPECT_EQ(edited_fields(app().items[0]), edited_fields(before[0]));
    }
}

}  // namespace
}  // namespace halvrost::editor
