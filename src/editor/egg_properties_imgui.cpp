// EditorApp::egg_properties: the "Role in the level" section. It turns the packed bytes of glob,
// trigger, teleport and monster eggs into named fields and hands other items to the NPC pair,
// marker and linked-device sections; then the trigger area, one undo record and a requested
// go-to-arrival.
#include <imgui.h>

#include <algorithm>
#include <optional>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "editor/item_names.h"
#include "editor/item_shapes.h"
#include "editor/monster_eggs.h"
#include "editor/npc_setting_texts.h"
#include "editor/npc_type_labels.h"
#include "editor/property_fields.h"
#include "editor/property_rules.h"
#include "editor/role_sections.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

namespace panel {
constexpr LocalisedText pieces{"pièces", "pieces"};
constexpr LocalisedText glob_cell{
    "Le glob remplit la case de 512 x 512 où se trouve l'œuf ; seule cette case compte, pas la position exacte de "
    "l'œuf.",
    "The glob fills the 512 x 512 cell the egg is in; only that cell matters, not the egg's exact position."};
constexpr LocalisedText edit_glob{"Éditer ce glob", "Edit this glob"};
constexpr LocalisedText explode{"Dégrouper", "Explode"};
constexpr LocalisedText trigger_type{"Type (classe)", "Type (class)"};
constexpr LocalisedText parameter{"Paramètre (qualité haute)", "Parameter (quality high)"};
constexpr LocalisedText egg_id{"Id d'œuf (n° carte)", "Egg id (map number)"};
constexpr LocalisedText egg_id_help{
    "Egg::getEggId lit l'octet « carte » : les scripts de mission retrouvent leurs œufs par cet id.",
    "Egg::getEggId reads the map byte: mission scripts find their eggs by this id."};
constexpr LocalisedText departure{"Départ (zone)", "Departure (area)"};
constexpr LocalisedText arrival{"Arrivée", "Arrival"};
constexpr LocalisedText arrival_id{"Id d'arrivée", "Arrival id"};
constexpr LocalisedText mission_start{"Départ de mission (0x1E).", "Mission start (0x1E)."};
constexpr LocalisedText same_id{"Un autre œuf d'arrivée a cet id.", "Another arrival egg has this id."};
constexpr LocalisedText lead_here{"départ(s) de cette carte y mène(nt).", "departure(s) of this map lead here."};
constexpr LocalisedText to_map{"Vers la carte", "To map"};
constexpr LocalisedText map_word{"Carte ", "Map "};
constexpr LocalisedText this_one{" (celle-ci)", " (this one)"};
constexpr LocalisedText to_arrival{"Vers l'arrivée", "To arrival"};
constexpr LocalisedText wait{"Attendre (fondu)", "Wait (fade)"};
constexpr LocalisedText show_arrival{"Voir l'arrivée", "Show the arrival"};
constexpr LocalisedText open_arrival{"Ouvrir la carte de l'arrivée", "Open the arrival's map"};
constexpr LocalisedText no_arrival{"Aucune arrivée de cet id sur cette carte : le téléporteur ne fera rien.",
                                   "No arrival of this id on that map: the teleport will do nothing."};
constexpr LocalisedText trigger_area{"Zone de déclenchement", "Trigger area"};
constexpr LocalisedText half_x{"demi-largeur x (x32)", "half width x (x32)"};
constexpr LocalisedText half_y{"demi-largeur y (x32)", "half width y (x32)"};
constexpr LocalisedText z_reach{"Le joueur doit aussi être à moins de 0x30 en z.",
                                "The player must also be within 0x30 in z."};
}  // namespace panel

constexpr float control_width = 150;
constexpr float largest_preview = 300;
constexpr float npc_picture_size = 96;
// A trigger type byte t names the usecode class 0x900 + t. For example, type 0x05 is class 0x905.
constexpr std::uint16_t trigger_type_base = 0x900;
// Glob numbers are clamped to 0 through 65535 so that they fit the 16-bit quality field.
constexpr std::int32_t last_glob_number = 65535;

