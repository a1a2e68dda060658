// The view's private World: the open map's top-level items (and the pieces of its glob eggs) as
// the game would hold them, so that the game's display list draws and picks them.
#include <string>

#include "editor/editor_app.h"
#include "editor/localised_text.h"
#include "editor/glob_piece_item.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr std::uint32_t editor_marker_flag = 0x10000;  // the display list skips such shapes
constexpr std::uint16_t contained_flag = 0x08;
constexpr std::uint16_t invisible_flag = 0x10;
constexpr std::uint16_t glob_piece_flags = 0x82;
constexpr std::uint8_t glob_egg_family = 3;

constexpr LocalisedText incomplete_view{"Vue incomplète : ", "Incomplete view: "};

}  // namespace

std::uint8_t EditorApp::family_of(std::uint16_t shape) const {
    return shape < type_flags.size() ? type_flags[shape].family : 0;
}

const World& EditorApp::blank_view_world() {
    if (blank_view_world_ && blank_view_markers_ == show_markers && blank_view_flags_ == type_flags)
        return *blank_view_world_;
    std::vector<ShapeInfo> flags = type_flags;
    if (show_markers)
        for (ShapeInfo& info : flags) info.flags &= ~editor_marker_flag;
    blank_view_world_ = std::make_unique<World>(std::move(flags));
    blank_view_flags_ = type_flags;
    blank_view_markers_ = show_markers;
    return *blank_view_world_;
}

void EditorApp::rebuild_view_world() {
    // The blank World copied over the old one keeps the old one's item index and cell lists with
    // their room, so the rebuild after each edit allocates little.
    const World& blank = blank_view_world();
    if (view_world)
        *view_world = blank;
    else
        view_world = std::make_unique<World>(blank);
    map_id_of.clear();
    world_id_of.clear();
    const std::uint16_t hidden = show_invisible ? contained_flag | invisible_flag : contained_flag;
    try {
        for (const MapItem& item : items) {
            if (item.shape == 0) continue;
            Item added;
            added.shape = item.shape;
            added.frame = item.frame;
            added.x = item.x;
            added.y = item.y;
            added.z = item.z & 0xFF;
            added.quality = item.quality;
            added.npc = item.npc;
            added.map = item.map;
            added.flags = static_cast<std::uint16_t>(item.flags & ~hidden);
            const std::uint16_t id = view_world->add_item(std::move(added)).id;
            map_id_of[id] = item.id;
            world_id_of[item.id] = id;
            if (!show_glob_contents || family_of(item.shape) != glob_egg_family || item.quality == 0) continue;
            for (const GlobItem& piece : glob_items(item.quality))
                map_id_of[view_world->add_item(glob_piece_item(item, piece, glob_piece_flags)).id] = item.id;
        }
    } catch (const ItemTableFull& error) {
        set_status(text_in_language(incomplete_view) + error.what());
    }
    world_item_count = view_world->items.size();
    picture_outdated = true;
    run_checks();
}

}  // namespace halvrost::editor
