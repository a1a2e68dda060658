#pragma once
// The editor window's layout: the panels around the map view, in pixels.

namespace halvrost::editor {

inline constexpr float left_panel_width = 340;
inline constexpr float right_panel_width = 380;
inline constexpr float status_bar_height = 26;
inline constexpr float smallest_view = 64;

}  // namespace halvrost::editor
