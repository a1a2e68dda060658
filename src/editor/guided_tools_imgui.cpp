// EditorApp::guided_tools: the "Eggs" tab, which chooses the tools that place the game's eggs:
// mission start, teleporter pair, arrival and departure by id, trigger types and NPC types.
#include <imgui.h>

#include <string>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "editor/item_shapes.h"
#include "editor/item_tree.h"
#include "editor/property_fields.h"

namespace halvrost::editor {

namespace {

namespace tools {
constexpr LocalisedText intro{
    "Les niveaux d'origine sont pilotés par des œufs : choisissez-en un puis cliquez dans la vue. Les paramètres "
    "se règlent ensuite dans Propriétés.",
    "The original levels are driven by eggs: pick one, then click in the view. Set its parameters in Properties "
    "afterwards."};
constexpr LocalisedText guided{"Outils guidés", "Guided tools"};
constexpr LocalisedText mission_start{"Départ de mission", "Mission start"};
constexpr LocalisedText mission_help{
    "Cliquez ensuite dans la vue : l'œuf d'arrivée 0x1E, où la mission commence, y est posé (ou déplacé s'il "
    "existe). F5 et les nouvelles parties sur cette carte commencent dessus.",
    "Then click in the view: the arrival egg 0x1E, where the mission starts, goes there (or moves there if the map "
    "has one). F5 and new games on this map start on it."};
constexpr LocalisedText go_to_it{"Y aller", "Go to it"};
constexpr LocalisedText teleporter_pair{"Paire de téléporteurs", "Teleporter pair"};
constexpr LocalisedText pair_help{
    "Premier clic : où le joueur part (une zone de déclenchement) ; second clic : où il arrive. L'éditeur donne à "
    "la paire un id libre et relie les deux œufs.",
    "First click: where the player leaves (a trigger area); second click: where they arrive. The editor gives the "
    "pair a free id and links both eggs."};
constexpr LocalisedText link_help{
    "Relier un interrupteur à des portes, champs de force, vapeur... : sélectionnez-le, appuyez sur L puis cliquez "
    "les objets.",
    "To link a switch to doors, force fields, steam...: select it, press L, then click the items."};
constexpr LocalisedText teleport{"Téléportation", "Teleport"};
constexpr LocalisedText arrival{"Arrivée (id)", "Arrival (id)"};
constexpr LocalisedText free_id{"id libre", "free id"};
constexpr LocalisedText arrival_help{
    "Œuf d'arrivée : le jeu commence une mission sur l'œuf 0x1E de la carte. Les téléporteurs et les changements "
    "de carte visent ces œufs par leur id.",
    "Arrival egg: a mission starts on the map's egg 0x1E. Teleporters and map changes aim at these eggs by id."};
constexpr LocalisedText departure{"Départ vers l'id", "Departure to id"};
constexpr LocalisedText departure_help{
    "Zone qui téléporte le joueur vers l'œuf d'arrivée de cet id, sur cette carte ou une autre.",
    "Area that teleports the player to the arrival egg of this id, on this map or another."};
// Each trigger type t is listed with usecode class 0x900 + t.
constexpr LocalisedText triggers{"Déclencheurs (classes usecode 0x900+)", "Triggers (usecode classes 0x900+)"};
constexpr LocalisedText npcs{"PNJ (types de DTABLE.FLX)", "NPCs (DTABLE.FLX types)"};
constexpr LocalisedText monster_egg{"En œuf de monstre", "As a monster egg"};
constexpr LocalisedText monster_help{
    "Par défaut, un PNJ est une paire MONSTER (sa place et son type, liés), comme la plupart des PNJ des cartes "
    "d'origine ; un œuf de monstre (forme 0x24F) le fait apparaître quand le joueur arrive dans la zone.",
    "By default an NPC is a MONSTER pair (its place and its kind, linked), as most NPCs of the original maps; a "
    "monster egg (shape 0x24F) makes it when the player comes near."};
constexpr LocalisedText npc_hint{"Cliquez un type, puis dans la vue.", "Click a type, then in the view."};
constexpr LocalisedText hit_points{"PV", "HP"};
}  // namespace tools

// id_width is the width of each hexadecimal id field; triggers_height is the fixed height of the
// trigger list, which scrolls past it; npc_picture is the size of the NPC tooltip picture.
constexpr float id_width = 100;
constexpr float triggers_height = 170;
constexpr float npc_picture = 96;

// A hexadecimal byte field; true when edited.
bool id_field(const char* id, std::uint8_t& value) {
    // The width applies only to the next widget, so it is set on every call. The null steps give
    // the field no +/- buttons, "%02X" shows two hex digits, and typing is limited to hexadecimal
    // characters.
    ImGui::SetNextItemWidth(id_width);
    return ImGui::InputScalar(id, ImGuiDataType_U8, &value, nullptr, nullptr, "%02X",
                              ImGuiInputTextFlags_CharsHexadecimal);
}

}  // namespace

void EditorApp::guided_tools() {
    ImGui::TextWrapped("%s", label(tools::intro));
    titled_separator(label(tools::guided));
    // Tools that need no value are chosen with 0.
    if (ImGui::Button(label(tools::mission_start))) choose_tool(mission_start_tool, 0);
    help_marker(in_language(tools::mission_help));
    // "Go to it" appears only when the map already has a mission start egg.
    if (find_mission_start() != nullptr) {
        ImGui::SameLine();
        if (ImGui::SmallButton(label(tools::go_to_it))) go_to_arrival(map_number, mission_start_egg);
    }
    if (ImGui::Button(label(tools::teleporter_pair))) choose_tool(teleporter_tool, 0);
    help_marker(in_language(tools::pair_help));
    ImGui::TextWrapped("%s", label(tools::link_help));

    titled_separator(label(tools::teleport));
    // The "##" prefix gives each id field its own hidden label, so the two fields get distinct ids
    // despite having no visible text.
    id_field("##arr", palette_arrival_id);
    ImGui::SameLine();
    // The Arrival tool is chosen with the id as it stands in the field when the button is pressed;
    // the Departure button does the same with its own field.
    if (ImGui::Button(label(tools::arrival))) choose_tool(arrival_tool, palette_arrival_id);
    ImGui::SameLine();
    if (ImGui::SmallButton(label(tools::free_id))) take_free_arrival_id();
    help_marker(in_language(tools::arrival_help));
    id_field("##dep", palette_departure_id);
    ImGui::SameLine();
    if (ImGui::Button(label(tools::departure))) choose_tool(departure_tool, palette_departure_id);
    help_marker(in_language(tools::departure_help));

    titled_separator(label(tools::triggers));
    // The border and the fixed height keep a long trigger list scrolling inside its box. EndChild
    // follows whatever BeginChild returns, as Dear ImGui requires.
    if (ImGui::BeginChild("trig", {0, triggers_height}, true)) {
        for (std::uint8_t type : trigger_types()) {
            // Each label is the type in two hex digits followed by its class name. For example,
            // type 0x05 shows class 0x905's name.
            const std::string text = hex_text(type, 2) + "  " + class_name(0x900 + type);
            // A row is highlighted while the trigger tool is the current tool with this type as
            // its value.
            if (ImGui::Selectable(text.c_str(), tool == trigger_tool && tool_value == type))
                choose_tool(trigger_tool, type);
        }
    }
    ImGui::EndChild();

    titled_separator(label(tools::npcs));
    ImGui::Checkbox(label(tools::monster_egg), &palette_monster_egg);
    help_marker(in_language(tools::monster_help));
    dimmed_text(in_language(tools::npc_hint));
    // The NPC tool is read once before the list, so every row's highlight and choice compare
    // against the same tool.
    const std::int32_t npc_tool = npc_type_tool();
    if (ImGui::BeginChild("npcs", {0, 0}, true)) {
        for (std::uint8_t type : listed_npc_types()) {
            const std::uint16_t shape = npc_types->field(type, dtable::NpcTypes::shape_offset);
            const std::string name = shape_class_name(shape);
            // Types below 10 get a leading space so that one- and two-digit numbers line up. For
            // example, type 7 gives " 7  …" and type 42 gives "42  …".
            const std::string text = (type < 10 ? " " : "") + std::to_string(type) + "  " + hex_text(shape, 3) + ' ' +
                                     name + "  (" + std::to_string(npc_types->max_hit_points(type)) + ' ' +
                                     std::string(in_language(tools::hit_points)) + ')';
            // The type keys each row, so two rows whose texts come out the same still get distinct
            // ids.
            ImGui::PushID(type);
            if (ImGui::Selectable(text.c_str(), tool == npc_tool && tool_value == type)) choose_tool(npc_tool, type);
            // Hovering a row shows frame 0 of the type's shape, npc_picture pixels in size.
            if (ImGui::IsItemHovered()) {
                ImGui::BeginTooltip();
                shape_thumbnail(shape, 0, npc_picture);
                ImGui::EndTooltip();
            }
            ImGui::PopID();
        }
    }
    ImGui::EndChild();
}

}  // namespace halvrost::editor
