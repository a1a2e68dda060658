#pragma once
// The rows of the enhancement pages: their ids, labels, pages, the values they show and how Enter,
// a click, Left and Right change their settings. Settings read from the file that are out of
// range are shown and stepped as if clamped into range.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/config.h"

namespace halvrost {

namespace enhancement_row {
inline constexpr std::int32_t controls = 0, display = 1, effects = 2, game = 3, cheats = 4, coldmere = 5;
inline constexpr std::int32_t keyboard = 6, controller = 7, intensity = 14, zoom = 16, lighting = 19,
                              lighting_quality = 20, ambient_light = 24, blood = 26, laser_sight = 30,
                              laser_colour = 31, language = 34, online_news = 35, back = 39;
}  // namespace enhancement_row

namespace enhancement_page {
inline constexpr std::int32_t top = 0, controls = 1, display = 2, effects = 3, game = 4, cheats = 5, coldmere = 6;
}  // namespace enhancement_page

// The row ids of a page 0 to 6 in screen order; the top page lists COLDMERE only when the
// sequel's moves were imported. Empty for other pages.
std::vector<std::int32_t> enhancement_page_rows(std::int32_t page);
// The page's title, English.
const char* enhancement_page_title(std::int32_t page);
// The row's label, English; empty for an unknown id.
const char* enhancement_row_label(std::int32_t id);
// True for the rows that show only a centred label: the group links, the binding screens and BACK.
bool is_link_row(std::int32_t id);
// False for the lighting rows while "lighting" is off and for LASER COLOUR while "lasersight" is.
bool enhancement_row_enabled(const Config& settings, std::int32_t id);
// The value at the right of a setting row, translated where it is a word; empty for link rows.
std::string enhancement_row_value(const Config& settings, std::int32_t id);

// Enter or a click on an enabled setting row (not LANGUAGE, which the menu cycles itself).
// `rumble` runs after a change of INTENSITY.
void activate_setting_row(Config& settings, std::int32_t id, const std::function<void()>& rumble);
// Left (-1) or Right (+1) on an enabled row; only INTENSITY, LIGHTING QUALITY, AMBIENT LIGHT and
// LASER COLOUR react. `rumble` runs after a change of INTENSITY, never when nothing changed.
void step_setting_row(Config& settings, std::int32_t id, std::int32_t direction, const std::function<void()>& rumble);

// Puts the next language choice (after the one in effect; the first after the last or when none
// matches) into "language" and into effect at once.
void cycle_language(Config& settings);

}  // namespace halvrost
