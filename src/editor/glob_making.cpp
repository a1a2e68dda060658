// EditorApp::make_glob and explode_glob: selected plain scenery of one 512 x 512 cell becomes a new
// glob with a glob egg in its place, and a glob egg becomes separate items again.
#include <algorithm>
#include <optional>
#include <string>

#include "editor/editor_app.h"
#include "editor/glob_texts.h"
#include "editor/item_tree.h"
#include "gen/glob_items.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr std::int32_t cell_mask = ~0x1FF;
constexpr std::uint16_t glob_egg_shape = 16;

// No egg (the egg families are those that do not link by quality) and nothing a piece cannot keep.
bool is_plain_scenery(const MapItem& item, std::uint8_t family) {
    return links_by_quality(family) && item.contents.empty() && item.flags == 0 && item.quality == 0 && item.npc == 0 &&
           item.map == 0;
}

// Half units from the cell's start; a piece drawn there sits at cell | 2 offset | 1.
std::uint8_t piece_offset(std::int32_t position, std::int32_t cell) {
    return static_cast<std::uint8_t>(std::max(0, (position - cell - 1) / 2));
}

}  // namespace

void EditorApp::make_glob() {
    const MapItem* framed = framed_id != 0 ? find_item(items, framed_id) : nullptr;
    if (framed == nullptr) return;
    const std::int32_t cell_x = framed->x & cell_mask, cell_y = framed->y & cell_mask;
    std::vector<const MapItem*> chosen;
    for (const MapItem& item : items) {
        if (!selection.contains(item.id)) continue;
        if (!is_plain_scenery(item, family_of(item.shape))) {
            set_status(std::string(in_language(glob_text::only_scenery)));
            return;
        }
        if ((item.x & cell_mask) != cell_x || (item.y & cell_mask) != cell_y) {
            set_status(std::string(in_language(glob_text::one_cell)));
            return;
        }
        chosen.push_back(&item);
    }
    if (chosen.empty()) return;
    std::int32_t zmin = 255;
    for (const MapItem* item : chosen) zmin = std::min(zmin, item->z);
    std::vector<GlobItem> pieces;
    for (const MapItem* item : chosen)
        pieces.push_back({.x = piece_offset(item->x, cell_x),
                          .y = piece_offset(item->y, cell_y),
                          .z = static_cast<std::uint8_t>(item->z - zmin),
                          .shape = item->shape,
                          .frame = item->frame});
    const std::optional<std::int32_t> stored = store_glob(std::nullopt, pieces, glob_text::too_many_selected);
    if (!stored) return;  // too many pieces, or every glob number taken: nothing changes
    const auto number = static_cast<std::uint16_t>(*stored);
    forget_glob(number);
    push_undo();
    std::erase_if(items, [this](const MapItem& item) { return selection.contains(item.id); });
    MapItem egg = new_map_item(glob_egg_shape, cell_x | 0x1FF, cell_y | 0x1FF, zmin);
    egg.quality = number;
    selection = {egg.id};
    framed_id = egg.id;
    items.push_back(std::move(egg));
    world_outdated = true;
    map_changed = true;
    set_status(std::string(in_language(glob_text::new_glob)) + std::to_string(number));
}

void EditorApp::explode_glob(std::int32_t id) {
    const MapItem* found = find_item(items, id);
    if (found == nullptr || family_of(found->shape) != family::glob_egg) return;
    const MapItem egg = *found;
    push_undo();
    remove_item(items, id);
    selection.clear();
    // Glob 0 names no glob, as in the view and the game.
    const std::vector<GlobItem> none;
    for (const GlobItem& piece : egg.quality != 0 ? glob_items(egg.quality) : none) {
        const auto [x, y, z] = gen::glob_item_position(egg, piece);
        MapItem item = new_map_item(piece.shape, x, y, z);
        item.frame = piece.frame;
        selection.insert(item.id);
        items.push_back(std::move(item));
    }
    framed_id = selection.empty() ? 0 : *selection.begin();
    world_outdated = true;
    map_changed = true;
}

}  // namespace halvrost::editor
