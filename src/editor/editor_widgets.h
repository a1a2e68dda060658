#pragma once
// Small Dear ImGui helpers shared by the editor's panels and menus (editor_widgets_imgui.cpp).

#include <string_view>

#include "editor/localised_text.h"
#include "editor/overlay_canvas.h"

namespace halvrost::editor {

// The text in the interface language as a label: the texts are literals, so their data end with 0.
inline const char* label(const LocalisedText& text) { return in_language(text).data(); }

// Colours of the panels' messages.
inline constexpr OverlayColour note_colour{153, 204, 255, 255};
inline constexpr OverlayColour error_colour{255, 102, 102, 255};
inline constexpr OverlayColour warning_colour{255, 191, 77, 255};

// Shows the text as a tooltip while the last item is hovered.
void item_tooltip(std::string_view text);
// A dimmed "(?)" on the same line, with the text as its tooltip, wrapped at 30 times the font size.
void help_marker(std::string_view text);
void coloured_text(OverlayColour colour, std::string_view text);
void dimmed_text(std::string_view text);
// A small button whose label has the colour; true when clicked.
bool coloured_small_button(OverlayColour colour, const char* text);

}  // namespace halvrost::editor
