// Link mode (link an item to the target by clicking it), the learnt aiming rule, and finding and
// going to arrival eggs.
#include <string>

#include "editor/editor_app.h"
#include "editor/item_shapes.h"
#include "editor/link_numbers.h"
#include "editor/localised_text.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

constexpr LocalisedText link_mode_started{"Mode liaison : cliquez les objets à lier, Échap pour terminer.",
                                          "Link mode: click the items to link, Esc when done."};
constexpr LocalisedText not_linkable{"Cet œuf utilise sa qualité pour autre chose : il ne se lie pas.",
                                     "This egg uses its quality for something else: it does not link."};
constexpr LocalisedText unlinked{"Délié.", "Unlinked."};
constexpr LocalisedText only_acts_on{"Attention : il n'agit que sur ", "Note: it only acts on "};
constexpr LocalisedText not_this_item{", pas sur cet objet.", ", not on this item."};
constexpr LocalisedText now_acts_on{"Il agit maintenant sur ", "It now acts on "};
constexpr LocalisedText set_as_shipped{", réglé comme dans les cartes d'origine", ", set as in the original maps"};
constexpr LocalisedText linked_by{"Lié par la qualité basse ", "Linked by quality low "};
constexpr LocalisedText no_script{" (cet objet n'a pas de script : le lien ne fera rien).",
                                  " (this item has no script: the link does nothing)."};
constexpr LocalisedText no_such_arrival{"Aucune arrivée de cet id sur cette carte.",
                                        "No arrival of this id on this map."};

// Class names exist for the 2048 shape classes only.
constexpr std::uint16_t last_shape_class = 2047;


// The shape in hexadecimal, a space and its class name.
std::string shape_label(const EditorApp& app, std::uint16_t shape) {
    // The hexadecimal is three digits wide; the name part is empty for shapes past the last class.
    return hex_text(shape, 3) + ' ' + app.shape_class_name(shape);
}

}  // namespace

// Whether an item links depends only on its shape's family, through links_by_quality.
bool EditorApp::is_linkable(const MapItem& item) const { return links_by_quality(family_of(item.shape)); }

bool EditorApp::aims_at_shape(const MapItem& item) const {
    // The size check comes first, so a shape past the end of aiming_shapes counts as not aiming
    // instead of indexing out of range.
    return item.shape < aiming_shapes.size() && aiming_shapes[item.shape] && is_linkable(item);
}

std::string EditorApp::shape_class_name(std::uint16_t shape) const {
    // Shapes above 2047 get an empty name without calling class_name.
    return shape > last_shape_class ? std::string() : class_name(shape);
}

void EditorApp::start_link_mode(std::int32_t id) {
    const MapItem* item = find_item(items, id);
    if (item == nullptr) return;
    if (!is_linkable(*item)) {
        set_status(text_in_language(not_linkable));
        return;
    }
    // Any running tool is ended before the target is set, so link mode is the only tool in effect.
    end_tool();
    link_target = id;
    set_status(text_in_language(link_mode_started));
}

// The target's packed shape is the shape it acts on. Nothing changes when the target does not aim
// or already aims at the clicked shape. If another item on the same link already has the aimed
// shape, the aim is kept and a warning is returned. Otherwise the target is retargeted to the
// clicked shape, and a shipped link setting for that pair of shapes is applied when one exists.
std::string EditorApp::aim_at(MapItem& target, const MapItem& clicked) {
    const std::uint16_t aimed = target.packed_shape();
    if (!aims_at_shape(target) || aimed == clicked.shape) return {};
    const std::uint8_t link = item_link(target);
    // The target and the clicked item are skipped, so only a third item on the link can keep the
    // old aim.
    for (const MapItem& other : items)
        if (&other != &target && &other != &clicked && item_link(other) == link && other.shape == aimed)
            return ' ' + text_in_language(only_acts_on) + shape_label(*this, aimed) + text_in_language(not_this_item);
    target.set_packed_shape(clicked.shape);
    std::string note = ' ' + text_in_language(now_acts_on) + shape_label(*this, clicked.shape);
    if (const auto setting = find_link_setting(link_settings, target.shape, clicked.shape)) {
        target.apply_link_setting(*setting);
        note += text_in_language(set_as_shipped);
    }
    return note + '.';
}

void EditorApp::link_click(std::int32_t id) {
    MapItem* target = find_item(items, link_target);
    MapItem* clicked = find_item(items, id);
    if (target == nullptr || clicked == nullptr || target == clicked) return;
    std::uint8_t link = item_link(*target);
    // A target without a link gets the smallest free number; this is still 0 when 1 to 255 are all
    // in use.
    if (link == 0) link = static_cast<std::uint8_t>(first_free_link_number(items, level_info()));
    // Nothing changes without a number, so no undo step is taken for it.
    if (link == 0) {
        set_status(text_in_language(no_free_link_text));
        return;
    }
    // The snapshot is taken before the first change to a quality, so one undo restores both items.
    push_undo();
    // Only the low byte is replaced: quality 0x1203 with link 0x07 becomes 0x1207.
    target->quality = static_cast<std::uint16_t>((target->quality & 0xFF00) | link);
    world_outdated = true;
    map_changed = true;
    // Clicking an item already on this link unlinks it by clearing its low byte. The target keeps
    // its number, even a newly assigned one, and aim_at is not run.
    if (item_link(*clicked) == link) {
        clicked->quality &= 0xFF00;
        set_status(text_in_language(unlinked));
        return;
    }
    clicked->quality = static_cast<std::uint16_t>((clicked->quality & 0xFF00) | link);
    const LevelInfo info = level_info();
    const bool works =
        clicked->shape == marker_shape || info.has_script(clicked->usecode_class(family_of(clicked->shape)));
    const std::string note = aim_at(*target, *clicked);
    set_status(text_in_language(linked_by) + hex_text(link, 2) + (works ? std::string(".") : text_in_language(no_script)) + note);
}

const MapItem* EditorApp::find_mission_start() const {
    const auto index = first_arrival_index(items, mission_start_egg, level_info());
    // This is null when no arrival egg carries the mission start id.
    return index ? &items[*index] : nullptr;
}

void EditorApp::go_to_arrival(std::int32_t map, std::int32_t id) {
    if (map != map_number) {
        // An unknown or unstorable map makes the call do nothing at all, without a status message.
        if (!is_storable_map(map) || !mod_data.has_map(map)) return;
        open_map(map);
    }
    // Only the low byte of the id is used: 0x11E looks for 0x1E.
    const auto index = first_arrival_index(items, static_cast<std::uint8_t>(id & 0xFF), level_info());
    if (!index) {
        set_status(text_in_language(no_such_arrival));
        return;
    }
    const MapItem& egg = items[*index];
    select(egg.id);
    centre_on(egg.x, egg.y, egg.z);
}

}  // namespace halvrost::editor
