// A real EditorApp on the sample data's `generator/` folder with each of its mods: the view's
// switches and the other values every run starts with, and an egg that can be clicked as soon as
// it is placed.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "editor/editor_app.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "frame_driver.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

namespace fs = std::filesystem;

// Each test gets its own harness, but all of them share one sample folder. It is written once for
// the whole suite and read through generator().
class EditorDefaults : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sample_ = std::make_unique<testing::TempDir>();
        sample::write_sample_data(sample_->path());
    }
    // Releasing the TempDir after the last test of the suite; the static outlives every fixture
    // instance, so no test can still hold an app on it.
    static void TearDownTestSuite() { sample_.reset(); }

    static fs::path generator() { return sample_->path() / "generator"; }
    // Starts from the harness's options and changes only the two folders, so every other option
    // stays as the harness sets it for each mod.
    EditorOptions options(const fs::path& mod) const {
        EditorOptions options = harness_.options();
        options.data_folder = generator();
        options.mod_folder = mod;
        return options;
    }

    static std::unique_ptr<testing::TempDir> sample_;
    test::EditorHarness harness_;
};

// Definition of the static member. It stays null until SetUpTestSuite runs, so generator() must
// not be called before the suite starts.
std::unique_ptr<testing::TempDir> EditorDefaults::sample_;

TEST_F(EditorDefaults, EveryModStartsWithTheViewSwitchesOnButClickThrough) {
    std::size_t mods = 0;
    // The directory order is unspecified. That does not matter here, since each mod is opened and
    // checked on its own and only the count is kept.
    for (const fs::directory_entry& mod : fs::directory_iterator(generator() / "mods")) {
        EditorApp& app = harness_.open(options(mod.path()));
        const std::string name = mod.path().filename().string();
        EXPECT_EQ(std::tuple(app.show_markers, app.show_invisible, app.show_glob_contents, app.show_egg_zones,
                             app.show_links, app.click_through_globs),
                  std::tuple(true, true, true, true, true, false))
            << name;
        EXPECT_EQ(std::tuple(app.zoom, app.grid_step, app.max_z, app.work_z, app.tool), std::tuple(1.f, 32, 255, 0, 0))
            << name;
        EXPECT_EQ(std::tuple(app.gen_seed, app.gen_biome, app.gen_rooms, app.gen_locks, app.gen_storeys, app.gen_guards),
                  std::tuple(1, -1, 0, -1, -1, true))
            << name;
        EXPECT_EQ(std::tuple(app.paste_renumbers_links, app.only_eggs_and_scripted, app.check_level),
                  std::tuple(true, true, false))
            << name;
        ++mods;
    }
    // More than one mod, so the loop cannot pass trivially on an empty or single-mod folder.
    EXPECT_GT(mods, 1u);
}

TEST_F(EditorDefaults, AnEggPlacedInTheViewIsClickedAtOnce) {
    const test::InLanguage english(test::english);
    struct Case {
        const char* name;
        std::int32_t tool;
    };
    // The same steps run for both egg tools; each case opens the "editor" mod again before placing
    // its egg.
    for (const Case c : {Case{"trigger egg", trigger_tool}, Case{"departure egg", departure_tool}}) {
        EditorApp& app = harness_.open(options(generator() / "mods" / "editor"));
        test::set_up_imgui_frames({1600, 900});
        // Far from the map's own items.
        app.centre_on(20000, 20000, 0);
        // Frames run before the first click; the click points below are computed from the view's
        // rectangle (view_x, view_w and so on).
        for (int n = 0; n < 2; ++n) test::run_frame(app);
        app.choose_tool(c.tool, 5);
        const std::size_t before = app.items.size();
        test::click_at(app, {app.view_x + app.view_w / 2, app.view_y + app.view_h / 2});
        ASSERT_EQ(app.items.size(), before + 1) << c.name;
        // A copy rather than a reference, so the egg's id and position stay usable whatever later
        // clicks do to the items vector.
        const MapItem egg = app.items.back();
        test::click_at(app, {app.view_x + 20, app.view_y + 20}, true);  // a right click ends the tool
        ASSERT_EQ(app.tool, 0) << c.name;
        // Emptied so the check below sees only what the click on the egg selects, not what placing
        // it may have left selected.
        app.selection.clear();
        const auto [x, y] = app.world_to_window(egg.x, egg.y, egg.z);
        // Two pixels above the window point that world_to_window gives for the egg's position.
        const ImVec2 on_egg{static_cast<float>(x), static_cast<float>(y) - 2};
        test::click_at(app, on_egg);
        EXPECT_EQ(app.selection, std::set<std::int32_t>{egg.id}) << c.name;

        // Without the markers the egg is no longer drawn, so the click falls on empty ground.
        test::choose_from_menu(app, "View", "Editor markers (eggs...)");
        ASSERT_FALSE(app.show_markers) << c.name;
        test::click_at(app, on_egg);
        EXPECT_TRUE(app.selection.empty()) << c.name;
    }
}

}  // namespace
}  // namespace halvrost::editor
