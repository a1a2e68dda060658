// The "Properties" window driven by injected input, frame by frame: typed fields, the group
// actions, the byte edits of eggs and devices, and the items its sections create.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "editor/property_fields.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "map_item_maker.h"
#include "usecode_classes_maker.h"
#include "widget_search.h"

namespace halvrost::editor {
namespace {

using test::classes_of;
using test::make_item;

constexpr std::uint16_t crate = 1520;
constexpr std::uint16_t container = 1540;
constexpr std::uint16_t calling_device = 1547;
using sample::kit_shape::glob_egg, sample::kit_shape::trigger_egg;
using sample::kit_shape::teleport_egg;
constexpr std::uint16_t npc_pair = 1232;
constexpr std::uint16_t monster_egg = 0x24F;
using sample::editor_kit::marker;
constexpr int enter_key = 13;
constexpr int escape_key = 27;

// Each test starts with the editor opened by the harness and an empty item list, then puts in only
// the items it needs.
class PropertiesPanel : public ::testing::Test {
protected:
    PropertiesPanel() {
        test::set_up_imgui_frames({1600, 1400});
        // press() writes io.KeysDown at these indexes, so Enter and Escape must be mapped to them
        // for the panel to see the keys.
        ImGui::GetIO().KeyMap[ImGuiKey_Enter] = enter_key;
        ImGui::GetIO().KeyMap[ImGuiKey_Escape] = escape_key;
        app_ = &harness_.open();
        app_->items.clear();
    }

    EditorApp& app() { return *app_; }
    test::EditorHarness& harness() { return harness_; }
    void open(EditorOptions options) { app_ = &harness_.open(std::move(options)); }

    // One frame of the panel alone, as EditorApp::frame draws it.
    void frame(ImVec2 mouse = {-1, -1}, bool left = false, const std::function<void()>& draw = {}) {
        // close_idle_edit_group runs before anything draws; a given draw replaces the panel, which
        // find() uses to probe other windows.
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = left;
        ImGui::NewFrame();
        app_->close_idle_edit_group();
        if (draw)
            draw();
        else
            app_->properties_panel();
        ImGui::EndFrame();
    }
    void show(std::initializer_list<MapItem> items, std::int32_t selected) {
        // Two frames: the first creates the window and the item's block, the second draws them at
        // their settled place for the hit tests that follow.
        app_->items = items;
        app_->selection = {selected};
        frame();
        frame();
    }
    void click(ImVec2 at) {
        // Press in one frame, release in the next, then a frame with the mouse away so nothing
        // stays hovered.
        frame(at, true);
        frame(at);
        frame();
    }
    // A click into the field, then the text a character a frame; type() ends it with Enter.
    void type_without_enter(ImVec2 field, const std::string& text) {
        click(field);
        // One character per frame, as a user types; Enter is not pressed, so the field stays
        // active.
        for (const char c : text) {
            ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
            frame();
        }
    }
    void type(ImVec2 field, const std::string& text) {
        type_without_enter(field, text);
        press(enter_key);
    }
    void press(int key) {
        // Held for one frame and released in the next, so the key is seen as pressed once.
        ImGuiIO& io = ImGui::GetIO();
        io.KeysDown[key] = true;
        frame();
        io.KeysDown[key] = false;
        frame();
    }

    static ImGuiWindow* window(const char* name) { return ImGui::FindWindowByName(name); }
    static ImGuiWindow* panel() { return window("###properties"); }
    // The id of a widget drawn at the top of the window's id stack.
    static ImGuiID id_of(ImGuiWindow* in, const char* label) { return ImHashStr(label, 0, in->IDStack.front()); }
    // The seed of the ids in the block of the item the panel shows, and the id of a widget there.
    ImGuiID shown_item_seed() const {
        // The framed item wins over the selection; otherwise the lowest selected id, since the
        // selection is an ordered set.
        const std::int32_t shown = app_->framed_id != 0 ? app_->framed_id : *app_->selection.begin();
        return test::item_block_seed(*panel(), shown);
    }
    ImGuiID id_in_shown_item(const char* label) const { return ImHashStr(label, 0, shown_item_seed()); }

