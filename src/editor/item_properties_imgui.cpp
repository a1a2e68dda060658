// EditorApp::item_properties and script_section: one item's block in the properties panel, its
// record fields (one undo record per gesture, with the tree as it was before this frame) and the
// script class that drives it.
#include <imgui.h>

#include <algorithm>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "editor/item_names.h"
#include "editor/property_fields.h"
#include "editor/property_rules.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

namespace panel {
constexpr LocalisedText family{"famille", "family"};
constexpr LocalisedText examples{"Exemples des cartes d'origine", "Examples from the original maps"};
constexpr LocalisedText examples_help{
    "Où les concepteurs ont utilisé cet objet, avec ses objets liés : de quoi copier un montage qui marche.",
    "Where the designers used this item, with its linked items: a working set-up to copy."};
constexpr LocalisedText shape{"Forme", "Shape"};
constexpr LocalisedText frame{"Image", "Frame"};
constexpr LocalisedText quality{"Qualité", "Quality"};
constexpr LocalisedText low{"basse", "low"};
constexpr LocalisedText high{"haute", "high"};
constexpr LocalisedText npc{"N° PNJ", "NPC number"};
constexpr LocalisedText map{"N° carte", "Map number"};
constexpr LocalisedText flags{"Drapeaux", "Flags"};
constexpr LocalisedText mirrored{"miroir", "mirrored"};
constexpr LocalisedText role{"Rôle dans le niveau", "Role in the level"};
constexpr LocalisedText contents{"Contenu", "Contents"};
constexpr LocalisedText no_class{"Aucune classe", "No class"};
constexpr LocalisedText npc_gets_events{"Le PNJ créé reçoit les événements de la classe de sa forme.",
                                        "The NPC made receives the events of its shape's class."};
constexpr LocalisedText quality_low{"Qualité basse", "Quality low"};
constexpr LocalisedText scripted_items{"autre(s) objet(s) à script", "other scripted item(s)"};
}  // namespace panel

constexpr float field_width = 120;
constexpr float half_width = 100;
constexpr float picture_size = 128;
// These are the field bounds: x and y run 0 to 65535, and z runs 0 to 255.
constexpr std::int32_t last_coordinate = 65535;
constexpr std::int32_t last_z = 255;
constexpr std::uint16_t invisible_flag = 0x10;
constexpr std::uint16_t mirrored_flag = 0x20;
// The frame is a byte, so the frame slider stops at 255 whatever the shape's frame count.
constexpr std::size_t last_frame = 255;

// Keys the widgets drawn during its life by the item they show. A field still being typed in
// when the panel turns to another item is then another widget, which Dear ImGui drops, instead of
// the same one writing its text into the newly shown item.
class ItemWidgets {
public:
    // The constructor pushes the id and the destructor pops it; copying is deleted so each push
    // stays paired with exactly one pop.
    explicit ItemWidgets(std::int32_t id) : id_(id) { ImGui::PushID(id); }
    ~ItemWidgets() { ImGui::PopID(); }
    ItemWidgets(const ItemWidgets&) = delete;
    ItemWidgets& operator=(const ItemWidgets&) = delete;

    // A section's header, drawn outside the key: a section stays open or closed for the panel
    // whichever item it shows.
    bool section(const char* title, ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_None) const {
        // The item's key is popped and then pushed back, so the header's open state is shared by
        // every item.
        ImGui::PopID();
        const bool open = ImGui::CollapsingHeader(title, flags);
        ImGui::PushID(id_);
        return open;
    }

private:
    std::int32_t id_;
};

bool flag_box(const char* name, std::uint16_t& flags, std::uint16_t bit) {
    // The one bit is set or cleared, and the other bits are kept. For example, flags 0x30 with
    // mirrored unticked become 0x10. When the box is not clicked, flags are left untouched.
    bool on = (flags & bit) != 0;
    if (!ImGui::Checkbox(name, &on)) return false;
    flags = static_cast<std::uint16_t>(on ? flags | bit : flags & ~bit);
    return true;
}

}  // namespace

