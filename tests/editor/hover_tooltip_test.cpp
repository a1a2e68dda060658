// The hover tooltip of a real EditorApp on the generator kit, read back from what it drew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawn_text.h"
#include "editor/editor_app.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "frame_driver.h"
#include "gen/item_ids.h"
#include "map_item_maker.h"

namespace halvrost::editor {
namespace {

namespace kit = sample::editor_kit;

TEST(HoverTooltip, NamesAnItemByTheClassOfItsScript) {
    const test::InLanguage english(test::english);
    test::EditorHarness harness;
    struct Case {
        const char* name;
        std::uint16_t shape;
        std::uint16_t quality;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // A trigger egg runs the class of its trigger type, 0x900 + its quality low byte.
        {"trigger egg", sample::kit_shape::trigger_egg, 0x0100 | kit::hatcher_type,
         {"egg MHATCHER 0x05 (id 1)", "0x011 trigger egg  (20000, 20000, 0)"}},
        // Any other item the class of its shape.
        {"gun control", sample::kit_shape::gun_control, 0x0042,
         {"GUNCTRL (q 0x0042)", "0x5F8 scenery  (20000, 20000, 0)", "quality low 0x42"}},
    };
    for (const Case& c : cases) {
        EditorApp& app = harness.open();
        test::set_up_imgui_frames({1600, 900});
        app.items.push_back(test::make_item(gen::next_item_id(), c.shape, 0, c.quality, 0, 1, 20000, 20000));
        app.world_outdated = true;
        app.centre_on(20000, 20000, 0);
        for (int n = 0; n < 2; ++n) test::run_frame(app);
        const auto [x, y] = app.world_to_window(20000, 20000, 0);
        const ImVec2 on_item{static_cast<float>(x), static_cast<float>(y) - 2};
        // The tooltip shows from the fifth frame on and fits its text from the next.
        for (int n = 0; n < 7; ++n) test::run_frame(app, {.mouse = on_item, .seconds = 0.1f});
        const ImGuiWindow* tooltip = ImGui::FindWindowByName("##Tooltip_00");
        ASSERT_TRUE(tooltip != nullptr && tooltip->Active) << c.name;
        EXPECT_EQ(test::drawn_lines(*tooltip), c.lines) << c.name;
    }
}

}  // namespace
}  // namespace halvrost::editor