    // Where the widget is, in the shown item's block or outside it; none when it is not drawn.
    std::optional<ImVec2> find(ImGuiWindow* in, const char* label, const std::function<void()>& draw = {}) {
        // A label may sit in the shown item's block or at the window's top level, so both ids are
        // searched; with nothing selected they are the same id. Each probe draws a frame with the
        // mouse at the tried point.
        const ImGuiID outside = id_of(in, label);
        const ImGuiID in_item = app_->selection.empty() ? outside : id_in_shown_item(label);
        return test::find_widget(*in, {outside, in_item}, [&](ImVec2 at) { frame(at, false, draw); });
    }
    std::optional<ImVec2> find(ImGuiWindow* in, ImGuiID id) {
        return test::find_widget(*in, {id}, [&](ImVec2 at) { frame(at); });
    }
    ImVec2 at(const char* label) {
        // On a miss the failure is recorded and an off-screen point is returned, so the test goes
        // on without clicking any widget.
        const std::optional<ImVec2> found = find(panel(), label);
        EXPECT_TRUE(found) << label;
        return found.value_or(ImVec2{-1, -1});
    }

private:
    test::EditorHarness harness_;
    EditorApp* app_ = nullptr;
    test::InLanguage english_{test::english};
};

TEST_F(PropertiesPanel, TypedNumbersAreClampedAtOnce) {
    struct Case {
        MapItem item;
        const char* field;
        const char* text;
        std::int32_t MapItem::*position;  // or quality when null
        std::int32_t expected;
    };
    const Case cases[] = {
        {make_item(1, crate, 0, 0, 0, 0, 1000, 1000), "x", "70000", &MapItem::x, 65535},
        {make_item(1, crate, 0, 0, 0, 0, 1000, 1000), "y", "-5", &MapItem::y, 0},
        {make_item(1, crate, 0, 0, 0, 0, 1000, 1000), "z", "300", &MapItem::z, 255},
        {make_item(1, glob_egg, 0, 25), "Glob", "70000", nullptr, 65535},
        {make_item(1, glob_egg, 0, 25), "Glob", "-1", nullptr, 0},
    };
    // Worked clamps: x 70000 becomes 65535, y -5 becomes 0, z 300 becomes 255, and the glob field
    // turns 70000 into 65535 and -1 into 0. The undo stack is cleared per case so each typed value
    // must make exactly one step.
    for (const Case& c : cases) {
        app().undo_stack.clear();
        show({c.item}, 1);
        type(at(c.field), c.text);
        const MapItem& item = app().items.front();
        EXPECT_EQ(c.position ? item.*c.position : item.quality, c.expected) << c.field << " " << c.text;
        EXPECT_EQ(app().undo_stack.size(), 1u) << c.field << " " << c.text;
    }
}

TEST_F(PropertiesPanel, TypedBytesLandInTheirPartOfTheRecord) {
    struct Case {
        MapItem item;
        const char* field;
        const char* text;
        std::uint16_t quality;
        std::uint8_t npc, map;
    };
    // Worked bytes: Arrival id writes quality's low byte, 0x0510 to 0x051E; a trigger's parameter
    // its high byte, 0x4209 to 0x7F09; the egg id goes to map, 3 to 0x1E; a device's argument
    // turns 0x0241 into 0x0941; high turns a crate's 0x1234 into 0xAB34.
    const Case cases[] = {
        {make_item(1, teleport_egg, 1, 0x0510), "Arrival id", "1E", 0x051E, 0, 0},
        {make_item(1, trigger_egg, 0, 0x4209, 0x22, 3), "Parameter (quality high)", "7F", 0x7F09, 0x22, 3},
        {make_item(1, trigger_egg, 0, 0x4209, 0x22, 3), "Egg id (map number)", "1E", 0x4209, 0x22, 0x1E},
        {make_item(1, calling_device, 0, 0x0241, 0xF7, 0xA5), "Argument (quality high)", "9", 0x0941, 0xF7, 0xA5},
        // A marker keeps 11 bits of the shape it stands for.
        {make_item(1, marker, 0, 0x0012, 0x05, 0x10), "Shape given", "FFFF", 0x0012, 0xE5, 0xFF},
        {make_item(1, crate, 0, 0x1234), "high", "AB", 0xAB34, 0, 0},
    };
    // For the marker, FFFF keeps 11 bits: the top three bits of npc and all of map, so npc 0x05
    // becomes 0xE5 and map 0x10 becomes 0xFF while quality stays 0x0012.
    for (const Case& c : cases) {
        app().undo_stack.clear();
        show({c.item}, 1);
        type(at(c.field), c.text);
        const MapItem& item = app().items.front();
        EXPECT_EQ(std::tuple(item.quality, item.npc, item.map), std::tuple(c.quality, c.npc, c.map)) << c.field;
        EXPECT_EQ(app().undo_stack.size(), 1u) << c.field;
    }
}

TEST_F(PropertiesPanel, TheFramedItemIsShownAndEachGestureIsOneUndoStep) {
    // Item 3 is selected but item 1 is framed, so the panel shows item 1; its content has flags 8
    // and x 1.
    MapItem box = make_item(1, container, 0, 0, 0, 0, 1000, 1000);
    box.contents.push_back(make_item(2, crate));
    box.contents.back().flags = 8;
    box.contents.back().x = 1;
    show({box, make_item(3, crate, 0, 0, 0, 0, 2000, 2000)}, 3);
    app().framed_id = 1;
    frame();
    // Typing x and toggling mirrored are two gestures and so two undo steps; the click sets flags
    // 0x20 on the box, whose flags start at 0.
    type(at("x"), "1234");
    click(at("mirrored"));
    EXPECT_EQ(app().items[0].x, 1234);
    EXPECT_EQ(app().items[0].flags, 0x20);
    EXPECT_EQ(app().items[1].x, 2000);
    EXPECT_EQ(app().undo_stack.size(), 2u);
    EXPECT_TRUE(app().map_changed);
    // Undo goes back in reverse order: first the flags, then x.
    app().undo();
    EXPECT_EQ(app().items[0].flags, 0);
    EXPECT_EQ(app().items[0].x, 1234);
    app().undo();
    EXPECT_EQ(app().items[0].x, 1000);
    app().framed_id = 0;

    // A contained item keeps its record fields but has no position fields.
    app().selection = {2};
    frame();
    frame();
    // Sweeping down the panel's left side every 4 pixels must never hover an x field in the
    // contained item's block, so none was drawn.
    const ImGuiID x_field = id_in_shown_item("x");
    const ImRect box_rect = panel()->InnerRect;
    for (float y = box_rect.Min.y + 2; y < box_rect.Max.y; y += 4) {
        frame({box_rect.Min.x + 8, y});
        ASSERT_NE(ImGui::GetCurrentContext()->HoveredId, x_field) << y;
    }
    // A contained item's record bytes still take typed edits.
    type(at("NPC number"), "7F");
    EXPECT_EQ(app().items.front().contents.front().npc, 0x7F);
}

// A field still being typed in when the panel turns to another item: the text stays with the item
// it was typed for, whatever kind of field, and the newly shown item keeps every field. The click
// that ends the typing comes in the frame that first shows the other item, as when the view takes
// the click before the panel draws.
TEST_F(PropertiesPanel, TextTypedForOneItemNeverLandsInTheNextOneShown) {
    struct Case {
        const char* field;
        const char* text;
        std::uint16_t shape;
        std::uint16_t typed_quality;  // the first item's quality afterwards
        std::uint8_t typed_npc;
    };
    const Case cases[] = {
        {"Quality", "BEEF", crate, 0xBEEF, 0},  // a hexadecimal word
        {"NPC number", "7F", crate, 0, 0x7F},   // a hexadecimal byte
        {"Glob", "300", glob_egg, 300, 0},      // a clamped decimal field of an egg's section
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        app().undo_stack.clear();
        // Item 1 gets the typed text; item 2, at 2000 with quality 5, is the one shown next.
        show({make_item(1, c.shape, 0, 0, 0, 0, 1000, 1000), make_item(2, c.shape, 0, 5, 0, 0, 2000, 2000)}, 1);
        type_without_enter(at(c.field), c.text);
        app().selection = {2};
        frame({-1, -1}, true);
        // Two more frames let the panel settle on item 2 before the checks.
        frame();
        frame();
        const MapItem& typed = app().items[0];
        const MapItem& shown = app().items[1];
        // The whole typed text lands on item 1, in a single undo step, and item 2 keeps x, quality
        // and npc as they were.
        EXPECT_EQ(std::tuple(typed.quality, typed.npc), std::tuple(c.typed_quality, c.typed_npc));
        EXPECT_EQ(std::tuple(shown.x, shown.quality, shown.npc), std::tuple(2000, 5, 0));
        EXPECT_EQ(app().undo_stack.size(), 1u);
    }
}

// A gesture is an undo step only when the map it ends with differs from the one it began with:
// Escape puts a typed field back, whatever kind of field, and so does typing the value it held or
// dragging a slider back to where it was taken; neither leaves a step, and an undone edit can
// still be redone. Typing another value is one step, as it was.
TEST_F(PropertiesPanel, AGestureThatEndsWhereItBeganLeavesNoUndoStep) {
    enum class Gesture { typed_then_escape, typed_then_enter, dragged_there_and_back };
    struct Case {
        const char* name;
        std::vector<MapItem> items;
        const char* field;
        Gesture gesture;
        const char* text;  // typed
        bool changes;
    };
    const MapItem crate_item = make_item(1, crate, 0, 0x1234, 0x05, 0, 1000, 1000);
    const std::vector<MapItem> pair{make_item(1, npc_pair, 0, 0x0521, 0x02, 0x08, 3000, 3000),
                                    make_item(2, npc_pair, 1, 0x0821, 0x03, 0x05, 3010, 3000)};
    const Case cases[] = {
        {"a hexadecimal word, Escape", {crate_item}, "Quality", Gesture::typed_then_escape, "BEEF", false},
        {"a hexadecimal byte, Escape", {crate_item}, "NPC number", Gesture::typed_then_escape, "7F", false},
        {"a position, Escape", {crate_item}, "x", Gesture::typed_then_escape, "1234", false},
        {"an egg's field, Escape", {make_item(1, glob_egg, 0, 25)}, "Glob", Gesture::typed_then_escape, "300", false},
        {"the value it held, Enter", {crate_item}, "x", Gesture::typed_then_enter, "1000", false},
        {"another value, Enter", {crate_item}, "x", Gesture::typed_then_enter, "1234", true},
        {"an NPC pair's slider, there and back", pair, "Record +0x12", Gesture::dragged_there_and_back, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app().undo_stack.clear();
        app().redo_stack.clear();
        show({}, 1);
        // A copy goes into the app, so c.items stays as the untouched state each result is
        // compared with.
        app().items = gen::copy_map_items(c.items);
        frame();
        frame();
        // An edit undone, which redo brings back.
        app().push_undo();
        app().undo();
        const ImVec2 field = at(c.field);
        // The slider goes 20, 40 and 60 pixels right and back to 0 with the button held, changing
        // the map on the way out.
        if (c.gesture == Gesture::dragged_there_and_back) {
            frame(field, true);
            for (const float dx : {20.f, 40.f, 60.f}) frame({field.x + dx, field.y}, true);
            EXPECT_FALSE(gen::same_map_items(app().items, c.items)) << "on its way";
            for (const float dx : {40.f, 20.f, 0.f}) frame({field.x + dx, field.y}, true);
            frame(field);
            frame();
        } else {
            const std::string text = c.text;
            // All but the last character first, so the map is checked as already changed while
            // typing; the last character gets a frame of its own before the key.
            type_without_enter(field, text.substr(0, text.size() - 1));
            EXPECT_FALSE(gen::same_map_items(app().items, c.items)) << "on its way";
            ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(text.back()));
            frame();
            press(c.gesture == Gesture::typed_then_escape ? escape_key : enter_key);
        }
        // Whatever the gesture, its edit group is closed once it ends.
        EXPECT_FALSE(app().edit_group_open());
        EXPECT_EQ(!gen::same_map_items(app().items, c.items), c.changes);
        EXPECT_EQ(app().undo_stack.size(), c.changes ? 1u : 0u);
        EXPECT_EQ(app().redo_stack.size(), c.changes ? 0u : 1u);
    }
}

TEST_F(PropertiesPanel, ApplyingQualityLowToSeveralItemsKeepsTheirHighBytesInOneStep) {
    MapItem box = make_item(3, container, 0, 0x5603);
    box.contents.push_back(make_item(4, crate, 0, 0x7804));
    // Selected are items 1, 2 and the content 4 of box 3, but not box 3 itself.
    show({make_item(1, crate, 0, 0x1201), make_item(2, crate, 0, 0x3402), box}, 1);
    app().selection = {1, 2, 4};
    frame();
    type(at("quality low"), "3C");
    EXPECT_TRUE(app().undo_stack.empty()) << "typing the byte changes no item";
    click(at("Apply"));
    // Worked: each selected quality keeps its high byte and takes 0x3C low, 0x1201 to 0x123C,
    // 0x3402 to 0x343C and the contained 0x7804 to 0x783C, while the unselected box keeps 0x5603,
    // all in one step.
    EXPECT_EQ(app().items[0].quality, 0x123C);
    EXPECT_EQ(app().items[1].quality, 0x343C);
    EXPECT_EQ(app().items[2].quality, 0x5603);
    EXPECT_EQ(app().items[2].contents.front().quality, 0x783C);
    EXPECT_EQ(app().undo_stack.size(), 1u);
    EXPECT_TRUE(app().world_outdated);
}

TEST_F(PropertiesPanel, ADepartureShowsItsWaitAsOneBitWithoutRecordingAChange) {
    // Only showing the departure rewrites its quality from 0x0203 to 0x0103, yet records no undo
    // step and leaves map_changed false.
    show({make_item(1, teleport_egg, 0, 0x0203, 0x11, 200)}, 1);
    EXPECT_EQ(app().items.front().quality, 0x0103);
    EXPECT_EQ(app().items.front().map, 200) << "a map that is not stored stays the target";
    EXPECT_TRUE(app().undo_stack.empty());
    EXPECT_FALSE(app().map_changed);
}

TEST_F(PropertiesPanel, ActsOnEditsTheDevicesMapByte) {
    // The device's map byte starts at 0xE4; choosing the equip entry from the Action combo makes
    // it 0xE6 in one step.
    show({make_item(1, calling_device, 0, 0x0241, 0, 0xE4)}, 1);
    click(at("Action"));
    // The combo's list is a popup window of its own, found by the name Dear ImGui gives the first
    // combo list.
    ImGuiWindow* list = window("##Combo_00");
    ASSERT_NE(list, nullptr);
    const std::optional<ImVec2> entry = find(list, "switches them on (equip)");
    ASSERT_TRUE(entry);
    click(*entry);
    EXPECT_EQ(app().items.front().map, 0xE6);
    EXPECT_EQ(app().undo_stack.size(), 1u);

    // Set directly, without a step; the button then turns 0x2B into 0x2F.
    app().items.front().map = 0x2B;
    frame();
    click(at("Use the known actions"));
    EXPECT_EQ(app().items.front().map, 0x2F);
}

TEST_F(PropertiesPanel, AMarkerShowsThePackedShapeAndFrameItStandsFor) {
    // Worked: npc 0xA5 and map 0x10 give the key's 0x510, npc's top three bits (5) above map's
    // eight, and its 5, npc's low five bits; showing loads that texture without marking the map
    // changed.
    show({make_item(1, marker, 0, 0x09, 0xA5, 0x10)}, 1);
    EXPECT_TRUE(app().shape_textures.contains((0x510 << 16) | 5));
    EXPECT_FALSE(app().map_changed);
}

TEST_F(PropertiesPanel, TheMissingHalfOfAnNpcPairAndItsMhatcherEggJoinTheMapAsOneStepEach) {
    // The new half copies item 1's quality and position, takes frame 1 and a fresh id, and is
    // selected, all in one step.
    show({make_item(1, npc_pair, 0, 0x0821, 0x02, 0x00, 3000, 3000)}, 1);
    click(at("Make the pair's other object here"));
    ASSERT_EQ(app().items.size(), 2u);
    const MapItem& kind = app().items.back();
    EXPECT_EQ(kind.frame, 1);
    EXPECT_EQ(kind.quality, 0x0821);
    EXPECT_EQ(std::tie(kind.x, kind.y), std::tie(app().items.front().x, app().items.front().y));
    EXPECT_NE(kind.id, 1);
    EXPECT_TRUE(app().selection.contains(kind.id));
    EXPECT_EQ(app().undo_stack.size(), 1u);

    // Now a pair that nothing sets off: a MHATCHER egg can be added.
    app().selection = {1};
    frame();
    // Worked egg: a trigger egg with quality 5, the class listed as 0x05 MHATCHER in the type
    // combo, and map 0x21, the pair's quality low byte; it is the second undo step.
    const ImVec2 add = at("Add a MHATCHER egg here");
    click(add);
    ASSERT_EQ(app().items.size(), 3u);
    const MapItem& egg = app().items.back();
    EXPECT_EQ(egg.shape, trigger_egg);
    EXPECT_EQ(egg.quality, 5);
    EXPECT_EQ(egg.map, 0x21);
    EXPECT_EQ(egg.npc, 0x44);
    EXPECT_EQ(app().undo_stack.size(), 2u);
    EXPECT_EQ(app().status, "MHATCHER egg added: move it where the player should set the NPC off.");

    // Counted now, the egg leaves no button; nor does a missing MHATCHER class.
    app().selection = {1};
    frame();
    // Once the egg is in the map the button is gone.
    EXPECT_FALSE(find(panel(), "Add a MHATCHER egg here"));
    app().items.pop_back();
    // A class table of 1233 entries just reaches npc_pair's index, where it puts a MONSTER class
    // of 32 zero bytes; the button stays hidden and no item is added.
    std::vector<sample::UsecodeClassEntry> classes(1233);
    classes[npc_pair] = {"MONSTER", Bytes(32, 0)};
    app().usecode_classes = std::make_unique<UsecodeClasses>(classes_of(classes));
    frame();
    EXPECT_FALSE(find(panel(), "Add a MHATCHER egg here"));
    EXPECT_EQ(app().items.size(), 2u);
}

TEST_F(PropertiesPanel, NpcPairEditsChangeBothHalvesInOneStep) {
    show({make_item(1, npc_pair, 0, 0x0521, 0x02, 0x08, 3000, 3000),
          make_item(2, npc_pair, 1, 0x0821, 0x03, 0x05, 3010, 3000)},
         1);
    // Dragging the slider 60 pixels right in 10-pixel steps is one gesture and one undo step over
    // both halves; the quality low bytes and the kept npc bits are checked on both.
    const ImVec2 slider = at("Record +0x12");
    frame(slider, true);
    for (float dx = 10; dx <= 60; dx += 10) frame({slider.x + dx, slider.y}, true);
    frame({slider.x + 60, slider.y});
    frame();
    ASSERT_EQ(app().undo_stack.size(), 1u);
    EXPECT_EQ(app().items[0].npc & 0x0F, 0x02) << "the direction stays";
    EXPECT_EQ(app().items[1].npc, 0x03) << "the type stays";
    EXPECT_EQ(app().items[0].quality & 0xFF, 0x21);
    EXPECT_EQ(app().items[1].quality & 0xFF, 0x21);
}

TEST_F(PropertiesPanel, ItemsFromOutsideDrawWithoutChangingOrEnding) {
    MapItem full_box = make_item(1, container);
    full_box.contents.push_back(make_item(2, container, 0, 0, 0, 0, 1));
    full_box.contents.back().contents.push_back(make_item(3, crate, 0, 0, 0, 0, 2));
    MapItem device = make_item(1, calling_device, 0, 0xFF41, 0xFF, 0xFF);
    // Each case lies outside some table; showing it must neither change the map nor push a step.
    const MapItem cases[] = {
        make_item(1, trigger_egg, 0, 0x0007),  // class 0x907 is cut short: no events, no throw
        make_item(1, trigger_egg, 0, 0x0020),  // class 0x920 is missing
        make_item(1, monster_egg),             // no NPC template
        make_item(1, glob_egg, 0, 0xFFFF),     // no such glob
        make_item(1, teleport_egg, 1, 0xFF1E),
        make_item(1, teleport_egg, 7, 0xFFFF, 0xFF, 0xFF),
        make_item(1, marker, 0, 0, 0xFF, 0xFF),
        make_item(1, npc_pair, 5),
        make_item(1, 0xFFFF, 0xFF, 0xFFFF, 0xFF, 0xFF),  // past every table
        device,
        full_box,
    };
    for (const MapItem& item : cases) {
        // Reset per case, so each item is judged alone.
        app().map_changed = false;
        show({item}, 1);
        frame();
        EXPECT_FALSE(app().map_changed) << item.shape;
        EXPECT_TRUE(app().undo_stack.empty()) << item.shape;
    }
}

TEST_F(PropertiesPanel, ContentRowsAreDeletedAndAddedAsOneStepEachAndStayMarkedContained) {
    MapItem box = make_item(1, container, 0, 0, 0, 0, 1000, 1000);
    box.contents = {make_item(2, crate, 0, 0x11), make_item(3, crate, 0, 0x22)};
    show({box}, 1);
    // Opens the Contents section so its rows are drawn.
    click(at("Contents"));
    const int first_row = 0;
    // Row 0's delete button: the label x hashed under the row index, as Dear ImGui hashes an
    // integer id pushed inside the item's block.
    const ImGuiID delete_first = ImHashStr("x", 0, ImHashData(&first_row, sizeof first_row, shown_item_seed()));
    const std::optional<ImVec2> x_button = find(panel(), delete_first);
    ASSERT_TRUE(x_button);
    click(*x_button);
    ASSERT_EQ(app().items.front().contents.size(), 1u);
    // Deleting row 0 leaves the second row, quality 0x22, in one step.
    EXPECT_EQ(app().items.front().contents.front().quality, 0x22);
    EXPECT_EQ(app().undo_stack.size(), 1u);

    // Brush shape crate, frame 2, to be added as a content row.
    app().tool = 1;
    app().brush_shape = crate;
    app().brush_frame = 2;
    frame();
    click(at("Add the brush's shape"));
    ASSERT_EQ(app().items.front().contents.size(), 2u);
    const MapItem& added = app().items.front().contents.back();
    // The added row gets the same flags 8 and x 1 given to the content row in the framed-item
    // test.
    EXPECT_EQ(std::tuple(added.shape, added.frame, added.flags, added.x), std::tuple(crate, 2, 8, 1));
    EXPECT_EQ(app().undo_stack.size(), 2u);
}

// The panel keys an item's widgets by the item, but not its sections: one opened for an item
// stays open for the next one shown.
TEST_F(PropertiesPanel, ASectionOpenedForOneItemStaysOpenForTheNext) {
    MapItem first = make_item(1, container);
    first.contents = {make_item(3, crate)};
    MapItem second = make_item(2, container);
    second.contents = {make_item(4, crate)};
    show({first, second}, 1);
    click(at("Contents"));
    app().selection = {2};
    frame();
    const int first_row = 0;
    // Row 0's delete button of item 4 is found under item 2's seed, so the section opened for item
    // 1 is open here too.
    EXPECT_TRUE(find(panel(), ImHashStr("x", 0, ImHashData(&first_row, sizeof first_row, shown_item_seed()))));
}

TEST_F(PropertiesPanel, SelectTheLinkedItemsGathersTheScriptedItemsOfTheLink) {
    // The device's quality low byte 0x41 is shared by the marker, the crate and the glob egg; only
    // the marker joins, and the device with 0x42 does not.
    show({make_item(1, calling_device, 0, 0x0241), make_item(2, marker, 0, 0x41), make_item(3, crate, 0, 0x41),
          make_item(4, glob_egg, 0, 0x41), make_item(5, calling_device, 0, 0x42)},
         1);
    app().framed_id = 1;
    click(at("Select the linked items"));
    EXPECT_EQ(app().selection, (std::set<std::int32_t>{1, 2}));
    EXPECT_EQ(app().framed_id, 1);
}

TEST_F(PropertiesPanel, OnlyAShapeOfSeveralFramesHasAFrameSlider) {
    constexpr std::uint16_t three_frames = 1532;
    // A crate has no Frame slider; three_frames gets one, and a 200-pixel drag to the right ends
    // on the last frame, 2.
    show({make_item(1, crate)}, 1);
    EXPECT_FALSE(find(panel(), "Frame"));
    show({make_item(1, three_frames)}, 1);
    const ImVec2 slider = at("Frame");
    frame(slider, true);
    for (float dx = 20; dx <= 200; dx += 20) frame({slider.x + dx, slider.y}, true);
    frame({slider.x + 200, slider.y});
    EXPECT_EQ(app().items.front().frame, 2);
}

TEST_F(PropertiesPanel, ATriggerEggsTypeIsChosenAmongItsClassesKeepingItsParameter) {
    // In quality 0x4209 the class is the low byte and the parameter the high byte, so choosing
    // 0x05 MHATCHER gives 0x4205.
    show({make_item(1, trigger_egg, 0, 0x4209, 0x22, 3)}, 1);
    click(at("Type (class)"));
    ImGuiWindow* list = window("##Combo_00");
    ASSERT_NE(list, nullptr);
    const std::optional<ImVec2> hatcher = find(list, "0x05 MHATCHER");
    ASSERT_TRUE(hatcher);
    EXPECT_FALSE(find(list, "0x06 EMPTYTRG")) << "an empty class is no type";
    click(*hatcher);
    EXPECT_EQ(app().items.front().quality, 0x4205);
    EXPECT_EQ(app().undo_stack.size(), 1u);
}

TEST_F(PropertiesPanel, AMonsterEggsDirectionGoesToFifteenAndItsFirstChangeAddsTheTemplate) {
    // npc 0x20 and map 0xF8; dragging Direction 200 pixels right takes it to its top, 15, so npc's
    // low nibble becomes F and its high nibble stays: 0x20 to 0x2F.
    show({make_item(1, monster_egg, 0, 0, 0x20, 0xF8)}, 1);
    const ImVec2 slider = at("Direction");
    frame(slider, true);
    for (float dx = 20; dx <= 200; dx += 20) frame({slider.x + dx, slider.y}, true);
    frame({slider.x + 200, slider.y});
    frame();
    const MapItem& egg = app().items.front();
    EXPECT_EQ(egg.npc, 0x2F);
    EXPECT_EQ(egg.map, 0xF8) << "bits 3-7 stay, lowest difficulty 1 stays";
    // The first change also adds one content item, shape 2 with flags 8, within the same undo
    // step.
    ASSERT_EQ(egg.contents.size(), 1u);
    EXPECT_EQ(std::tuple(egg.contents.front().shape, egg.contents.front().flags), std::tuple(2, 8));
    EXPECT_EQ(app().undo_stack.size(), 1u);
}

TEST_F(PropertiesPanel, EveryItemOfTheSampleMapShowsWithoutAChange) {
    // Opens the sample mod on its properties map instead of the harness default.
    EditorOptions options = harness().options();
    options.mod_folder = harness().data() / "mods" / "view";
    options.start_map = sample::editor_mod::properties_map;
    open(options);
    ASSERT_EQ(app().map_number, sample::editor_mod::properties_map);
    std::vector<std::int32_t> ids;
    // Collects ids three levels deep: top-level items, their contents and the contents of those,
    // 15 in all.
    for (const MapItem& item : app().items) {
        ids.push_back(item.id);
        for (const MapItem& inner : item.contents) {
            ids.push_back(inner.id);
            for (const MapItem& innermost : inner.contents) ids.push_back(innermost.id);
        }
    }
    ASSERT_EQ(ids.size(), 15u);
    // Each item is shown for two frames in turn; none may push a step or mark the map changed.
    for (const std::int32_t id : ids) {
        app().selection = {id};
        frame();
        frame();
    }
    EXPECT_TRUE(app().undo_stack.empty());
    EXPECT_FALSE(app().map_changed);
    const auto departure = std::find_if(app().items.begin(), app().items.end(), [](const MapItem& item) {
        return item.shape == teleport_egg && item.frame == 0;
    });
    ASSERT_NE(departure, app().items.end());
    EXPECT_EQ(departure->quality, 0x0103);

    // The pair's MHATCHER egg stands 3201 units away: nothing fires the NPC, and one more can be added.
    app().selection = {app().items[4].id};
    frame();
    click(at("Add a MHATCHER egg here"));
    // One item joins the top level, making 13.
    EXPECT_EQ(app().items.size(), 13u);
}

TEST_F(PropertiesPanel, TheShippedSettingOfADeviceIsAppliedKeepingItsLinkAndPackedShape) {
    constexpr std::uint16_t gun = 1527;
    // The setting is keyed by the device shape in the high 16 bits and the linked shape, the gun,
    // in the low 16.
    app().link_settings[std::uint32_t{calling_device} << 16 | gun] = {
        .argument = 9, .map_bits = 0x15, .count = 3, .total = 4};
    MapItem device = make_item(1, calling_device, 0, 0x0241, 0, 0x04);
    device.set_packed_shape(gun);
    show({device, make_item(2, gun, 0, 0x41, 0, 0, 50)}, 1);
    click(at("Set as in the original maps"));
    // Worked: argument 9 goes into quality's high byte, 0x0241 to 0x0941, keeping the link 0x41;
    // map becomes 0xA0 with map_bits 0x15 set in it; packed_shape() still reads gun. One step.
    EXPECT_EQ(app().items.front().quality, 0x0941);
    EXPECT_EQ(app().items.front().map, 0xA0 | 0x15);
    EXPECT_EQ(app().items.front().packed_shape(), gun);
    EXPECT_EQ(app().undo_stack.size(), 1u);
}

// Opens the combo at activity 5, sweeps its list every 2 pixels recording each newly hovered id in
// order, and compares with ids hashed from the expected labels, so both the offered activities and
// their order are checked.
TEST(NpcActivityCombo, OffersOnlyTheKnownActivities) {
    test::EditorHarness harness;
    harness.open();
    test::set_up_imgui_frames({800, 600});
    std::int32_t activity = 5;
    const auto draw = [&activity](ImVec2 mouse, bool left) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = left;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({400, 100});
        ImGui::Begin("combo");
        npc_activity_combo("activity", activity);
        ImGui::End();
        ImGui::EndFrame();
    };
    test::InLanguage english{test::english};
    // Two frames place the window before the combo is clicked 20 and 8 pixels inside it.
    draw({-1, -1}, false);
    draw({-1, -1}, false);
    ImGuiWindow* host = ImGui::FindWindowByName("combo");
    const ImVec2 combo{host->InnerRect.Min.x + 20, host->InnerRect.Min.y + 8};
    draw(combo, true);
    draw(combo, false);
    draw({-1, -1}, false);
    ImGuiWindow* list = ImGui::FindWindowByName("##Combo_00");
    ASSERT_NE(list, nullptr);
    std::vector<ImGuiID> rows;
    for (float y = list->InnerRect.Min.y + 1; y < list->InnerRect.Max.y; y += 2) {
        draw({list->InnerRect.Min.x + 10, y}, false);
        const ImGuiID hovered = ImGui::GetCurrentContext()->HoveredId;
        // Consecutive repeats are dropped, since each row spans several probes.
        if (hovered != 0 && (rows.empty() || rows.back() != hovered)) rows.push_back(hovered);
    }
    std::vector<ImGuiID> offered;
    // Eleven rows: activities 0 to 3, 5 and 7 to 12; 4 and 6 are not offered.
    for (const char* row : {"0 none", "1 stand (waits to see the player)", "2 loiter around its place",
                            "3 walk straight on", "5 attack", "7 surrender", "8 guard", "9 combat (variant 9)",
                            "10 combat (variant 10)", "11 combat (variant 11)", "12 combat (variant 12)"})
        offered.push_back(ImHashStr(row, 0, list->IDStack.front()));
    EXPECT_EQ(rows, offered);
}

}  // namespace
}  // namespace halvrost::editor
