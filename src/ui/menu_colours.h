#pragma once
// Palette indices with the same role in every menu screen.

#include <cstdint>

namespace halvrost::menu_colour {

inline constexpr std::uint8_t highlighted = 12;  // selected row, focused button, titles
inline constexpr std::uint8_t normal = 117;      // ordinary text and borders
inline constexpr std::uint8_t panel_frame = 87;
inline constexpr std::uint8_t warning = 24;  // failure titles, the unread-news badge, the "NEW" mark
inline constexpr std::uint8_t disabled = 127;
inline constexpr std::uint8_t disabled_selected = 28;
inline constexpr std::uint8_t enhancements_fill = 52;
inline constexpr std::uint8_t black = 0;  // cleared layer, black fill
inline constexpr std::uint8_t badge_digits = 255;

}  // namespace halvrost::menu_colour
