// EditorApp::npc_pair_properties: an NPC made of a MONSTER pair, its place (frame 0) and its kind
// (frame 1) sharing a link. Shows the settings spread over both items, what sets the NPC off, and
// makes a missing half or a MHATCHER egg through pending_items.
#include <imgui.h>

#include <string>
#include <vector>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "editor/npc_setting_texts.h"
#include "editor/property_fields.h"
#include "editor/property_rules.h"
#include "editor/role_sections.h"
#include "gen/npc_eggs.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

namespace panel {
constexpr LocalisedText place{
    "Place d'un PNJ : le PNJ apparaît ici, du type que donne l'objet MONSTER image 1 de même lien à moins de 64 "
    "unités.",
    "An NPC's place: the NPC appears here, of the kind the MONSTER frame 1 object of the same link within 64 units "
    "gives."};
constexpr LocalisedText kind{
    "Type d'un PNJ : il donne le type et les activités du PNJ qui apparaît sur la place (MONSTER image 0 de même "
    "lien, à moins de 64 unités).",
    "An NPC's kind: it gives the type and activities of the NPC that appears on its place (MONSTER frame 0 of the "
    "same link, within 64 units)."};
constexpr LocalisedText no_place{"Aucune place : il ne sert à rien.", "No place: it is of no use."};
constexpr LocalisedText no_kind{"Aucun type : aucun PNJ n'apparaîtra.", "No kind: no NPC will appear."};
constexpr LocalisedText make_other{"Créer l'autre objet de la paire ici", "Make the pair's other object here"};
constexpr LocalisedText appears_near{"Apparaît quand le joueur arrive dans la zone",
                                     "Appears when the player comes near"};
constexpr LocalisedText appears_help{
    "Sinon, seulement quand un script le déclenche (renforts, PNJ qui sortent d'une porte...).",
    "Otherwise only when a script triggers it (reinforcements, NPCs coming out of a door...)."};
constexpr LocalisedText fired_by{"Déclenché par :", "Fired by:"};
constexpr LocalisedText hatched_by{"œuf(s) MHATCHER le déclenche(nt), id", "MHATCHER egg(s) trigger it, id"};
constexpr LocalisedText nothing_fires{
    "Rien ne le déclenche : liez-lui un interrupteur (sélectionnez l'interrupteur, L, puis cliquez la place).",
    "Nothing fires it: link a switch to it (select the switch, L, then click the place)."};
constexpr LocalisedText add_hatcher{"Ajouter un œuf MHATCHER ici", "Add a MHATCHER egg here"};
constexpr LocalisedText hatcher_added{"Œuf MHATCHER ajouté : déplacez-le où le joueur doit déclencher le PNJ.",
                                      "MHATCHER egg added: move it where the player should set the NPC off."};
constexpr LocalisedText select_pair{"Sélectionner la paire", "Select the pair"};
}  // namespace panel

constexpr float control_width = 170;
constexpr float picture_size = 96;

// The half a pair lacks: a copy with fresh ids and the other frame, at the same place and link.
MapItem other_half(const MapItem& item) {
    MapItem half = item;
    // The copy keeps the quality, so the new half shares the link. Only the ids and the frame
    // differ.
    renumber_ids(half);
    half.frame = item.frame == 0 ? 1 : 0;
    return half;
}