void EditorApp::item_properties(std::int32_t id) {
    MapItem* found = find_item(items, id);
    if (found == nullptr) return;
    MapItem& item = *found;
    const ItemWidgets keyed(id);
    // The snapshot is of the item's top-level item, taken before any field below writes into it,
    // so record_change receives the tree as it stood before this frame's edits.
    const MapItem* top = top_level_of(items, id);
    const MapItem before = *top;
    const bool top_level = top == found;

    const std::uint8_t family = family_of(item.shape);
    ImGui::TextWrapped("%s", summary(item).c_str());
    ImGui::TextDisabled("%s %u - %s", label(panel::family), static_cast<unsigned>(family),
                        std::string(family_name(family)).c_str());
    shape_thumbnail(item.shape, item.frame, picture_size);
    if (ImGui::SmallButton(label(panel::examples))) find_examples(item.shape);
    help_marker(in_language(panel::examples_help));

    bool changed = hex_word_field(label(panel::shape), item.shape, field_width);
    ImGui::SameLine();
    ImGui::TextUnformatted(shape_class_name(item.shape).c_str());
    const Shape* shape = shape_cache ? shape_cache->get(item.shape) : nullptr;
    // The frame slider appears only for shapes with more than one frame, and runs from 0 to the
    // last frame. For example, 3 frames give 0..2.
    if (shape != nullptr && shape->frames.size() > 1) {
        std::int32_t frame = item.frame;
        if (int_slider(label(panel::frame), frame, 0,
                       static_cast<std::int32_t>(std::min(shape->frames.size() - 1, last_frame)), field_width)) {
            item.frame = static_cast<std::uint8_t>(frame);
            changed = true;
        }
    }
    // Only a top-level item shows x, y and z.
    if (top_level) {
        // x and y step by grid_step, or by 8 grid steps for the fast step; z steps by 8, or by 32.
        changed |= clamped_int_field("x", item.x, grid_step, 8 * grid_step, 0, last_coordinate, field_width);
        changed |= clamped_int_field("y", item.y, grid_step, 8 * grid_step, 0, last_coordinate, field_width);
        changed |= clamped_int_field("z", item.z, 8, 32, 0, last_z, field_width);
    }
    changed |= hex_word_field(label(panel::quality), item.quality, field_width);
    // The halves are read after the word field, so they show any edit made to it this frame.
    auto low = static_cast<std::uint8_t>(item.quality & 0xFF);
    auto high = static_cast<std::uint8_t>(item.quality >> 8);
    bool halves = hex_byte_field(label(panel::low), low, half_width);
    ImGui::SameLine();
    halves |= hex_byte_field(label(panel::high), high, half_width);
    // Either half rebuilds the word. For example, low 0x34 and high 0x12 give 0x1234.
    if (halves) item.quality = static_cast<std::uint16_t>(high << 8 | low);
    changed |= halves;
    changed |= hex_byte_field(label(panel::npc), item.npc, field_width);
    changed |= hex_byte_field(label(panel::map), item.map, field_width);
    changed |= hex_word_field(label(panel::flags), item.flags, field_width);
    changed |= flag_box("invisible", item.flags, invisible_flag);
    ImGui::SameLine();
    changed |= flag_box(label(panel::mirrored), item.flags, mirrored_flag);
    // One undo record is made per frame with any change, against the snapshot taken before the
    // fields.
    if (changed) record_change(before);

    if (keyed.section(label(panel::role), ImGuiTreeNodeFlags_DefaultOpen)) {
        // The family is taken again because the shape may have been edited above this frame.
        egg_properties(item, family_of(item.shape));
        // An exploded glob egg is gone.
        if (find_item(items, id) == nullptr) return;
    }
    // The item is looked up again instead of reusing item, because the role section can change the
    // item table.
    MapItem& shown = *find_item(items, id);
    const std::uint8_t now_family = family_of(shown.shape);
    if (keyed.section("Script (usecode)", ImGuiTreeNodeFlags_DefaultOpen)) script_section(shown, now_family);
    // Contents are offered for families that hold them, and also for any item that already has
    // some; this section starts closed.
    if ((holds_contents(now_family) || !shown.contents.empty()) && keyed.section(label(panel::contents)))
        contents_editor(shown);
}

void EditorApp::script_section(const MapItem& item, std::uint8_t family) {
    // The class depends on the family, so the same item shape can map to different classes.
    const std::uint16_t cls = item.usecode_class(family);
    if (!usecode_classes || !usecode_classes->has_class(cls)) {
        ImGui::TextDisabled("%s %s", label(panel::no_class), hex_text(cls, 3).c_str());
        // A monster egg without a class still gets a note that its NPC takes its events from its
        // shape's class.
        if (family == family::monster_egg) ImGui::TextWrapped("%s", label(panel::npc_gets_events));
        return;
    }
    ImGui::Text("%s %s", hex_text(cls, 3).c_str(), class_name(cls).c_str());
    // Each handled event shows its number and name, plus what raises it in the game when that text
    // is not empty.
    for (const std::uint8_t event : handled_events(cls)) {
        ImGui::Text("%02X %s", unsigned{event}, std::string(usecode_event_name(event)).c_str());
        const std::string_view condition = trigger_condition_name(event);
        if (condition.empty()) continue;
        ImGui::SameLine();
        dimmed_text(condition);
    }
    const std::uint8_t link = gen::item_link(item);
    // The partner count is shown only for a linkable item with a nonzero link.
    if (link == 0 || !is_linkable(item)) return;
    std::size_t others = 0;
    // The item itself is not counted. For example, three scripted items sharing link 0x12 show 2
    // on each of them.
    for (const std::int32_t partner : scripted_partners(items, item, level_info()))
        if (partner != item.id) ++others;
    ImGui::Text("%s %s : %zu %s", label(panel::quality_low), hex_byte(link).c_str(), others,
                label(panel::scripted_items));
}

}  // namespace halvrost::editor
