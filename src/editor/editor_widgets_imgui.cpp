/*
 * Draws the editor's small Dear ImGui pieces: hover tooltips, a "(?)" help marker, coloured or
 * dimmed text and a coloured small button. Each coloured helper pushes one text colour and pops it
 * right after its one widget, so later widgets keep the theme's colours. Texts are passed as begin
 * and end pointers, so a string_view does not need a closing 0.
 */
#include <imgui.h>

#include "editor/editor_widgets.h"

namespace halvrost::editor {

namespace {

// Channels go from 0 to 255 bytes to 0 to 1 floats. For example, note_colour's 153 becomes 0.6.
ImVec4 imcolour(OverlayColour c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

}  // namespace

void item_tooltip(std::string_view text) {
    if (!ImGui::IsItemHovered()) return;
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::EndTooltip();
}

void help_marker(std::string_view text) {
    ImGui::SameLine();
    ImGui::TextDisabled("(?)");
    // The tooltip is built only on frames where the marker is hovered.
    if (!ImGui::IsItemHovered()) return;
    // Long explanations wrap in a narrow tooltip.
    ImGui::BeginTooltip();
    // The wrap width follows the font size. With a 13-pixel font the tooltip wraps at 390 pixels.
    ImGui::PushTextWrapPos(30 * ImGui::GetFontSize());
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

void coloured_text(OverlayColour colour, std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, imcolour(colour));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

bool coloured_small_button(OverlayColour colour, const char* text) {
    ImGui::PushStyleColor(ImGuiCol_Text, imcolour(colour));
    const bool clicked = ImGui::SmallButton(text);
    ImGui::PopStyleColor();
    return clicked;
}

void dimmed_text(std::string_view text) {
    // The theme's own disabled-text colour is used, so the dimmed text matches TextDisabled.
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

}  // namespace halvrost::editor
