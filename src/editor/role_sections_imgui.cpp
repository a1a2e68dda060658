// The marker and linked-device parts of the "Role in the level" section: what a marker stands
// for, and how a device linked by its quality low byte acts on its partners, with the setting the
// shipped maps use for the same pair of shapes.
#include <imgui.h>

#include <array>
#include <set>

#include "editor/editor_widgets.h"
#include "editor/item_shapes.h"
#include "editor/property_fields.h"
#include "editor/property_rules.h"
#include "editor/role_sections.h"
#include "gen/npc_eggs.h"

namespace halvrost::editor {

namespace {

namespace panel {
// Each text holds the French wording first, then the English.
constexpr LocalisedText marker{
    "Marqueur : objet que donne le coffre de même qualité basse (à moins de 384 unités), ou objet coupé par un "
    "TRIGGER.",
    "Marker: item given by the chest of the same quality low (within 384 units), or item switched off by a "
    "TRIGGER."};
constexpr LocalisedText shape_given{"Forme donnée", "Shape given"};
constexpr LocalisedText frame_given{"Image donnée", "Frame given"};
constexpr LocalisedText device{
    "Les scripts de cet objet lisent sa qualité et ses octets PNJ / carte. La qualité basse relie souvent les objets "
    "entre eux (interrupteur -> murs d'énergie, vanne -> vapeur, coffre -> marqueurs) : les objets liés sont "
    "encadrés en cyan.",
    "This item's scripts read its quality and NPC / map bytes. The quality low often links items (switch -> force "
    "fields, valve -> steam, chest -> markers): linked items are framed in cyan."};
constexpr LocalisedText link{"Lier en cliquant (L)", "Link by clicking (L)"};
constexpr LocalisedText link_help{
    "Cliquez ensuite dans la vue les objets sur lesquels celui-ci agit (portes, champs de force, vapeur, PNJ...) : "
    "ils prennent sa qualité basse (une libre s'il n'en a pas). Un objet déjà lié se délie ; Échap pour terminer.",
    "Then click in the view the items this one acts on (doors, force fields, steam, NPCs...): they take its quality "
    "low (a free one if it has none). A linked item unlinks; Esc when done."};
constexpr LocalisedText select_linked{"Sélectionner les objets liés", "Select the linked items"};
constexpr LocalisedText acts_on{"Agit sur (TRIGGER)", "Acts on (TRIGGER)"};
constexpr LocalisedText target_shape{"Forme visée", "Target shape"};
constexpr LocalisedText target_help{
    "Ses octets carte (bits 5-7) et PNJ nomment la forme des objets liés sur lesquels il agit (TRIGGER) ; Lier en "
    "cliquant la règle sur l'objet cliqué.",
    "Its map (bits 5-7) and NPC bytes name the shape of the linked items it acts on (TRIGGER); Link by clicking "
    "sets it to the clicked item's."};
// Indexed by the action value in map bits 0-1. text_combo's index is stored back as the action.
constexpr std::array<LocalisedText, 4> actions{{{"fixe leur qualité haute", "sets their quality high"},
                                                {"fixe leur qualité basse", "sets their quality low"},
                                                {"les met en marche (equip)", "switches them on (equip)"},
                                                {"les éteint / rallume", "turns them off / on"}}};
constexpr LocalisedText other_action{"Action : autre (bit 2 de carte absent), réglage",
                                     "Action: other (map bit 2 clear), setting"};
constexpr LocalisedText known_actions{"Passer aux actions connues", "Use the known actions"};
constexpr LocalisedText acts_at{"Agit à l'état", "Acts at state"};
// Indexed by map bit 3.
constexpr std::array<LocalisedText, 2> states{{{"0 (premier usage)", "0 (first use)"}, {"1", "1"}}};
constexpr LocalisedText once{"Une seule fois (le lien est ensuite effacé)", "Once (the link is then cleared)"};
constexpr LocalisedText argument{"Argument (qualité haute)", "Argument (quality high)"};
constexpr LocalisedText monster_mode{
    "Argument = mode du MONSTER : 0 une fois, 1 à chaque fois, 2 / 3 en se téléportant.",
    "Argument = the MONSTER's mode: 0 once, 1 each time, 2 / 3 teleported in."};
constexpr LocalisedText in_original{"Dans les cartes d'origine, sur cette forme :",
                                    "In the original maps, on this shape:"};
constexpr LocalisedText and_word{"et", "and"};
constexpr LocalisedText set_as_original{"Régler comme dans les cartes d'origine", "Set as in the original maps"};
constexpr LocalisedText nothing_linked{"Aucun objet lié de cette forme : il n'agira sur rien.",
                                       "No linked item of that shape: it will act on nothing."};
constexpr LocalisedText linked_count{"objet(s) lié(s) de cette forme.", "linked item(s) of that shape."};
}  // namespace panel

constexpr float field_width = 120;
constexpr float wide = 200;
constexpr float byte_width = 80;
constexpr float picture_size = 64;
// Compared with the low three map bits to decide when to show the MONSTER mode hint.
constexpr std::uint8_t switching_on = 6;  // bit 2 with action 2

// The function captures `app` by reference, so it must not outlive `app`.
ClassNameOf class_names(const EditorApp& app) {
    return [&app](std::uint16_t cls) { return app.class_name(cls); };
}

// A combo over texts, true when one was chosen into `current`.
template <std::size_t N>
bool text_combo(const char* name, const std::array<LocalisedText, N>& texts, unsigned& current) {
    ImGui::SetNextItemWidth(wide);
    // `current` must be below N, since it indexes `texts` to label the closed combo. The callers
    // pass two-bit or one-bit values.
    if (!ImGui::BeginCombo(name, label(texts[current]))) return false;
    bool chosen = false;
    for (unsigned n = 0; n < N; ++n) {
        if (ImGui::Selectable(label(texts[n]), n == current)) {
            current = n;
            chosen = true;
        }
    }
    ImGui::EndCombo();
    return chosen;
}

// The target shape, action, state, once, argument and the shipped maps' setting.
bool acts_on_block(EditorApp& app, MapItem& item) {
    // The current target, before any edit this frame. Both on_target and the hints below use it.
    const std::uint16_t target = item.packed_shape();
    const LevelInfo info = app.level_info();
    std::set<std::uint16_t> shapes;
    std::int32_t on_target = 0;
    const std::uint8_t link = gen::item_link(item);
    // Gathers the shapes of the other scripted items that share the link. The item itself is
    // skipped. With link 0, nothing is gathered, so the shape combo is empty and the warning below
    // shows.
    for (const MapItem& other : app.items) {
        if (other.id == item.id || link == 0 || gen::item_link(other) != link || !is_scripted_link(other, info))
            continue;
        shapes.insert(other.shape);
        if (other.shape == target) ++on_target;
    }
    titled_separator(label(panel::acts_on));
    bool changed = false;
    const ClassNameOf names = class_names(app);
    ImGui::SetNextItemWidth(field_width);
    // Only linked shapes are offered. The current target is still shown when no linked item has
    // it.
    if (ImGui::BeginCombo(label(panel::target_shape), shape_label(target, names).c_str())) {
        for (const std::uint16_t shape : shapes) {
            if (ImGui::Selectable(shape_label(shape, names).c_str(), shape == target)) {
                item.set_packed_shape(shape);
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    help_marker(in_language(panel::target_help));

    // `s` is the byte at the start of the frame. Every with_* call takes it as `start`, so the
    // bits an edit does not touch are kept as they were.
    const std::uint8_t s = item.map;
    // When bit 2 is clear, the action bits are shown raw and cannot be edited until the button
    // sets bit 2.
    if ((s & 4) != 0) {
        unsigned action = s & 3;
        if (text_combo("Action", panel::actions, action)) {
            item.map = with_action(s, item.map, action);
            changed = true;
        }
    } else {
        ImGui::TextDisabled("%s %s", label(panel::other_action), hex_text(s & 3, 1).c_str());
        if (ImGui::SmallButton(label(panel::known_actions))) {
            item.map = with_known_actions(item.map);
            changed = true;
        }
    }
    unsigned state = (s >> 3) & 1;
    if (text_combo(label(panel::acts_at), panel::states, state)) {
        item.map = with_acting_state(s, item.map, state != 0);
        changed = true;
    }
    bool once = (s & 0x10) != 0;
    if (ImGui::Checkbox(label(panel::once), &once)) {
        item.map = with_once(s, item.map, once);
        changed = true;
    }
    auto argument = static_cast<std::uint8_t>(item.quality >> 8);
    if (hex_byte_field(label(panel::argument), argument, byte_width)) {
        // Only the high byte changes, so the link in the low byte stays.
        item.quality = static_cast<std::uint16_t>(argument << 8 | (item.quality & 0xFF));
        changed = true;
    }
    // Reads the pre-edit `s`, so after the action is changed to 2 the hint appears on the next
    // frame.
    if (target == gen::monster_egg_shape && (s & 7) == switching_on) dimmed_text(in_language(panel::monster_mode));

    // Looks up the shipped maps' most common setting for this device shape and target, and shows
    // it as count out of total.
    if (const std::optional<LinkSetting> setting = find_link_setting(app.link_settings, item.shape, target)) {
        ImGui::TextDisabled("%s %s %s %s (%d / %d).", label(panel::in_original), hex_byte(setting->argument).c_str(),
                            label(panel::and_word), hex_byte(setting->map_bits).c_str(), setting->count,
                            setting->total);
        // The button is drawn only while the argument or the low five map bits differ from the
        // setting.
        if (((item.quality >> 8) != setting->argument || (item.map & 0x1F) != setting->map_bits) &&
            ImGui::SmallButton(label(panel::set_as_original))) {
            item.apply_link_setting(*setting);
            changed = true;
        }
    }
    // Counts linked items whose shape equals the target as it was before this frame's edits.
    if (on_target == 0)
        coloured_text(warning_colour, in_language(panel::nothing_linked));
    else
        ImGui::TextDisabled("%d %s", on_target, label(panel::linked_count));
    return changed;
}

}  // namespace

bool marker_section(EditorApp& app, MapItem& item) {
    ImGui::TextWrapped("%s", label(panel::marker));
    auto [shape, frame] = item.marker_target();
    std::int32_t frame_value = frame;
    // The frame slider is limited to 0-15.
    bool changed = hex_word_field(label(panel::shape_given), shape, field_width);
    changed |= int_slider(label(panel::frame_given), frame_value, 0, 15, field_width);
    // The picture uses this frame's edited values, even before they are stored.
    app.shape_thumbnail(shape, static_cast<std::uint16_t>(frame_value), picture_size);
    // Stored in 11 bits: higher bits of a typed shape are lost.
    if (changed) item.set_marker_target(shape, static_cast<std::uint8_t>(frame_value));
    return changed;
}

// Drawing order matters: the link button always shows, and "Select the linked items" shows only
// for a non-zero link on a linkable item.
bool linked_device_section(EditorApp& app, MapItem& item) {
    ImGui::TextWrapped("%s", label(panel::device));
    if (ImGui::Button(label(panel::link))) app.start_link_mode(item.id);
    help_marker(in_language(panel::link_help));
    if (gen::item_link(item) != 0 && app.is_linkable(item)) {
        ImGui::SameLine();
        if (ImGui::Button(label(panel::select_linked))) {
            const std::vector<std::int32_t> partners = scripted_partners(app.items, item, app.level_info());
            // Replaces the whole selection with the partners, including the item itself when it is
            // a partner.
            app.selection = {partners.begin(), partners.end()};
        }
    }
    // The && means the "Acts on" block is drawn only for items that aim at a shape.
    return app.aims_at_shape(item) && acts_on_block(app, item);
}

}  // namespace halvrost::editor
