// The properties panel's fields as Dear ImGui widgets.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "editor/item_names.h"
#include "editor/property_fields.h"

namespace halvrost::editor {

namespace {

// The byte and word fields share this function. Both step sizes are 1, and CharsHexadecimal limits
// typing to hex digits.
template <class T>
bool hex_field(const char* label, T& value, ImGuiDataType type, const char* format, float width) {
    ImGui::SetNextItemWidth(width);
    const T one = 1;
    return ImGui::InputScalar(label, type, &value, &one, &one, format, ImGuiInputTextFlags_CharsHexadecimal);
}

// The text is the decimal number, a space, then the name that npc_activity_name gives for it.
std::string activity_text(std::int32_t activity) {
    return std::to_string(activity) + " " + std::string(npc_activity_name(static_cast<unsigned>(activity)));
}

}  // namespace

bool hex_byte_field(const char* label, std::uint8_t& value, float width) {
    return hex_field(label, value, ImGuiDataType_U8, "%02X", width);
}

bool hex_word_field(const char* label, std::uint16_t& value, float width) {
    return hex_field(label, value, ImGuiDataType_U16, "%04X", width);
}

bool clamped_int_field(const char* label, std::int32_t& value, std::int32_t step, std::int32_t fast_step,
                       std::int32_t lowest, std::int32_t highest, float width) {
    ImGui::SetNextItemWidth(width);
    // The value is worked on as an int and clamped after every call, even one with no change. So a
    // value that came in out of range is pulled back, for example 300 with highest 255 becomes
    // 255. The return value is ImGui's change flag only.
    int v = value;
    const bool changed = ImGui::InputInt(label, &v, step, fast_step);
    value = std::clamp(v, lowest, highest);
    return changed;
}

bool int_slider(const char* label, std::int32_t& value, std::int32_t lowest, std::int32_t highest, float width) {
    ImGui::SetNextItemWidth(width);
    int v = value;
    // A slider can still be given a typed value outside its range, so the result is clamped here
    // too.
    const bool changed = ImGui::SliderInt(label, &v, lowest, highest);
    value = std::clamp(v, lowest, highest);
    return changed;
}

bool npc_activity_combo(const char* label, std::int32_t& activity) {
    // Tall enough for every offered activity at once.
    if (!ImGui::BeginCombo(label, activity_text(activity).c_str(), ImGuiComboFlags_HeightLarge)) return false;
    // chosen becomes true only when an offered entry is clicked in this frame.
    bool chosen = false;
    for (const std::uint8_t offered : offered_npc_activities) {
        if (ImGui::Selectable(activity_text(offered).c_str(), offered == activity)) {
            activity = offered;
            chosen = true;
        }
    }
    // EndCombo is reached only after BeginCombo has opened the list, as ImGui requires.
    ImGui::EndCombo();
    return chosen;
}

void titled_separator(const char* title) {
    ImGui::Separator();
    ImGui::TextUnformatted(title);
}

}  // namespace halvrost::editor