// What sets the NPC off, with a way to add a MHATCHER egg when nothing does.
void firing_lines(EditorApp& app, const MapItem& place, bool appears_when_near) {
    const std::uint8_t link = gen::item_link(place);
    // The callers are the items on the place's link that aim at a shape, judged by aims_at_shape.
    const std::vector<const MapItem*> callers =
        npc_pair_callers(app.items, link, [&app](const MapItem& item) { return app.aims_at_shape(item); });
    const ClassNameOf names = [&app](std::uint16_t cls) { return app.class_name(cls); };
    if (!callers.empty()) {
        std::vector<std::string> caller_names;
        for (const MapItem* caller : callers) caller_names.push_back(shape_class(caller->shape, names));
        ImGui::TextDisabled("%s %s", label(panel::fired_by), joined_names(caller_names).c_str());
    }
    // The MHATCHER type is found through the class names. Without it, eggs are not counted and no
    // add button is offered.
    const std::optional<std::uint8_t> hatcher = mhatcher_type(names);
    const std::int32_t eggs = hatcher ? mhatcher_eggs(app.items, place, *hatcher, app.level_info()) : 0;
    if (eggs > 0) ImGui::TextDisabled("%d %s %s.", eggs, label(panel::hatched_by), hex_byte(link).c_str());
    // The warning shows only when nothing at all can set the NPC off: no caller, no MHATCHER egg,
    // and no appearing on approach.
    if (!callers.empty() || eggs > 0 || appears_when_near) return;
    coloured_text(warning_colour, in_language(panel::nothing_fires));
    if (hatcher && ImGui::Button(label(panel::add_hatcher))) {
        // The egg goes to pending_items. Adding it straight to items could reallocate the vector
        // while `place` still refers into it.
        app.pending_items.push_back(make_mhatcher_egg(place, *hatcher));
        app.set_status(std::string(in_language(panel::hatcher_added)));
    }
}

}  // namespace

void EditorApp::npc_pair_properties(MapItem& item) {
    ImGui::TextWrapped("%s", label(item.frame == 0 ? panel::place : panel::kind));
    // Without a partner, only the warning and the button to make the missing half are shown.
    const MapItem* partner = npc_pair_partner(items, item, level_info());
    if (partner == nullptr) {
        coloured_text(warning_colour, in_language(item.frame == 1 ? panel::no_place : panel::no_kind));
        if (ImGui::Button(label(panel::make_other))) pending_items.push_back(other_half(item));
        return;
    }
    // The partner was found in items, so looking up its id gives a writable reference to that same
    // item.
    MapItem& other = *find_item(items, partner->id);
    // Frame 0 is always the place and frame 1 the kind, whichever half is selected.
    MapItem& place = item.frame == 0 ? item : other;
    MapItem& kind = item.frame == 0 ? other : item;
    gen::NpcSettings settings = gen::read_npc_settings(place, kind);

    ImGui::PushItemWidth(control_width);
    bool changed = npc_type_combo(label(npc_text::npc_type), settings.type);
    // The type is checked to be below 64 before reading the NPC type table. A shape of 0 draws no
    // picture.
    if (npc_types && settings.type < 64) {
        const std::uint16_t shape =
            npc_types->field(static_cast<std::uint32_t>(settings.type), dtable::NpcTypes::shape_offset);
        if (shape != 0) shape_thumbnail(shape, 0, picture_size);
    }
    // The slider ranges follow the bits that store each value: direction 0 to 7, lowest difficulty
    // 1 to 4 (two bits), record 0 to 15 (one nibble).
    changed |= int_slider(label(npc_text::direction), settings.direction, 0, 7, control_width);
    changed |= int_slider(label(npc_text::lowest_difficulty), settings.lowest_difficulty, 1, 4, control_width);
    changed |= ImGui::Checkbox(label(npc_text::other_weapon), &settings.other_weapon);
    changed |= ImGui::Checkbox(label(panel::appears_near), &settings.appears_when_near);
    help_marker(in_language(panel::appears_help));
    // This gets the checkbox value from this frame, so the "nothing fires" warning follows the box
    // before anything is written.
    firing_lines(*this, place, settings.appears_when_near);
    changed |= npc_activity_combo(label(npc_text::starting), settings.starting_activity);
    changed |= npc_activity_combo(label(npc_text::on_sight), settings.activity_on_sight);
    changed |= npc_activity_combo(label(npc_text::when_shot), settings.activity_when_shot);
    changed |= int_slider(label(npc_text::record), settings.record_0x12, 0, 15, control_width);
    ImGui::PopItemWidth();
    if (changed) {
        // Both halves change: one snapshot for the whole gesture.
        open_edit_group();
        // The settings are written back to both halves only when some control changed.
        gen::write_npc_settings(place, kind, settings);
        world_outdated = true;
        map_changed = true;
    }
    if (ImGui::Button(label(panel::select_pair))) {
        // Both halves are selected, and the half being shown is the one framed.
        selection = {place.id, kind.id};
        framed_id = item.id;
    }
}

}  // namespace halvrost::editor
