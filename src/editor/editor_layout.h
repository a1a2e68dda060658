#pragma once
// The editor window's layout: the panels around the map view, in pixels.

#include <array>

namespace halvrost::editor {

inline constexpr float left_panel_width = 340;
inline constexpr float right_panel_width = 380;
inline constexpr float status_bar_height = 26;
inline constexpr float smallest_view = 64;
// The view's zoom steps, in window pixels per screen unit.
inline constexpr std::array<float, 5> zoom_steps{0.5f, 1.f, 2.f, 3.f, 4.f};

}  // namespace halvrost::editor
