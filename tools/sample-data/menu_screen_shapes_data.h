#pragma once
// The screen shapes of the save and load menu and of the help screen in GUMPS.FLX: the menu's four
// background quarters per mode (64-67 saving, 69-72 loading), its row (68), and the help screen's
// next-page (81) and close (82) buttons; and those of the title menu, the options menu and the
// new-game chooser.

#include <optional>
#include <vector>

#include "gamedata/bytes.h"
#include "sample-data/dialog_shapes_data.h"

namespace halvrost::sample {

namespace menu_gump {
inline constexpr int save_background = 64;  // 64 to 67
inline constexpr int row = 68;              // 280 x 20, one frame
inline constexpr int load_background = 69;  // 69 to 72
inline constexpr int help_next = 81;        // 40 x 20, two frames
inline constexpr int help_close = 82;       // 40 x 20, two frames
inline constexpr int options_toggle = 31;      // 31 to 40: 50 x 20, two frames (lit, dark)
inline constexpr int options_slider_track = 41;  // 41 and 42: 140 x 12, one frame
inline constexpr int options_done = 43;        // 80 x 24, two frames
inline constexpr int options_background = 44;  // 44 to 47: 319 x 120, one frame
inline constexpr int slider_knob = 48;         // 6 x 10, one frame
inline constexpr int slider_minus = 49;        // 14 x 14, two frames; 50 the plus
inline constexpr int title_background = 54;    // 54 to 57: 319 x 120, one frame
inline constexpr int title_entry = 58;         // 58 to 63: 120 x 40, two frames
inline constexpr int new_game_title = 73;      // 180 x 30, two frames
inline constexpr int new_game_row = 74;        // 74 to 77: 160 x 40, two frames
}  // namespace menu_gump

// The shapes above with their sizes: the save and load menu's quarters 208 wide, 174 high above
// and 200 below, one frame each.
const std::vector<DialogShapeLayout>& menu_shape_layouts();

// Every frame is bordered_picture with fill 100 + 2 * (index in menu_shape_layouts()) + frame, but
// the saved-game row, which has fill 20 and border 44 (dark blues in the menu palette), and the
// four quarters of each screen's background (the save and load menus, the options and the title
// menu), which are one panel: the fill of its first quarter, bordered on the panel's outer sides. The title
// menu's entries, the options menu's toggles, DONE and the sliders' minus and plus buttons, the
// new-game chooser's title and rows, and the options background's labels of the three sliders
// carry their words in colour 117 (12 for a selected entry, a lit toggle, a pressed DONE and the
// chooser's title); the help screen's buttons say NEXT and CLOSE in the menu palette's black or
// white.
void add_menu_screen_shapes(std::vector<std::optional<Bytes>>& entries);

}  // namespace halvrost::sample
