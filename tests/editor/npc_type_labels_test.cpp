// The NPC type chooser's texts, and the combo drawn in a Dear ImGui frame.
#include "editor/npc_type_labels.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "editor_harness.h"
#include "editor_language.h"
#include "gamedata/flex_archive.h"
#include "sample-data/flex_image.h"
#include "sample-data/npc_types_data.h"

namespace halvrost::editor {
namespace {

// Packs the sample records into an in-memory DTABLE.FLX archive and reads them back with
// npc_types_from_archive.
dtable::NpcTypes types_of(std::vector<sample::NpcTypeRecord> records) {
    return dtable::npc_types_from_archive(FlexArchive(sample::dtable_file(records), "DTABLE.FLX"));
}

// Class-name callback that yields "C" plus the number, so each expected string shows which class
// number reached the label.
std::string name_of(std::uint16_t cls) { return "C" + std::to_string(cls); }

TEST(EditorNpcTypeLabels, PreviewAndRows) {
    std::vector<sample::NpcTypeRecord> records(64);
    records[3] = {.hit_points = 45, .shape = 0x2C3};
    records[4] = {.hit_points = 7, .shape = 2048};
    const dtable::NpcTypes types = types_of(records);
    struct Case {
        std::uint32_t type;
        std::string preview;
    };
    // A preview is the type, the shape in three-digit hex and the class name. For shape 2048
    // (0x800) the callback is not used and the name stays empty. Type 64 lies past the 64 records
    // and type 0 is a blank record; both show shape 0 and C0.
    for (const Case& c : {Case{3, "3 0x2C3 C707"}, Case{4, "4 0x800 "}, Case{64, "64 0x000 C0"}, Case{0, "0 0x000 C0"}})
        EXPECT_EQ(npc_type_preview(types, c.type, name_of), c.preview) << c.type;
    test::InLanguage english(test::english);
    // A row adds padding and the hit points, with the unit taken from the active language: HP in
    // English, PV in French.
    EXPECT_EQ(npc_type_row(types, 3, name_of), " 3  0x2C3 C707  (45 HP)");
    test::InLanguage french(test::french);
    EXPECT_EQ(npc_type_row(types, 4, name_of), " 4  0x800   (7 PV)");
}

TEST(EditorNpcTypeLabels, ComboDrawsWithoutAChoice) {
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    test::set_up_imgui_frames(ImVec2(640, 480));
    ImGui::NewFrame();
    ImGui::Begin("eggs");
    std::int32_t type = 5;
    // No popup is opened in this frame, so the combo reports no choice and leaves type at 5.
    EXPECT_FALSE(app.npc_type_combo("type", type));
    EXPECT_EQ(type, 5);
    ImGui::End();
    ImGui::EndFrame();
}

}  // namespace
}  // namespace halvrost::editor
