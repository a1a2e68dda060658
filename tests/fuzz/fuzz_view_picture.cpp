// Bytes as the open map's FIXED.DAT entry, shown in the editor's map view over the synthetic
// editor data: the view world is rebuilt, the picture drawn at two zooms and items picked at a
// few points. Nothing may fail, whatever the records hold.
#include <cstdint>
#include <memory>

#include "editor/editor_app.h"
#include "gen/map_items.h"
#include "sample-data/editor_kit_data.h"
#include "support/temp_dir.h"
#include "world/world.h"

namespace {

using namespace halvrost;
using namespace halvrost::editor;

struct ViewSetup {
    testing::TempDir dir;
    std::unique_ptr<EditorApp> app;
    ViewSetup() {
        sample::write_editor_data_folder(dir.path());
        EditorOptions options;
        options.data_folder = dir.path();
        options.mod_folder = dir / "mods" / "editor";
        app = std::make_unique<EditorApp>(std::move(options), [] { return 0.0; });
        app->view_w = 320;
        app->view_h = 200;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ViewSetup setup;
    EditorApp& app = *setup.app;
    app.items = gen::parse_map_items(ByteSpan(data, size));
    app.show_invisible = size % 2 == 0;
    app.world_outdated = true;
    if (!app.items.empty()) app.centre_on(app.items.front().x, app.items.front().y, app.items.front().z);
    for (const float zoom : {1.f, 0.5f}) {
        app.zoom = zoom;
        app.picture_outdated = true;
        app.update_view_picture();
        // Only the first update rebuilds the world; drawing reads it and leaves it as it was.
        if (zoom == 1.f && !app.view_world->check_invariants().empty()) __builtin_trap();
        for (const float x : {0.f, 17.f, 160.f, 319.f})
            for (const float y : {0.f, 100.f, 199.f}) (void)app.pick_items_at(x, y);
    }
    return 0;
}
