// EditorApp::hover_tooltip: what the item under the mouse is, once the mouse has rested on it.
#include <imgui.h>

#include <string>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "editor/item_names.h"
#include "editor/item_tree.h"
#include "editor/status_line.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

namespace tip {
constexpr LocalisedText map{"carte", "map"};
constexpr LocalisedText egg{"œuf", "egg"};
constexpr LocalisedText quality_low{"qualité basse", "quality low"};
constexpr LocalisedText link{"Clic : lier.", "Click: link."};
constexpr LocalisedText unlink{"Clic : délier.", "Click: unlink."};
constexpr LocalisedText cannot_link{"Ne peut pas être lié.", "Cannot be linked."};
}  // namespace tip

constexpr std::uint16_t npc_pair_shape = 1232;
constexpr std::uint8_t egg_family = 8;
constexpr OverlayColour link_colour{153, 204, 255, 255};

std::string words(std::string_view a, std::string_view b) { return std::string(a) + ' ' + std::string(b); }

unsigned low_byte(std::uint16_t quality) { return quality & 0xFFu; }

}  // namespace

void EditorApp::hover_tooltip() {
    // Nothing is shown while no item is hovered or before the rest delay has passed.
    if (hovered_id == 0 || !tooltip_due(hover_time, ImGui::GetTime())) return;
    const MapItem* item = find_item(items, hovered_id);
    // The hovered id can outlive its item, and then nothing is shown.
    if (item == nullptr) return;
    const std::uint8_t family = family_of(item->shape);
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(summary(*item).c_str());
    dimmed_text(words(hex_text(item->shape, 3), family_name(family)) + "  (" + std::to_string(item->x) + ", " +
                std::to_string(item->y) + ", " + std::to_string(item->z) + ")");
    // On the frame-1 item of an NPC pair, the tooltip adds the NPC type's own shape and class. The
    // type is first checked against the record count and the table's presence before it is looked
    // up.
    if (item->shape == npc_pair_shape && item->frame == 1 && npc_types && item->npc < dtable::NpcTypes::record_count) {
        const std::uint16_t shape = npc_types->field(item->npc, dtable::NpcTypes::shape_offset);
        ImGui::TextUnformatted(words(hex_text(shape, 3), class_name(shape)).c_str());
    }
    const unsigned quality_low = low_byte(item->quality);
    const bool linkable = links_by_quality(family);
    // For a family-8 egg on frame 0, the tooltip shows where it leads: its map number and, as the
    // egg id, the low byte of its quality.
    if (family == egg_family && item->frame == 0) {
        const std::string text = "→ " + words(in_language(tip::map), std::to_string(item->map)) + ", " +
                                 words(in_language(tip::egg), hex_text(quality_low, 2));
        ImGui::TextUnformatted(text.c_str());
    } else if (linkable && quality_low != 0) {
        dimmed_text(words(in_language(tip::quality_low), hex_text(quality_low, 2)));
    }
    // While linking, the tooltip says whether a click would link or unlink. Items are linked when
    // both low bytes are equal and nonzero; for example, 0x12 and 0x0412 give "Click: unlink",
    // while 0 is never linked.
    if (link_target != 0) {
        const MapItem* target = find_item(items, link_target);
        const bool linked = target != nullptr && quality_low != 0 && low_byte(target->quality) == quality_low;
        coloured_text(link_colour, in_language(!linkable ? tip::cannot_link : (linked ? tip::unlink : tip::link)));
    }
    ImGui::EndTooltip();
}

}  // namespace halvrost::editor