// A go-to-arrival asked for by a departure, carried out once the section is drawn.
struct ArrivalRequest {
    // A map of -1 means no go-to-arrival was asked for on this draw.
    std::int32_t map = -1;
    std::int32_t id = 0;
};

// Pieces, preview, editing and exploding of a glob egg; false when the egg was exploded.
bool glob_section(EditorApp& app, MapItem& item, bool& changed) {
    // A glob egg's whole quality field is its glob number.
    std::int32_t number = item.quality;
    if (clamped_int_field("Glob", number, 1, 100, 0, last_glob_number, control_width)) {
        item.quality = static_cast<std::uint16_t>(number);
        changed = true;
    }
    // This is the piece count of the glob currently typed, so it updates as the number changes.
    ImGui::Text("%zu %s", app.glob_items(item.quality).size(), label(panel::pieces));
    const EditorApp::GlobPreview preview = app.glob_preview(item.quality);
    if (preview.texture != nullptr && preview.width > 0 && preview.height > 0) {
        // The scale shrinks the longer side to at most 300 and never enlarges. A 600 x 200 preview
        // draws at 300 x 100, and a 100 x 50 preview stays at scale 1.
        const float scale =
            std::min(largest_preview / static_cast<float>(std::max(preview.width, preview.height)), 1.f);
        ImGui::Image(preview.texture, {preview.width * scale, preview.height * scale});
    }
    ImGui::TextWrapped("%s", label(panel::glob_cell));
    if (ImGui::Button(label(panel::edit_glob))) {
        app.glob_editor_open = true;
        app.glob_editor_number = item.quality;
        // The glob editor works on its own copy of the pieces, and nothing changes until that copy
        // is saved, so its changed flag starts false.
        app.glob_editor_items = app.glob_items(item.quality);
        app.glob_editor_changed = false;
    }
    ImGui::SameLine();
    if (ImGui::Button(label(panel::explode))) {
        app.explode_glob(item.id);
        // Returning false makes egg_properties stop at once, with no trigger area and no undo
        // record for this item.
        return false;
    }
    return true;
}

