// The modal dialogs driven by clicks, frame by frame: quitting with unsaved changes, opening a map
// from the list and the dialogs' titles; and the order in which a frame draws its windows.
#include <imgui.h>
#include <imgui_internal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawn_text.h"
#include "editor/editor_app.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "frame_driver.h"

namespace halvrost::editor {
namespace {

// harness_ is declared before app_, so it is built first; app_ is bound to the app it opens. The
// constructor then runs two frames before any test body.
class EditorDialogs : public ::testing::Test {
protected:
    EditorDialogs() : app_(harness_.open()) {
        test::set_up_imgui_frames({1600, 900});
        frame();
        frame();
    }

    EditorApp& app() { return app_; }

    void frame() { test::run_frame(app_); }
    void click(ImVec2 at) { test::click_at(app_, at); }
    // Opens the requested dialog: it fits and centres itself over its first frames.
    void settle() {
        for (int n = 0; n < 3; ++n) frame();
    }
    // The open dialog's window; none when it is closed.
    static const ImGuiWindow* dialog(const char* name) {
        const ImGuiWindow* window = ImGui::FindWindowByName(name);
        return window != nullptr && window->Active ? window : nullptr;
    }
    // The centre of the n-th button (from 0) of the row `lines` text lines below the top of the
    // dialog's contents, the buttons labelled as given.
    static ImVec2 button(const ImGuiWindow& window, float below, std::initializer_list<const char*> labels,
                         std::size_t n) {
        const ImGuiStyle& style = ImGui::GetStyle();
        float x = window.ContentRegionRect.Min.x;
        for (const char* label : labels) {
            const float width = ImGui::CalcTextSize(label).x + 2 * style.FramePadding.x;
            if (n-- == 0) return {x + width / 2, window.ContentRegionRect.Min.y + below + ImGui::GetFrameHeight() / 2};
            x += width + style.ItemSpacing.x;
        }
        return {};
    }
    // The vertical step from one text line to the next: one line's height plus the spacing between
    // items.
    static float line() { return ImGui::GetTextLineHeight() + ImGui::GetStyle().ItemSpacing.y; }

private:
    test::EditorHarness harness_;
    EditorApp& app_;
    test::InLanguage english_{test::english};
};

TEST_F(EditorDialogs, SaveAndQuitKeepsTheEditorOpenWhenTheSaveFails) {
    const auto buttons = {"Save and quit", "Quit without saving", "Cancel"};
    struct Case {
        const char* mod_text;  // nullptr keeps the mod folder
        std::size_t button;
        bool quits;
    };
    // Cases: an empty mod folder text makes the save fail, so the editor stays; Cancel also stays;
    // a save into the real folder quits.
    for (const Case c : {Case{"", 0, false}, Case{nullptr, 2, false}, Case{nullptr, 0, true}}) {
        app().map_changed = true;
        if (c.mod_text != nullptr) app().mod_folder_text = c.mod_text;
        // With map_changed set, can_quit refuses and asks for the dialog instead.
        EXPECT_FALSE(app().can_quit());
        settle();
        const ImGuiWindow* quit = dialog("###quit");
        ASSERT_NE(quit, nullptr);
        click(button(*quit, line(), buttons, c.button));
        EXPECT_EQ(dialog("###quit"), nullptr) << c.button;
        EXPECT_EQ(app().quit_confirmed, c.quits) << c.button;
        EXPECT_EQ(app().unsaved(), !c.quits) << c.button;
        // Restored from mod_data so the next case saves into the real mod folder again.
        app().mod_folder_text = app().mod_data.mod_folder().string();
    }
    // Quitting without saving leaves the changes.
    app().quit_confirmed = false;
    app().map_changed = true;
    app().can_quit();
    settle();
    click(button(*dialog("###quit"), line(), buttons, 1));
    EXPECT_TRUE(app().quit_confirmed);
    EXPECT_TRUE(app().unsaved());
}

TEST_F(EditorDialogs, OpenAMapFromTheList) {
    const std::vector<std::int32_t> maps = app().map_numbers();
    ASSERT_GE(maps.size(), 2u);
    ASSERT_EQ(app().map_number, maps.front());
    // The last map, so a successful open is visible against the first map, which is current.
    app().open_map_choice = maps.back();
    app().open_map_requested = true;
    settle();
    const ImGuiWindow* open = dialog("###open_map");
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(app().open_map_requested);
    // Below the heading and the 300-pixel list.
    click(button(*open, line() + 300 + ImGui::GetStyle().ItemSpacing.y, {"Open", "Cancel"}, 0));
    EXPECT_EQ(dialog("###open_map"), nullptr);
    EXPECT_EQ(app().map_number, maps.back());
}

TEST(EditorDialogTitles, EachDialogShowsItsTitleInTheInterfaceLanguage) {
    struct Case {
        // A pointer to member, so one loop can raise each dialog's request flag.
        bool EditorApp::*request;
        const char* id;
        const char* english;
        const char* french;
    };
    const Case cases[] = {
        {&EditorApp::open_map_requested, "open_map", "Open a map", "Ouvrir une carte"},
        {&EditorApp::confirm_quit_requested, "quit", "Quit", "Quitter"},
        {&EditorApp::save_prefab_requested, "save_prefab", "Save the selection as a prefab",
         "Enregistrer la sélection comme prefab"},
    };
    for (const Case& c : cases)
        for (const int language : {test::english, test::french}) {
            const test::InLanguage in(language);
            // A fresh harness for each dialog and language, so no dialog from a previous case is
            // still open.
            test::EditorHarness harness;
            EditorApp& app = harness.open();
            test::set_up_imgui_frames({1600, 900});
            app.*c.request = true;
            for (int n = 0; n < 3; ++n) test::run_frame(app);
            // ImGui takes the part after "###" as the window's ID, so the same name finds the
            // dialog whatever title the language gives it.
            const ImGuiWindow* dialog = ImGui::FindWindowByName((std::string("###") + c.id).c_str());
            ASSERT_TRUE(dialog != nullptr && dialog->Active) << c.id;
            const std::string title = language == test::english ? c.english : c.french;
            EXPECT_EQ(std::string(dialog->Name), title + "###" + c.id);
            if (language == test::english) {
                // Only the English title is compared with the drawn text; the French one is
                // checked through the window name alone.
                EXPECT_EQ(test::drawn_lines(*dialog).front(), title);
            }
        }
}

TEST(EditorFrameOrder, PanelsThenTheExamplesWindowThenTheDialogs) {
    const test::InLanguage english(test::english);
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    test::set_up_imgui_frames({1600, 900});
    app.glob_editor_open = true;
    app.check_level = true;
    app.find_examples(sample::kit_shape::trigger_egg);
    app.confirm_quit_requested = true;
    for (int n = 0; n < 3; ++n) test::run_frame(app);
    std::vector<int> order;
    for (const char* name : {"##left", "###properties", "##status", "Glob editor", "Level check",
                             "Examples from the original maps", "###quit"}) {
        const ImGuiWindow* window = ImGui::FindWindowByName(name);
        ASSERT_TRUE(window != nullptr && window->Active) << name;
        // BeginOrderWithinContext grows with each window begun in a frame. A sorted list means the
        // windows were drawn in the order listed: panels, tool windows, examples, then the quit
        // dialog.
        order.push_back(window->BeginOrderWithinContext);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << ::testing::PrintToString(order);
}

}  // namespace
}  // namespace halvrost::editor
