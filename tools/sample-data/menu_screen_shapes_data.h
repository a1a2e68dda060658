#pragma once
// The screen shapes of the save and load menu and of the help screen in GUMPS.FLX: the menu's four
// background quarters per mode (64-67 saving, 69-72 loading), its row (68), and the help screen's
// next-page (81) and close (82) buttons.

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
}  // namespace menu_gump

// The shapes above with their sizes: the quarters 208 x 174, one frame each.
const std::vector<DialogShapeLayout>& menu_shape_layouts();

// Every frame is bordered_picture with fill 100 + 2 * (index in menu_shape_layouts()) + frame.
void add_menu_screen_shapes(std::vector<std::optional<Bytes>>& entries);

}  // namespace halvrost::sample