bool trigger_section(EditorApp& app, MapItem& item) {
    bool changed = false;
    // The low quality byte is the trigger type and the high byte is its parameter. For example,
    // quality 0x1205 has type 0x05 and parameter 0x12.
    const auto type = static_cast<std::uint8_t>(item.quality & 0xFF);
    const auto type_text = [&app](unsigned t) {
        return hex_byte(t) + " " + app.class_name(static_cast<std::uint16_t>(trigger_type_base + t));
    };
    ImGui::SetNextItemWidth(control_width);
    if (ImGui::BeginCombo(label(panel::trigger_type), type_text(type).c_str())) {
        for (unsigned t = 0; t < 256; ++t) {
            // Only types whose class exists are offered, and none at all when usecode_classes is
            // null.
            if (!app.usecode_classes || !app.usecode_classes->has_class(trigger_type_base + t)) continue;
            if (ImGui::Selectable(type_text(t).c_str(), t == type)) {
                item.quality = static_cast<std::uint16_t>((item.quality & 0xFF00) | t);
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    auto parameter = static_cast<std::uint8_t>(item.quality >> 8);
    if (hex_byte_field(label(panel::parameter), parameter, control_width)) {
        // Only the high byte is replaced. For example, parameter 0x34 on quality 0x1205 gives
        // 0x3405.
        item.quality = static_cast<std::uint16_t>(parameter << 8 | (item.quality & 0xFF));
        changed = true;
    }
    // The map byte is reused as the egg's id, so this edits item.map.
    changed |= hex_byte_field(label(panel::egg_id), item.map, control_width);
    help_marker(in_language(panel::egg_id_help));
    return changed;
}

std::string map_text(std::int32_t map, std::int32_t open_map) {
    std::string text = std::string(in_language(panel::map_word)) + std::to_string(map);
    // For example, map 3 while map 3 is open reads "Map 3 (this one)".
    if (map == open_map) text += in_language(panel::this_one);
    return text;
}

bool arrival_part(EditorApp& app, MapItem& item, std::uint8_t& id) {
    bool changed = hex_byte_field(label(panel::arrival_id), id, control_width);
    if (id == mission_start_egg) dimmed_text(in_language(panel::mission_start));
    const ArrivalCounts counts = app.arrivals(app.map_number);
    // The counts include this egg, so a count of 2 or more means another arrival shares the id.
    if (const auto found = counts.find(id); found != counts.end() && found->second >= 2)
        coloured_text(warning_colour, in_language(panel::same_id));
    // This counts departures on the open map that point back to the open map and link to this id.
    std::int32_t leading = 0;
    for (const MapItem& other : app.items)
        if (other.is_departure_egg(app.family_of(other.shape)) && other.map == app.map_number &&
            gen::item_link(other) == id)
            ++leading;
    ImGui::TextDisabled("%d %s", leading, label(panel::lead_here));
    // The id is written into the low byte on every draw, and the high byte is kept.
    item.quality = static_cast<std::uint16_t>((item.quality & 0xFF00) | id);
    return changed;
}

bool departure_part(EditorApp& app, MapItem& item, std::uint8_t& id, ArrivalRequest& request) {
    bool changed = false;
    ImGui::SetNextItemWidth(control_width);
    if (ImGui::BeginCombo(label(panel::to_map), map_text(item.map, app.map_number).c_str())) {
        for (const std::int32_t n : app.mod_data.map_numbers()) {
            // Map numbers that cannot be stored are left out of the target list.
            if (!is_storable_map(n)) continue;
            if (ImGui::Selectable(map_text(n, app.map_number).c_str(), n == item.map)) {
                item.map = static_cast<std::uint8_t>(n);
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    // Arrivals are read after the map combo, so a target map picked on this draw lists its own
    // arrivals at once.
    const ArrivalCounts arrivals = app.arrivals(item.map);
    ImGui::SetNextItemWidth(control_width);
    if (ImGui::BeginCombo(label(panel::to_arrival), egg_id_label(id).c_str())) {
        for (const auto& [arrival, count] : arrivals) {
            if (ImGui::Selectable(egg_id_label(arrival).c_str(), arrival == id)) {
                id = arrival;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    // A raw id field sits beside the combo, so an id with no arrival yet can still be typed.
    changed |= hex_byte_field("id", id, control_width);
    // A non-zero high byte reads as wait.
    bool wait = (item.quality >> 8) != 0;
    changed |= ImGui::Checkbox(label(panel::wait), &wait);
    // Rewritten on every draw, so a stored high byte above 1 reads as a plain wait; not an edit.
    item.quality = departure_quality(wait, id);
    // The button is offered only when the target map has an arrival with this id.
    if (arrivals.contains(id)) {
        if (ImGui::Button(label(item.map == app.map_number ? panel::show_arrival : panel::open_arrival)))
            request = {item.map, id};
    } else {
        coloured_text(error_colour, in_language(panel::no_arrival));
    }
    return changed;
}

bool teleport_section(EditorApp& app, MapItem& item, ArrivalRequest& request) {
    bool changed = false;
    // Frame 1 is an arrival and any other frame is a departure. Picking departure sets frame 0,
    // and counts as a change only if the frame was not already 0.
    if (ImGui::RadioButton(label(panel::departure), item.frame != 1)) {
        changed |= item.frame != 0;
        item.frame = 0;
    }
    ImGui::SameLine();
    if (ImGui::RadioButton(label(panel::arrival), item.frame == 1)) {
        changed |= item.frame != 1;
        item.frame = 1;
    }
    auto id = static_cast<std::uint8_t>(item.quality & 0xFF);
    // The part is evaluated before changed, so short-circuiting never skips drawing its fields.
    return (item.frame == 1 ? arrival_part(app, item, id) : departure_part(app, item, id, request)) || changed;
}

bool monster_section(EditorApp& app, MapItem& item) {
    // The settings are a decoded copy, and they go back into the packed egg only when a field
    // changed.
    NpcSettings settings = read_monster_egg(item);
    // The low byte of the NPC type indexes the table. Without a table the shape is 0 and no
    // thumbnail is drawn.
    const std::uint16_t shape = app.npc_types ? app.npc_types->field(static_cast<std::uint32_t>(settings.type) & 0xFF,
                                                                     dtable::NpcTypes::shape_offset)
                                              : 0;
    ImGui::SetNextItemWidth(control_width);
    bool changed = app.npc_type_combo(label(npc_text::npc_type), settings.type);
    if (shape != 0) app.shape_thumbnail(shape, 0, npc_picture_size);
    changed |= int_slider(label(npc_text::direction), settings.direction, 0, 15, control_width);
    changed |= int_slider(label(npc_text::lowest_difficulty), settings.lowest_difficulty, 1, 4, control_width);
    changed |= ImGui::Checkbox(label(npc_text::other_weapon), &settings.other_weapon);
    changed |= int_slider(label(npc_text::record), settings.record_0x12, 0, 15, control_width);
    const std::pair<const LocalisedText*, std::int32_t*> activities[] = {
        {&npc_text::starting, &settings.starting_activity},
        {&npc_text::on_sight, &settings.activity_on_sight},
        {&npc_text::when_shot, &settings.activity_when_shot}};
    for (int n = 0; n < 3; ++n) {
        // PushID gives each of the three combos its own ID scope, so their inner widgets cannot
        // clash.
        ImGui::PushID(n);
        ImGui::SetNextItemWidth(control_width);
        changed |= npc_activity_combo(label(*activities[n].first), *activities[n].second);
        ImGui::PopID();
    }
    if (changed) write_monster_egg(item, settings);
    return changed;
}

bool is_npc_pair_half(EditorApp& app, const MapItem& item) {
    // A pair half is a monster-egg shape with frame 0 or 1 whose class is named MONSTER.
    return item.shape == gen::monster_egg_shape && item.frame <= 1 && app.class_name(item.shape) == "MONSTER";
}

bool trigger_area(MapItem& item) {
    titled_separator(label(panel::trigger_area));
    // The npc byte packs the half widths, x in the high nibble and y in the low one. For example,
    // 0x35 gives 3 and 5, which is 96 and 160 at 32 per step.
    std::int32_t half_x = item.npc >> 4;
    std::int32_t half_y = item.npc & 0x0F;
    bool changed = int_slider(label(panel::half_x), half_x, 0, 15, control_width);
    changed |= int_slider(label(panel::half_y), half_y, 0, 15, control_width);
    // The item is rewritten only when a slider moved, so an untouched byte keeps its bits.
    if (changed) item.set_trigger_area(half_x, half_y);
    ImGui::TextDisabled("%s", label(panel::z_reach));
    return changed;
}

}  // namespace

void EditorApp::egg_properties(MapItem& item, std::uint8_t family) {
    // A MONSTER pair half is one whatever family its shape has: the pair section is all it shows.
    if (is_npc_pair_half(*this, item)) {
        npc_pair_properties(item);
        return;
    }
    // The top-level item that holds this id is copied before any section edits it, so
    // record_change can put the pre-edit value back into the group's snapshot.
    const MapItem before = *top_level_of(items, item.id);
    bool changed = false;
    ArrivalRequest request;
    switch (family) {
        case family::glob_egg:
            if (!glob_section(*this, item, changed)) return;
            break;
        case family::trigger_egg: changed = trigger_section(*this, item); break;
        case family::teleport_egg: changed = teleport_section(*this, item, request); break;
        case family::monster_egg: changed = monster_section(*this, item); break;
        default:
            changed = item.shape == marker_shape ? marker_section(*this, item) : linked_device_section(*this, item);
            break;
    }
    // The zone depends on the family of the item's current shape, not on the section that was
    // drawn.
    if (item.shows_zone(family_of(item.shape))) changed |= trigger_area(item);
    // At most one record is made per draw. Inside an open edit group, only the first record sets
    // the group's starting snapshot.
    if (changed) record_change(before);
    // The jump comes last, after the edit has been recorded against the current map.
    if (request.map >= 0) go_to_arrival(request.map, request.id);
}

}  // namespace halvrost::editor
