// EditorApp::find_examples: where the shipped maps use a shape, most linked uses first; and
// show_example, which opens one of them on the mod's map.
#include <algorithm>
#include <stdexcept>

#include "editor/editor_app.h"
#include "editor/localised_text.h"
#include "gen/flex_entries.h"
#include "gen/map_items.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr std::int32_t link_range = 2048;

constexpr LocalisedText example_moved{
    "Cet objet n'est plus à sa place sur la carte (modifiée par le mod).",
    "That item is no longer in its place on the map (changed by the mod)."};

}  // namespace

void EditorApp::find_examples(std::uint16_t shape) {
    examples.clear();
    example_shape = shape;
    examples_open = true;
    const LevelInfo info = level_info();
    // A damaged shipped file ends the search with its message; what was found stays listed.
    try {
        const gen::FlexEntries maps = gen::read_flex_entries(data_folder / "STATIC/FIXED.DAT");
        const std::size_t end = std::min<std::size_t>(maps.size(), last_map_number + 1);
        for (std::size_t m = 1; m < end; ++m) {
            if (maps[m].empty()) continue;
            const std::vector<MapItem> map = gen::parse_map_items(maps[m]);
            for (const MapItem& item : map) {
                if (item.shape != shape) continue;
                const std::size_t linked = linked_items(map, item, info, link_range).size();
                examples.push_back({.map = static_cast<std::int32_t>(m),
                                    .x = item.x,
                                    .y = item.y,
                                    .z = item.z,
                                    .links = linked == 0 ? 0 : static_cast<std::int32_t>(linked - 1),
                                    .summary = summary(item)});
            }
        }
    } catch (const std::runtime_error& error) {
        set_status(error.what());
    } catch (const std::out_of_range& error) {
        set_status(error.what());
    }
    std::stable_sort(examples.begin(), examples.end(),
                     [](const Example& a, const Example& b) { return a.links > b.links; });
}

void EditorApp::show_example(const Example& example) {
    if (example.map != map_number) {
        if (!is_storable_map(example.map) || !mod_data.has_map(example.map)) return;
        open_map(example.map);
    }
    // The list shows the shipped maps; the mod's map may have moved or dropped the item.
    const MapItem* found = nullptr;
    for (const MapItem& item : items)
        if (item.shape == example_shape && item.x == example.x && item.y == example.y && item.z == example.z)
            found = &item;
    if (found == nullptr) {
        set_status(std::string(in_language(example_moved)));
        return;
    }
    selection.clear();
    for (std::int32_t id : linked_items(items, *found, level_info(), link_range)) selection.insert(id);
    selection.insert(found->id);
    framed_id = found->id;
    centre_on(found->x, found->y, found->z);
}

}  // namespace halvrost::editor
