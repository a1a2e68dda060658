// The Glob editor's operations without its window: choosing the glob, adding the brush's shape,
// storing the edited pieces into the mod's globs, shared by every egg of the glob on every map;
// and the one store of globs that the editor's operations share, with its refusals.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "editor/editor_app.h"
#include "editor/glob_texts.h"
#include "editor/item_tree.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr std::int32_t last_glob_number = 65535;
// Where an added piece goes: the middle of the cell, on the egg's height.
constexpr std::uint8_t added_piece_offset = 128;

}  // namespace

void EditorApp::load_glob_editor(std::int32_t number) {
    glob_editor_number = std::clamp(number, 1, last_glob_number);
    glob_editor_items = mod_data.glob_items(glob_editor_number);
    glob_editor_changed = false;
}

std::size_t EditorApp::glob_egg_count(std::int32_t number) const {
    return static_cast<std::size_t>(std::count_if(items.begin(), items.end(), [&](const MapItem& item) {
        return family_of(item.shape) == family::glob_egg && item.quality == number;
    }));
}

void EditorApp::add_brush_to_glob_editor() {
    if (tool != shape_brush_tool) return;
    glob_editor_items.push_back(
        {.x = added_piece_offset, .y = added_piece_offset, .z = 0, .shape = brush_shape, .frame = brush_frame});
    glob_editor_changed = true;
}

std::optional<std::int32_t> EditorApp::store_glob(std::optional<std::int32_t> number,
                                                  const std::vector<GlobItem>& pieces, const LocalisedText& too_many) {
    try {
        if (!number) return mod_data.add_glob(pieces);
        mod_data.set_glob(*number, pieces);
        return number;
    } catch (const gen::GlobTooLarge&) {
        set_status(std::string(in_language(too_many)));
    } catch (const std::runtime_error& error) {  // glob 0, or past 65535, or every number taken
        set_status(error.what());
    }
    return std::nullopt;
}

void EditorApp::apply_glob_editor() {
    // A refused store leaves the pieces in the editor.
    if (!store_glob(glob_editor_number, glob_editor_items, glob_text::too_many_edited)) return;
    forget_glob(static_cast<std::uint16_t>(glob_editor_number));
    glob_editor_changed = false;
}

void EditorApp::save_glob_editor_as_new() {
    const std::optional<std::int32_t> stored = store_glob(std::nullopt, glob_editor_items, glob_text::too_many_edited);
    if (!stored) return;  // the pieces stay in the editor
    const std::int32_t number = *stored;
    forget_glob(static_cast<std::uint16_t>(number));
    glob_editor_number = number;
    glob_editor_changed = false;
    if (MapItem* framed = framed_id != 0 ? find_item(items, framed_id) : nullptr;
        framed != nullptr && family_of(framed->shape) == family::glob_egg) {
        const MapItem previous = *framed;
        framed->quality = static_cast<std::uint16_t>(number);
        record_change(previous);
    }
    set_status(std::string(in_language(glob_text::new_glob)) + std::to_string(number));
}

}  // namespace halvrost::editor
